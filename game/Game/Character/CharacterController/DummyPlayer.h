#pragma once
// A stand-in for the player's own step while it is not built: sets the hero up (controller, weapons, player)
// and, each physics step, fills the animation controller's request from the input hub (move relative to the
// camera, half the input with Walk, jump, crouch, sprint, die, reset, and Fire for a punch with the weapon
// in hand), names the matching camera config mode and calls Move. With ModeKeys on, the keys 1 to 6 switch
// the camera through its modes; Delete plays the death and the Reset button gets up again. It is also the
// player the ambient sound zones listen for. StartAt names an object whose place it takes when it wakes.
// For the scripted runs: ReportMoves writes to the log each settled change of the hero's animator state,
// speed and controller state; ReportPlaces the trigger volumes it enters and the roofs it lands on.
#include <string>

#include "Game/Character/CharacterController/AnimationController.h"
#include "eng/core/Engine.h"

namespace Game::Character::CharacterController {

class Player;

class DummyPlayer : public eng::Behaviour {
  ENG_TYPE(DummyPlayer, eng::Behaviour)

 public:
  bool ModeKeys = true;
  std::string StartAt;
  bool ReportMoves = false;
  bool ReportPlaces = false;

  static void Reflect(eng::TypeBuilder<DummyPlayer>& t);

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnTriggerEnter(eng::Collider* other) override;

 private:
  void SwitchCameraMode();
  void Report();
  void ReportGround();

  eng::Ref<AnimationController> controller;
  eng::Ref<CharacterController::Player> player;
  AnimationController::Input request;
  std::string reported, pending;
  int pendingFrames = 0;
  std::string lastRoof_;
};

}  // namespace Game::Character::CharacterController
