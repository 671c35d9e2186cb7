#pragma once
// Keeps the fast-moving player from passing through thin colliders between two physics steps: while it is
// off the ground, each step sweeps a ray over the way the body went and stops the body short of a wall.
#include "eng/core/Component.h"
#include "eng/core/Layers.h"
#include "eng/math/Quaternion.h"
#include "eng/math/Vector3.h"

namespace eng {
class Collider;
class Rigidbody;
}  // namespace eng

namespace Game::Character::CharacterController {
class AnimationController;
}

namespace Game::Character {

class DontGoThroughThings : public eng::Behaviour {
  ENG_TYPE(DontGoThroughThings, eng::Behaviour)

 public:
  static constexpr float minDeltaTime = 0.3f;  // longest gap between steps that is still swept, seconds

  eng::LayerMask layerMask = eng::LayerMask::kAllLayers;
  float skinWidth = 0.1f;  // share of the body's smallest half-extent left as a margin

  static void Reflect(eng::TypeBuilder<DontGoThroughThings>& t);

  // After the game moved the player on purpose, so the move is not taken for a pass-through.
  void SetPrevPostion(const eng::Vector3& newPosition) { previousPosition = newPosition; }
  void SetPrevPostion();

  void Start() override;
  void FixedUpdate() override;

 private:
  float minimumExtent = 0;
  float partialExtent = 0;
  float previousTime = 0;
  eng::Vector3 previousPosition;
  eng::Ref<eng::Rigidbody> myRigidbody;
  eng::Ref<eng::Collider> myCollider;
  eng::Ref<CharacterController::AnimationController> controller;
  eng::Vector3 offset{0, 1, 0};
};

}  // namespace Game::Character
