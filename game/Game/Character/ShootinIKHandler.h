#pragma once
// The left hand of an aiming character on its gun: in the animator's inverse-kinematics pass, while a gun's
// grip point has switched it on and the character aims, the left hand goes to its target and the elbow
// towards its hint. The gun's grip point (IKanimations::IKPointOnGun) moves both.
#include "eng/core/Engine.h"

namespace eng {
class Animator;
}
namespace Game::Character::CharacterController {
class AnimationController;
}

namespace Game::Character {

class ShootinIKHandler : public eng::Behaviour {
  ENG_TYPE(ShootinIKHandler, eng::Behaviour)

 public:
  float ikWeightHand = 1;
  float ikWeightElbow = 1;
  bool DoIKAnimation = false;  // switched by the gun's grip point
  eng::Ref<eng::Transform> leftIKHandTarget;
  eng::Ref<eng::Transform> leftIKHandHint;

  static void Reflect(eng::TypeBuilder<ShootinIKHandler>& t);

  void Start() override;
  void OnAnimatorIK(int layerIndex) override;

 private:
  eng::Ref<eng::Animator> anim;
  eng::Ref<CharacterController::AnimationController> animationController;
};

}  // namespace Game::Character
