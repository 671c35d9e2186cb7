#pragma once
// The scene's hub of the player's vehicle interactions and the usual way other code reaches the player.
// It keeps the vehicles the player's sensor touches, picks every 0.1 s the one the get-in button refers
// to, shows and hides the get-in and get-out buttons, starts entering each vehicle kind its own way, moves
// the character onto the enter point and blends its skeleton onto the seat; and takes the player out
// again, by kind, at a dying driver's death, instantly for the robot's car form, or to a teleport target.
#include <memory>
#include <vector>

#include "Game/GlobalComponent/SlowUpdateProc.h"
#include "Game/Vehicle/VehicleType.h"
#include "eng/core/Engine.h"
#include "Core/SceneSingleton.h"
#include "eng/core/Routine.h"
#include "eng/math/Quaternion.h"
#include "eng/math/Vector3.h"

namespace eng {
class Sprite;
}

namespace Game::Character::CharacterController {
class AnimationController;
class Player;
}  // namespace Game::Character::CharacterController

namespace Game::Vehicle {
class DrivableVehicle;
}

namespace Game::Character {

// The get-in button's sprite per vehicle kind.
struct SpritesForGetInButton {
  std::shared_ptr<eng::Sprite> Car, Motorbike, Bicycle, Tank, Copter, Mech, Boat;

  static void DescribeFields(eng::RecordFields<SpritesForGetInButton>& d);
};

class PlayerInteractionsManager : public eng::Behaviour {
  ENG_TYPE(PlayerInteractionsManager, eng::Behaviour)

 public:
  using DrivableVehicle = Vehicle::DrivableVehicle;

  static constexpr float distanceForDisableGetIn = 6;
  static constexpr float waitingTimeForVehicleButtons = 5;
  static constexpr float GetInMotorcycleAnimationLength = 2;
  static constexpr float DropFromSpeedCar = 15;
  static constexpr float DropFromSpeedMoto = 7;
  static constexpr float DropFromSpeedFastMoto = 20;
  static constexpr float JumpOutFromCarAnimationLenght = 1.05f;
  static constexpr float JumpOutFromMotoAnimationLenght = 0.2f;
  static constexpr float JumpOutFromHelicopterAnimationLenght = 2.7f;
  static constexpr float ChoicePeriod = 0.1f;

  // The vehicle the get-in button refers to, then the one being entered or driven; kept after leaving.
  eng::Ref<DrivableVehicle> LastDrivableVehicle;
  float MovePlayerToVehicleSpeed = 10;
  float RotatePlayerToVehicleSpeed = 1;
  bool MovePlayerToVehicle = false;
  eng::Ref<eng::GameObject> GetInVehicleButton;
  SpritesForGetInButton GetInSprites;
  eng::Ref<eng::GameObject> GetOutVehicleButton;
  eng::Ref<eng::GameObject> GetInMetroButton;
  float TweakingTic = 0.2f;
  float MotocycleTweakingTime = 2;
  float CarTweakingTime = 2;
  float HelicopterTweakingTime = 1;
  float tweakTimer = 0;
  float tweakTimeOut = 0;
  bool forceEnter = false;
  std::vector<eng::Ref<DrivableVehicle>> vehiclesWithObstacles;
  std::vector<eng::Ref<DrivableVehicle>> nearestVehicles;
  bool outFromCar = false;
  bool currentStateForGetInButton = false;
  bool inVehicle = false;
  bool sitInVehicle = false;
  // For scripted runs: the buttons shown and hidden, boarding, sitting and leaving, as log lines.
  bool DebugLog = false;

  static void Reflect(eng::TypeBuilder<PlayerInteractionsManager>& t);

  // The registered manager; before one registers, the first one in the scene (nullptr when none).
  static PlayerInteractionsManager* Instance();
  // For the sounds: the current player's transform, and whether it drives a vehicle with a radio (both
  // false-y without a manager).
  static eng::Transform* PlayerTransform();
  static bool InVehicleWithRadio();

  CharacterController::Player* Player() const;
  CharacterController::AnimationController* animationController() const;
  eng::Transform* SkeletonOfCharacter() const { return skeletonOfCharacter.get(); }
  eng::Transform* CharacterHips() const { return characterHips.get(); }
  eng::Transform* SkeletonInVehicle() const { return skeletonInVehicle.get(); }
  eng::Transform* DriverHips() const { return driverHips.get(); }
  // No massacre task runs and the player's ranged weapon is not recharging.
  bool InteractionsAllowed() const;

