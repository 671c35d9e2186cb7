#pragma once
// A stand-in target for the camera while the real player is not in the scene: walks its object from the
// hub's Move slot relative to the camera, faster with Sprint, slower with Walk, and names the matching
// config mode. With ModeKeys on, the keys 1 to 6 switch the camera through its modes. It is also the
// player the ambient sound zones listen for.
#include "eng/core/Engine.h"

namespace Game::Character::CharacterController {

class DummyPlayer : public eng::Behaviour {
  ENG_TYPE(DummyPlayer, eng::Behaviour)

 public:
  float WalkSpeed = 1.5f;
  float RunSpeed = 4.0f;
  float SprintSpeed = 8.0f;
  bool ModeKeys = true;

  static void Reflect(eng::TypeBuilder<DummyPlayer>& t);

  void OnEnable() override;
  void FixedUpdate() override;
  void Update() override;
};

}  // namespace Game::Character::CharacterController
