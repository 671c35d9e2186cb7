#pragma once
// Debug keys and run reports for the player on the same object. StartAt names an object whose place the
// player takes when it wakes. With ModeKeys on, the keys 1 to 6 switch the camera through its modes and
// Delete kills the player. For the scripted runs: ReportMoves writes each settled change of the animator's
// state, the speed and the controller's state; ReportPlaces the trigger volumes the player enters and the
// roofs it lands on, and its position every ReportPositionEvery seconds; ReportStamina the stamina running low and recovering; ReportHurt each hit taken, the
// knock-downs, deaths, getting up and coming back; ReportRope each rope shot (what the rope flies to or
// drags, or a miss) and each take-off and stop of super flight.
#include <string>

#include "eng/core/Engine.h"

namespace Game::Character::CharacterController {
class Player;
}

namespace Game::Character::Cheats {

class PlayerDebug : public eng::Behaviour {
  ENG_TYPE(PlayerDebug, eng::Behaviour)

 public:
  bool ModeKeys = true;
  std::string StartAt;
  bool ReportMoves = false;
  bool ReportPlaces = false;
  bool ReportStamina = false;
  bool ReportHurt = false;
  bool ReportRope = false;
  float ReportPositionEvery = 0;  // seconds between position lines; 0: none (for laying out scripted runs)

  static void Reflect(eng::TypeBuilder<PlayerDebug>& t);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void FixedUpdate() override;
  void Update() override;
  void OnTriggerEnter(eng::Collider* other) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SwitchCameraMode();
  void ReportMove();
  void ReportGround();
  void ReportStaminaLevel();
  void ReportRopeShot();

  eng::Ref<CharacterController::Player> player;
  std::string reported, pending;
  int pendingFrames = 0;
  std::string lastRoof_;
  bool staminaLow = false;
  bool ragdolled = false;
  bool died = false;
  int damageToken = 0;
  float nextPositionReport = 0;
  float lastRopeShot = -1;  // the rope line's start time of the last shot reported
  bool superFlying = false;
};

}  // namespace Game::Character::Cheats