  // ---- choosing the vehicle ----
  void NewNearestVehicle(DrivableVehicle* vehicle);
  void AddObstacle(DrivableVehicle* vehicle);
  void RemoveObstacles();
  void ClearNearestVehicle() { nearestVehicles.clear(); }
  void ChooseNearestVehicle();

  // ---- entering ----
  void GetIntoVehicle();
  void GetInOutCar(bool isIn);
  void GetInOutMoto(bool isIn, bool isRagdoll = false);
  void GetInOutBike(bool isIn);
  void GetInOutTank(bool isIn);
  void GetInOutHelicopter(bool isIn);
  void GetInOutMech(bool isIn);
  void InteractionWithVehicle();
  bool IsAbleToInteractWithVehicle();
  void MovePlayerToVehicleFunction();
  // Moves a bone onto another (re-parented beside it, keeping its pose first); at once when tic >= 1.
  void MoveCharacterToSitPosition(eng::Transform* character, eng::Transform* sample, float tic);
  // Turns a bone tree towards the same-named bones of another; bones without a counterpart keep theirs.
  void TweakingSkeleton(eng::Transform* character, eng::Transform* sample, float tic);
  void SwitchSkeletons(bool on, bool isAnimatorRebind);
  eng::Transform* GetDriverHips(DrivableVehicle* vehicle);
  void SwitchInOutVehicleButtons(bool vehicleIn, bool vehicleOut, bool wait);
  void SwitchSpriteOnGetInButton(Vehicle::VehicleType vehicleType);
  bool IsReplaceOnRagdollAfterAnimation() const;
  bool IsDrivingAVehicle() const;
  eng::Vector3 GetPlayerPosition() const;

  // ---- leaving ----
  void GetOutFromVehicle(bool isRaggdol);
  bool IsPossibleGetOut() const;
  void DieInCar();
  // Takes the player out of the vehicle it sits in, without animation; that vehicle, or nullptr.
  DrivableVehicle* InstantExitVehicle();
  void InstantEnterVehicle(DrivableVehicle* vehicle, bool isTransformer);
  void ResetGetInOutButtons();
  void ResetCharacterHipsPlace();
  bool TeleportPlayerToPosition(const eng::Vector3& position, const eng::Quaternion& rotation);
  bool TeleportPlayerToPosition(const eng::Vector3& position) {
    return TeleportPlayerToPosition(position, eng::Quaternion::identity());
  }
  bool TeleportPlayerToPosition(const eng::Transform& targetTransform) {
    return TeleportPlayerToPosition(targetTransform.position(), targetTransform.rotation());
  }
  bool Teleporting() const;

  // Button bindings of the scene (the get-out button leaves normally).
  void GetOutFromVehicleButton() { GetOutFromVehicle(false); }

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  eng::Routine InVehicleButton();
  eng::Routine OutVehicleButton(bool key);
  eng::Routine PlayerToPosition(eng::Vector3 position, eng::Quaternion rotation);
  void SeatBlend();
  // The seat skeleton of the vehicle (a bicycle's own, else the driven model's "metarig").
  void FindSkeletonInVehicle(DrivableVehicle* vehicle);
  void TakeCharacterSkeleton();
  // The kinds' exit steps.
  void GetOutCar();
  void GetOutMoto(bool isRagdoll);
  void GetOutBike();
  void GetOutHelicopter();
  void GetOutHeavy(bool mech);
  void EnterHeavy();
  void AnnounceVehicle(DrivableVehicle* vehicle);
  void ShowHat(bool show);
  void ShowButton(eng::GameObject* button, bool show, const char* what);
  void Report(const std::string& line) const;

  eng::Ref<eng::Transform> skeletonOfCharacter;
  eng::Ref<eng::Transform> characterHips;
  eng::Ref<eng::Transform> skeletonInVehicle;
  eng::Ref<eng::Transform> driverHips;
  std::unique_ptr<GlobalComponent::SlowUpdateProc> slowUpdateProc;
  eng::RoutineHandle teleportRoutine;
  bool buttonsWarned = false;
  using Singleton = SceneSingleton<PlayerInteractionsManager, SingletonRegistration::FirstWins, SingletonMissing::Search>;
};

}  // namespace Game::Character
