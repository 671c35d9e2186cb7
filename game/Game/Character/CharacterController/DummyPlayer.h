#pragma once
// A stand-in target for the camera while the real player is not in the scene: walks its object from the
// hub's Move slot relative to the camera, faster with Sprint, slower with Walk, and names the matching
// config mode. With ModeKeys on, the keys 1 to 6 switch the camera through its modes. It is also the
// player the ambient sound zones listen for.
//
// With a rigid body on its object it moves the body instead, falls, and rises while Jump is held, so it can
// get onto roofs; StartAt names an object whose place it takes when it wakes; ReportPlaces writes
// to the log the trigger volumes it enters and the roofs it lands on (the scripted city run reads them).
#include <string>

#include "eng/core/Engine.h"

namespace eng {
class Rigidbody;
}

namespace Game::Character::CharacterController {

class DummyPlayer : public eng::Behaviour {
  ENG_TYPE(DummyPlayer, eng::Behaviour)

 public:
  float WalkSpeed = 1.5f;
  float RunSpeed = 4.0f;
  float SprintSpeed = 8.0f;
  float RiseSpeed = 6.0f;
  bool ModeKeys = true;
  std::string StartAt;
  bool ReportPlaces = false;

  static void Reflect(eng::TypeBuilder<DummyPlayer>& t) {
    t.Field("WalkSpeed", &DummyPlayer::WalkSpeed).Field("RunSpeed", &DummyPlayer::RunSpeed)
        .Field("SprintSpeed", &DummyPlayer::SprintSpeed).Field("RiseSpeed", &DummyPlayer::RiseSpeed)
        .Field("ModeKeys", &DummyPlayer::ModeKeys).Field("StartAt", &DummyPlayer::StartAt)
        .Field("ReportPlaces", &DummyPlayer::ReportPlaces);
  }

  void Awake() override;
  void OnEnable() override;
  void FixedUpdate() override;
  void Update() override;
  void OnTriggerEnter(eng::Collider* other) override;

 private:
  void ReportGround();
  std::string lastRoof_;
};

}  // namespace Game::Character::CharacterController
