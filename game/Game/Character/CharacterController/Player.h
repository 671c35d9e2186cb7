#pragma once
// The player character over the humanoid layer. Once per physics step it reads the input hub, spends and
// regains stamina, turns the stick into a camera-relative move, picks its move state and the camera's
// config mode to match, asks the weapons to attack and hands one request to the animation controller's
// Move. It lands hard or, with superhero landings, softly; it swims and drowns without stamina. The
// stamina, swimming and landing parts live in PlayerStamina.cpp.
#include <cstdint>
#include <string>
#include <vector>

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
class PlayerInteractionsManager;
}  // namespace Game::Character
namespace Game::Character::Input {
class InputManager;
}
namespace Game::Character::Modes {
class CameraMode;
}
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

  // The input of the current step.
  class Inputs {
   public:
    bool crouch = false;
    eng::Vector2 moveInput;  // x strafe, y forward
    bool sprint = false;
    bool reset = false;
    bool jump = false;
    bool shootRope = false;
    bool fly = false;
  };

  using PlayerEnableDisableDelegate = Multicast<>;
  using PlayerGetInOutVehicle = Multicast<bool>;  // true when getting in

  static constexpr float FallVelocityTreshhold = 10;
  static constexpr float MoveToCarTimeout = 10;
  static constexpr float BlocketMoveToCarSpeed = 7;
  static constexpr float StaminaRefillDelayTimeout = 1.5f;
  static constexpr float RangeToStop = 15;
  static constexpr float DistanceForDoor = 0.5f;
  static constexpr float FlyToggleTime = 0.3f;  // a held Fly toggles the base state this often
  static constexpr float LookDistance = 100;
  static inline int smallDynamicLayerNumber = -1;

  // ---- fields, in declaration order; tuning and links are scene data ----
  Stats::StatsManager stats;
  eng::Ref<eng::AudioSource> StaminaAduioSource;  // the low-stamina warning
  bool WalkByDefault = false;
  bool MoveToCar = false;  // walking to a vehicle's door
  eng::Ref<eng::Transform> CarToMove;
  eng::Ref<eng::NavMeshAgent> agent;
  eng::Ref<eng::Collider> collider;
  eng::Ref<eng::Rigidbody> rigidbody;
  eng::LayerMask BlockedLayerMask;  // what blocks a vehicle door
  float StaminaPerSprint = 0.4f;     // a second, on foot
  float StaminaPerFlySprint = 0.4f;  // a second, in flight; from the stats
  float StaminaPerSwim = 0.4f;       // a second
  float StaminaPerJump = 5;
  float StaminaRefillDelay = 1.5f;  // counts down; stamina regenerates at or below 0
  bool UseSuperLandingExplosion = false;
  eng::Ref<eng::GameObject> LandingExplosionPrefab;  // pooled
  eng::Vector3 LandingExplosionOffset{0, 0.03f, 0};
  float TriggerSpeed = 5;  // impact speed of a superhero landing
  eng::Vector3 TriggerSpeedMults{0, 1, 0};
  eng::Ref<eng::GameObject> DriverStatusPrefab;
  eng::Ref<eng::GameObject> initiatedDriverStatusGO;
  std::vector<eng::AudioClipPtr> FlySounds;  // the default player's are played
  PlayerEnableDisableDelegate PlayerDisableEvent;
  PlayerEnableDisableDelegate PlayerEnableEvent;
  PlayerGetInOutVehicle PlayerGetInOutVehicleEvent;  // after every get-in or get-out
  MoveState defMoveState = MoveState::Default;       // the base state: Default, or Fly for a flying player
  bool DebugLog = false;
  float prevWeaponSwitchTime = 0;
  std::string dangerMessage;
  eng::Vector3 explosionOffset{0, -0.1f, 0};

  // ---- in vehicles ----
  static constexpr float ArriveDistance = 2;   // m from the door where the walk starts to slow down
  static constexpr float MinArriveMove = 0.3f;  // the slowest share of a full move on the way in
  float MoveToCarTimer = 0;  // seconds of the walk to the door; 10 make the get-in instant
  eng::Ref<Enemy::DriverStatus> InitiatedDriverStatus;
  eng::Ref<Character::CharacterSensor> CharacterSensor;  // among the children when unset
  eng::Ref<Character::DontGoThroughThings> dontGoThroughThings;  // the one on the player when unset

  static void Reflect(eng::TypeBuilder<Player>& t);

  // ---- queries ----
  bool IsFlying() const { return defMoveState == MoveState::Fly; }
  // Flying above the animation controller's MaxHigh.
  bool ToHighToFly() const;
  bool IsSprinting() const { return state == MoveState::Sprint || state == MoveState::FlySprint; }
  MoveState CurrentMoveState() const { return state; }
  // Where the character looks: the camera's forward, mirrored to the front when the camera looks back at it.
  eng::Vector3 LookVector() const;
  Weapons::WeaponController* WeaponController();
  const Inputs& CurrentInputs() const { return inputs; }
  const eng::Vector3& MoveVector() const { return move; }
  const eng::Vector3& LookPosition() const { return lookPos; }
  bool NeedToSwitchDefMoveState() const { return needToSwitchDefMoveState; }

  // ---- operations ----
  void Initialization(bool setUpHealth) override;
  // Health, regeneration, defences and stamina from the stat table; also after an upgrade.
  void UpdateStats();
  // Installs the landing callback that fits the superhero-landing switch.
  void UpdateOnFallImpact();
  void ResetMoveState();
  // Keeps only the yaw of the character.
  void ResetRotation();
  void AbortMoveToCar() { MoveToCar = false; }
  // Health up to its maximum; the ragdoll's health entity gets the same while ragdolled.
  void AddHealth(float amount);
  bool CheckIsPlayerWeapon(const Weapons::Weapon* weapon) const;
  // One stack of the current weapon's ammunition kind.
  void AddAmmoForCurrentWeapon();
  void ShowWeapon();
  // Ends a current ragdoll at once: a dead player stays a dead body, a living one stands up where it lies.
  // No death is raised.
  void ResetRagdoll();
  // Copies the pose of newPose's tree onto the character's model, bone by bone by name.
  void BakeRootModelOnPose(eng::Transform& newPose);
  // At the end of the current frame the character moves by offset (only while the object is active).
  void ApplyOffset(const eng::Vector3& offset);
  void LostCurrentWeapon();

  // ---- stamina, swimming and landings ----
  void ChangeStaminaForJump();
  void ProceedStamina();
  // Water damage while in water without stamina (or as a transformer, or seated).
  void CheckDrowning();
  void OnFallImpact(const eng::Vector3& velocityVector);
  void OnFallImpactSuperhero(const eng::Vector3& velocityVector);
  void LandingExplosion();

  // ---- health entity and humanoid ----
  void Resurrect() override;
  using Human::ReplaceOnRagdoll;
  void ReplaceOnRagdoll(bool canWakeUp, eng::GameObject*& initRagdoll, bool isDrowning = false) override;
  void Footsteps() override;

  // ---- engine hooks ----
  void Start() override;

  // ---- in vehicles ----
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
  void OnEnable() override;
  void OnDisable() override;
  void OnCollisionEnter(const eng::Collision& col) override;

 protected:
  eng::Routine JumpOutRoutine(bool canWakeUp, float animationTimeLength, bool isReplaceOnRagdoll, bool jumpInAir,
                              bool revertYRotateOnFinish, eng::Ref<Vehicle::DrivableVehicle> vehicle);
  // The walking parts on or off: the controller, the collider, the tunnelling guard, the sensor.
  void SetWalkingParts(bool on);
  int driverDamageToken = -1;  // the vehicle's hook on the seat entity's damage
  bool seatTemplateWarned = false;
  void OnDie() override;
  // The player's death: marked dead first, then the seated death or the ragdoll, then the death sequence.
  void OnDieAction(bool notDie);
  void OnDieSpecific() override;
  // The swimming flag from the swimming check; the humanoid's swimming step while it holds.
  void Swim() override;
  void DropPickup() override {}
  void OnCollisionSpecific(const eng::Collision& col) override;
  void VelocityCheck() override;

 private:
  void AltitudeLimit();
  void UpdateWaterEffect();
  void ReadInputs(Input::InputManager& hub);
  void ComputeMove();
  // Steps 15 to 18 of the step: the move state, the controls' sub-panel, the near-walls set and the config
  // mode of a changed state.
  void ChooseMoveState(bool gunAim, const AttackState& attack);
  void ApplyMoveStateChange(MoveState prev, const AttackState& attack);
  void SetConfigMode(const char* name);
  void SprintShake(bool play);
  void FallEffect(float impactVelocity);
  // The table's value of the stat, when it has a row for it.
  bool StatOrKeep(Stats::StatsList stat, float& value);
  eng::Routine OffsetAtEndOfFrame(eng::Vector3 offset);

  eng::Vector3 lookPos;
  eng::Ref<eng::Transform> cam;
  eng::Vector3 camForward;
  eng::Vector3 move;
  eng::Ref<Input::InputManager> inputManager;
  Input::InputFilter velocityFilter{10, 1};
  MoveState state = MoveState::Default;
  Inputs inputs;
  eng::Ref<Modes::CameraMode> mode;
  eng::Ref<Character::PlayerInteractionsManager> playerInteractionsManager;
  float moveStateSwitchTime = 0;
  bool needToSwitchDefMoveState = false;
  bool nearWalls = false;
  bool FlyingSound = false;
  eng::Ref<AnimationController> jumpSource;  // whose jump event ChangeStaminaForJump listens to
  int jumpToken = 0;
  std::string missingStatsLogged;  // the stats last logged as missing from the table
};

}  // namespace Game::Character::CharacterController
