#pragma once
// Locomotion and animation of the player character. So far it holds the character's surface sensor and
// the locomotion amounts of the step, and can return to rest.
#include "eng/core/Engine.h"

namespace Game::Character {
class SurfaceSensor;
}

namespace Game::Character::CharacterController {

class AnimationController : public eng::Behaviour {
  ENG_TYPE(AnimationController, eng::Behaviour)

 public:
  // Set up from the children when the scene leaves it empty.
  eng::Ref<Character::SurfaceSensor> SurfaceSensor;
  float forwardAmount = 0;
  float turnAmount = 0;
  float strafeAmount = 0;

  static void Reflect(eng::TypeBuilder<AnimationController>& t);

  void Initialization();
  float GetForwardAmount() const { return forwardAmount; }
  float GetStrafeAmount() const { return strafeAmount; }
  // Back to rest: no movement amounts, standing on the ground.
  void Reset();

  void Awake() override;
};

}  // namespace Game::Character::CharacterController
