#pragma once
// The player character over the humanoid layer. So far what its animation controller reads of it: the
// swimming, drowning, transformer and flight flags, the stat table, and the small operations the controller
// calls; it also keeps its swimming flag up to date each physics step. Reading input and the move states
// come with the player's own step.
#include <cstdint>

#include "Core/Multicast.h"
#include "Game/Character/CharacterController/Human.h"
#include "Game/Character/Input/InputFilter.h"
#include "Game/Character/Stats/StatsManager.h"
#include "eng/core/Layers.h"
#include "eng/core/Routine.h"

namespace eng {
class NavMeshAgent;
}
namespace Game::Character {
class CharacterSensor;
class DontGoThroughThings;
}  // namespace Game::Character
namespace Game::Enemy {
class DriverStatus;
}
namespace Game::Vehicle {
class DrivableVehicle;
}

namespace Game::Character::CharacterController {

class Player : public Human {
  ENG_TYPE(Player, Human)

 public:
  enum class MoveState : int32_t { Default = 0, Aim = 1, Crouch = 2, Sprint = 3, Fly = 4, FlySprint = 5, FlyAim = 6 };

  MoveState defMoveState = MoveState::Default;  // the resting move state; Fly for a flying player
  Stats::StatsManager stats;
  bool MoveToCar = false;  // walking to a vehicle's door

  // ---- in vehicles ----
  using PlayerGetInOutVehicle = Multicast<bool>;
  static constexpr float MoveToCarTimeout = 10;       // s of walking after which the get-in is instant
  static constexpr float BlocketMoveToCarSpeed = 7;   // km/h of the vehicle that restart the timeout
  static constexpr float RangeToStop = 15;            // m from the vehicle that end the walk
  static constexpr float DistanceForDoor = 0.5f;      // squared m to the enter point that end it
  eng::Ref<eng::Transform> CarToMove;                 // the enter point walked to
  float MoveToCarTimer = 0;
  eng::Ref<eng::NavMeshAgent> agent;  // the one on the player when unset
  Input::PositionFilter velocityFilter{10, 1};
  eng::LayerMask BlockedLayerMask;    // what blocks a vehicle's door
  eng::Ref<Character::CharacterSensor> CharacterSensor;  // among the children when unset
  eng::Ref<Character::DontGoThroughThings> dontGoThroughThings;  // the one on the player when unset
  eng::Ref<eng::GameObject> DriverStatusPrefab;       // the seat entity's template
  eng::Ref<Enemy::DriverStatus> InitiatedDriverStatus;
  eng::Ref<eng::GameObject> initiatedDriverStatusGO;
  PlayerGetInOutVehicle PlayerGetInOutVehicleEvent;   // with true on getting in, on every path

  static void Reflect(eng::TypeBuilder<Player>& t);

  bool IsFlying() const { return defMoveState == MoveState::Fly; }

  void Initialization(bool setUpHealth) override;
  // A player in water drowns: Water damage of DamagePerDrow per second of step time.
  void CheckDrowning();
  // Keeps only the yaw of the character.
  void ResetRotation();
  void ShowWeapon();
  void AbortMoveToCar() { MoveToCar = false; }
  // Ends a current ragdoll at once: a dead player stays a dead body, a living one stands up where it lies.
  // No death is raised.
  void ResetRagdoll();

  // One physics step of the walk to the vehicle's door while MoveToCar: may start the interaction, or end
  // the walk. The move of the step (camera-free, on the ground plane) is written to `move`.
  void MoveToCarStep(const eng::Vector3& stick, eng::Vector3& move);
  // In (true) or out; `crash` places the player beside the vehicle without the exit animation.
  void GetInOutVehicle(bool isInOut, bool force, Vehicle::DrivableVehicle* vehicle, bool crash);
  void EnterToVehicleInstantly(Vehicle::DrivableVehicle* vehicle);
  void ForcedOutOfTheVehicle(const eng::Vector3& offset, Vehicle::DrivableVehicle* vehicle);
  void JumpOutFromVehicle(bool canWakeUp, float animationTimeLength, bool isReplaceOnRagdoll,
                          bool lookOnVehicleFirst, bool jumpInAir, bool revertYRotateOnFinish,
                          Vehicle::DrivableVehicle* vehicle);
  // The seat health entity: taken from the pool and linked to the vehicle getting in, returned getting out.
  Enemy::DriverStatus* ProceedDriverStatus(Vehicle::DrivableVehicle* vehicle, bool isGettingIn,
                                          float delayedActivateTime);
  void DelayedDriverStatusActivator();
  eng::Collider* PlayerCollider() const;

  void FixedUpdate() override;

 protected:
  eng::Routine JumpOutRoutine(bool canWakeUp, float animationTimeLength, bool isReplaceOnRagdoll, bool jumpInAir,
                              bool revertYRotateOnFinish, eng::Ref<Vehicle::DrivableVehicle> vehicle);
  // The walking parts on or off: the controller, the collider, the tunnelling guard, the sensor.
  void SetWalkingParts(bool on);
  int driverDamageToken = -1;  // the vehicle's hook on the seat entity's damage
  bool seatTemplateWarned = false;

  // The swimming flag from the swimming check; the humanoid's swimming step while it holds.
  void Swim() override;
};

}  // namespace Game::Character::CharacterController
