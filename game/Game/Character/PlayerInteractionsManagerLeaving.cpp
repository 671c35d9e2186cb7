// The second half of the vehicle interactions: leaving by kind, dying at the wheel, the instant enter and
// exit of the robot's car form and the player switch, and moving the player to a teleport target.
#include <cstdio>

#include "Game/Character/CameraManager.h"
#include "Game/Character/CharacterController/AnimationController.h"
#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/CharacterController/PlayerDieManager.h"
#include "Game/Character/CharacterController/PlayerManager.h"
#include "Game/Character/Modes/CameraMode.h"
#include "Game/Character/PlayerInteractionsManager.h"
#include "Game/GlobalComponent/Qwest/GameEventManager.h"
#include "Game/GlobalComponent/RadioManager.h"
#include "Game/UI/Controls.h"
#include "Game/UI/MiniMap.h"
#include "Game/Vehicle/DrivableHelicopter.h"
#include "Game/Vehicle/DrivableVehicle.h"
#include "Game/Vehicle/VehicleController.h"
#include "Game/Vehicle/VehicleSpecific.h"
#include "eng/core/GameObject.h"
#include "eng/physics/PhysicsTypes.h"
#include "eng/physics/Rigidbody.h"

namespace Game::Character {

using CharacterController::Player;
using Vehicle::DrivableVehicle;
using Vehicle::VehicleType;

namespace {

// A vehicle without a body counts as standing still, so it stays below the drop speeds and is left
// the calm way.
float BodySpeed(DrivableVehicle& v) {
  eng::Rigidbody* body = v.MainRigidbody();
  return body ? body->velocity().magnitude() : 0.0f;
}

// Models without a radio are left out in both directions, so leaving one of them does not touch
// the radio.
void RadioForModel(DrivableVehicle& v, bool on) {
  Vehicle::VehicleSpecific* model = v.VehicleSpecificPrefab.get();
  if (!model || !model->HasRadio) return;
  if (auto* radio = GlobalComponent::RadioManager::Instance()) {
    if (on) radio->EnableRadio();
    else radio->DisableRadio();
  }
}

// Keeps the heading only. Pitch and roll picked up as a child of a tilted vehicle would leave the
// player leaning.
void StraightenYaw(Player& p) {
  p.transform()->SetEulerAngles({0, p.transform()->eulerAngles().y, 0});
}

}  // namespace

// An exit is refused during the glide and the seat blend: both still move the player or its bones
// and would work against it. GetOutFromVehicle lets a dead player past this test.
bool PlayerInteractionsManager::IsPossibleGetOut() const {
  CharacterController::AnimationController* controller = animationController();
  return LastDrivableVehicle && !(controller && controller->tweakStart) && inVehicle && !MovePlayerToVehicle;
}

// Undoes the re-parenting from the seat blend, which hangs the hips beside the vehicle's driver
// hips. Each exit calls it before handing the player over, or the hips would stay behind in the
// vehicle's tree.
void PlayerInteractionsManager::ResetCharacterHipsPlace() {
  if (eng::Transform* hips = characterHips.get())
    if (eng::Transform* skeleton = skeletonOfCharacter.get()) hips->SetParent(skeleton);
}

// Leaves in two stages: first the step for the vehicle's kind, which gets the player out, then
// what the kinds share, such as radio, camera, controls, minimap, buttons and flags. The kind
// steps use player and vehicle unchecked and rely on the tests made here.
void PlayerInteractionsManager::GetOutFromVehicle(bool isRaggdol) {
  CharacterController::Player* player = Player();
  if (!player || !(IsPossibleGetOut() || player->IsDead())) return;
  DrivableVehicle* v = LastDrivableVehicle.get();
  if (!v) return;
  if (DebugLog) {
    char speed[32];
    std::snprintf(speed, sizeof speed, "%.1f", BodySpeed(*v));
    Report("Vehicles: leaving " + v->gameObject()->name() + " at " + speed + " m/s" + (isRaggdol ? " as a ragdoll" : ""));
  }
  // In deep water the kind is ignored, so there is no jump and no exit animation choice. The model
  // is shown again here because a tank or mech hides it, and their own exit step is skipped.
  if (v->DeepInWater) {
    player->transform()->SetParent(nullptr);
    ResetCharacterHipsPlace();
    if (eng::GameObject* model = player->rootModel.get()) model->SetActive(true);
    player->GetInOutVehicle(false, false, v, true);
    StraightenYaw(*player);
  } else {
    switch (v->GetVehicleType()) {
      case VehicleType::Car: GetInOutCar(false); break;
      case VehicleType::Motorbike: GetInOutMoto(false, isRaggdol); break;
      case VehicleType::Bicycle: GetInOutBike(false); break;
      case VehicleType::Tank: GetInOutTank(false); break;
      case VehicleType::Copter: GetInOutHelicopter(false); break;
      case VehicleType::Mech: GetInOutMech(false); break;
      default: break;
    }
  }
  RadioForModel(*v, false);
  if (CameraManager* camera = CameraManager::Instance()) {
    camera->ResetCameraMode();
    if (Modes::CameraMode* mode = camera->GetCurrentCameraMode()) mode->SetCameraConfigMode("Default");
    // For a ragdoll exit the camera's target is not set to the player's transform here.
    if (!isRaggdol) camera->SetCameraTarget(player->transform());
  }
  UI::Controls::SetControlsSubPanel(UI::ControlsType::Character, 0);
  if (auto* map = UI::MiniMap::Instance()) map->ResetTarget();
  v->GetOut();
  player->ProceedDriverStatus(v, false, 0);
  // Asked after GetOut, so the answer describes the vehicle as it was left. If it can be entered,
  // the get-in button returns for it after the usual five seconds.
  if (v->IsAbleToEnter()) SwitchInOutVehicleButtons(true, false, true);
  // Delays later button changes too, until the waiting OutVehicleButton routine clears the flag.
  outFromCar = true;
  // From here on the slow tick chooses vehicles again.
  inVehicle = false;
  if (auto* events = GlobalComponent::Qwest::GameEventManager::InstanceOrNull()) events->RefreshQwestArrow();
  sitInVehicle = false;
  ShowHat(true);
  player->ResetRotation();
}

// At 15 m/s or more, and with an exit animation, the player jumps and the car is not stopped here.
// At 14.9, or without the animation, the car is stopped first and the player gets out normally.
void PlayerInteractionsManager::GetOutCar() {
  CharacterController::Player* player = Player();
  DrivableVehicle* v = LastDrivableVehicle.get();
  ShowHat(true);
  Vehicle::VehicleController* controller = v->controller.get();
  // A car without a controller counts as a crash, the same as one whose controller does not allow
  // an exit. Only the normal exit below uses the value.
  bool crash = !controller || !controller->EnabledToExit();
  if (BodySpeed(*v) >= DropFromSpeedCar && v->HasExitAnimation()) {
    Report("Vehicles: jumping out of " + v->gameObject()->name());
    ResetCharacterHipsPlace();
    player->JumpOutFromVehicle(true, JumpOutFromCarAnimationLenght, true, true, false, false, v);
    return;
  }
  if (controller) controller->StopVehicle(true);
  ResetCharacterHipsPlace();
  player->GetInOutVehicle(false, false, v, crash);
  StraightenYaw(*player);
}

// At 5 m/s the bike is stopped and left normally, at 12 the player jumps off, and at 25 the jump
// is made with its third argument true. With isRagdoll set the speed is ignored and the calm
// branch runs, passing the flag on.
void PlayerInteractionsManager::GetOutMoto(bool isRagdoll) {
  CharacterController::Player* player = Player();
  DrivableVehicle* v = LastDrivableVehicle.get();
  float speed = BodySpeed(*v);
  if (speed >= DropFromSpeedMoto && !isRagdoll) {
    Report((speed >= DropFromSpeedFastMoto ? "Vehicles: thrown off " : "Vehicles: jumping off ") + v->gameObject()->name());
    player->transform()->SetParent(nullptr);
    ResetCharacterHipsPlace();
    player->ResetRotation();
    player->JumpOutFromVehicle(true, JumpOutFromMotoAnimationLenght, speed >= DropFromSpeedFastMoto, true, false, false, v);
    // Boarding froze the roll to keep the bike upright. Without a rider it may tip over again.
    if (eng::Rigidbody* body = v->MainRigidbody()) body->SetConstraints(eng::kConstraintsNone);
    return;
  }
  ResetCharacterHipsPlace();
  player->ResetRotation();
  v->StopVehicle();
  player->GetInOutVehicle(false, false, v, isRagdoll);
}

void PlayerInteractionsManager::GetOutBike() {
  // The hips have to be back under the skeleton before SwitchSkeletons moves it to the root model,
  // otherwise they would not travel with it.
  ResetCharacterHipsPlace();
  SwitchSkeletons(false, true);
  Player()->GetInOutVehicle(false, false, LastDrivableVehicle.get(), false);
}

void PlayerInteractionsManager::GetOutHelicopter() {
  CharacterController::Player* player = Player();
  DrivableVehicle* v = LastDrivableVehicle.get();
  auto* heli = dynamic_cast<Vehicle::DrivableHelicopter*>(v);
  // A DrivableHelicopter answers for itself; another vehicle of this kind falls back to OnGround.
  // On the ground the player gets out normally, in the air the player jumps.
  const bool grounded = heli ? heli->IsGrounded() : v->OnGround;
  ResetCharacterHipsPlace();
  if (grounded) player->GetInOutVehicle(false, false, v, false);
  else player->JumpOutFromVehicle(true, JumpOutFromHelicopterAnimationLenght, false, false, true, true, v);
}

void PlayerInteractionsManager::GetOutHeavy(bool mech) {
  CharacterController::Player* player = Player();
  ResetCharacterHipsPlace();
  // Undoes the hiding done in EnterHeavy.
  if (eng::GameObject* model = player->rootModel.get()) model->SetActive(true);
  player->GetInOutVehicle(false, false, LastDrivableVehicle.get(), false);
  if (mech)
    if (CameraManager* camera = CameraManager::Instance())
      if (Modes::CameraMode* mode = camera->GetCurrentCameraMode()) mode->SetCameraConfigMode("Default");
}

// Handles death at the wheel: the death is announced, the camera goes to its Dead mode if it has
// one, the player leaves by the normal route, and then the kind decides how the body falls.
// Outside a vehicle it does nothing.
void PlayerInteractionsManager::DieInCar() {
  if (!inVehicle) return;
  CharacterController::Player* player = Player();
  DrivableVehicle* v = LastDrivableVehicle.get();
  if (auto* deaths = CharacterController::PlayerDieManager::Instance()) {
    deaths->dieInCar = true;
    deaths->OnPlayerDie();
  }
  if (CameraManager* camera = CameraManager::Instance())
    if (camera->GetCameraModeByType(Modes::Type::Dead)) camera->SetMode(Modes::Type::Dead, false);
  if (!player || !v) return;
  if (player->IsTransformer) {
    // This branch takes the instant exit in place of the kind steps and makes no ragdoll.
    InstantExitVehicle();
    return;
  }
  // The full exit comes first so that flags, radio, controls and minimap are settled before the
  // body is handed to the fall. v was fetched beforehand and still names the vehicle in the
  // switch.
  GetOutFromVehicle(false);
  switch (v->GetVehicleType()) {
    case VehicleType::Car:
      ResetCharacterHipsPlace();
      // Without an exit animation the length passed is 0.
      player->JumpOutFromVehicle(false, v->HasExitAnimation() ? JumpOutFromCarAnimationLenght : 0, true, false, false,
                                 false, v);
      return;
    case VehicleType::Motorbike:
    case VehicleType::Copter:
      player->transform()->SetParent(nullptr);
      ResetCharacterHipsPlace();
      player->ReplaceOnRagdoll(false, false);
      return;
    case VehicleType::Bicycle:
      SwitchSkeletons(false, true);
      player->ReplaceOnRagdoll(false, false);
      return;
    // Tank and mech need nothing more; the exit above has already shown the model again.
    default:
      return;
  }
}

DrivableVehicle* PlayerInteractionsManager::InstantExitVehicle() {
  CharacterController::Player* player = Player();
  if (!player) return nullptr;
  // The vehicle is found through the player's parent, not through LastDrivableVehicle, which is
  // kept after leaving and may name a vehicle the player no longer sits in.
  eng::Transform* parent = player->transform()->parent();
  DrivableVehicle* v = parent ? parent->GetComponent<DrivableVehicle>() : nullptr;
  if (!v) {
    // Seated nowhere: nothing to take the player out of, the flags only.
    inVehicle = sitInVehicle = false;
    return nullptr;
  }
  // Brings the shared reference in line with the vehicle really being left, for the code that
  // reads it afterwards.
  LastDrivableVehicle = v;
  if (Vehicle::VehicleController* c = v->controller.get()) c->StopVehicle(true);
  ResetCharacterHipsPlace();
  player->transform()->SetParent(nullptr);
  player->GetInOutVehicle(false, false, v, false);
  player->ResetRotation();
  RadioForModel(*v, false);
  if (CameraManager* camera = CameraManager::Instance()) {
    // Returns to the mode the camera starts with, where the normal exit resets the current one.
    // The get-in and get-out buttons are not touched on this path.
    camera->SetMode(camera->ActivateModeOnStart.get(), false);
    camera->SetCameraTarget(player->transform());
  }
  UI::Controls::SetControlsByType(UI::ControlsType::Character);
  if (auto* map = UI::MiniMap::Instance()) map->ResetTarget();
  v->GetOut();
  player->ProceedDriverStatus(v, false, 0);
  outFromCar = true;
  inVehicle = false;
  if (auto* events = GlobalComponent::Qwest::GameEventManager::InstanceOrNull()) events->RefreshQwestArrow();
  sitInVehicle = false;
  return v;
}

// Enters without walk, obstacles or the checks of GetIntoVehicle, so the caller decides whether
// entering is allowed. Only a missing vehicle or player stops it.
void PlayerInteractionsManager::InstantEnterVehicle(DrivableVehicle* vehicle, bool isTransformer) {
  CharacterController::Player* player = Player();
  if (!vehicle || !player) return;
  LastDrivableVehicle = vehicle;
  RadioForModel(*vehicle, true);
  TakeCharacterSkeleton();
  // What the last boarding left in forceEnter would send the player to a carjack point of the car form.
  forceEnter = false;
  // With isTransformer set, the player is not made a child of the vehicle here and no seat
  // skeleton is looked up.
  if (!isTransformer) {
    FindSkeletonInVehicle(vehicle);
    player->transform()->SetParent(vehicle->transform());
    // The hips go straight under the seat skeleton, with no blend at this point.
    if (characterHips && skeletonInVehicle) characterHips->SetParent(skeletonInVehicle.get());
  }
  // The glide still runs in Update and brings the player to enter point 0, or to the nearer side
  // of a motorbike.
  MovePlayerToVehicle = true;
  player->GetInOutVehicle(true, forceEnter, vehicle, false);
  vehicle->Drive(player);
  // The seat skeleton belongs to the model data the controller took on Drive.
  if (!isTransformer && !driverHips) FindSkeletonInVehicle(vehicle);
  player->ProceedDriverStatus(vehicle, true, 0);
  ClearNearestVehicle();
  SwitchInOutVehicleButtons(false, true, true);
  AnnounceVehicle(vehicle);
}

// Puts buttons and flags into the state of having just left a vehicle, without moving the player.
// The get-in button is asked for with the delay, so it follows whatever state is stored by then.
void PlayerInteractionsManager::ResetGetInOutButtons() {
  SwitchInOutVehicleButtons(true, false, true);
  sitInVehicle = false;
  outFromCar = true;
  inVehicle = false;
}

// True means the move was accepted, not that it has happened; Teleporting tells when it is over. A
// newer request stops a waiting one, so only the last target counts.
bool PlayerInteractionsManager::TeleportPlayerToPosition(const eng::Vector3& position, const eng::Quaternion& rotation) {
  if (!Player()) return false;
  if (teleportRoutine.IsRunning()) StopRoutine(teleportRoutine);
  teleportRoutine = StartRoutine(PlayerToPosition(position, rotation));
  return true;
}

bool PlayerInteractionsManager::Teleporting() const { return teleportRoutine.IsRunning(); }

// Target position and rotation are taken by value because the routine outlives the call, and
// references to the caller's arguments could dangle after the first wait.
eng::Routine PlayerInteractionsManager::PlayerToPosition(eng::Vector3 position, eng::Quaternion rotation) {
  // Held as a Ref and read again after each wait, since the player may be destroyed meanwhile; the
  // routine then ends without moving anything.
  eng::Ref<CharacterController::Player> player = Player();
  auto* players = CharacterController::PlayerManager::Instance();
  while (true) {
    CharacterController::Player* p = player.get();
    if (!p) co_return;
    // Moving is put off while the player rides, is getting in or out, or is a ragdoll. The test
    // repeats every 0.25 s with no time limit, so a teleport asked for in a vehicle happens only
    // after the player leaves it.
    bool busy = inVehicle || (players && players->IsGettingInOrOut()) || p->CurrentRagdoll();
    if (!busy) break;
    co_await eng::WaitForSeconds{0.25f};
  }
  // Out of the world, moved, back in: a teleport, not a sweep.
  eng::GameObject* go = player->gameObject();
  go->SetActive(false);
  go->transform()->SetPositionAndRotation(position, rotation);
  go->SetActive(true);
  // Keeps the routine running until the next frame, so Teleporting still answers true for the rest
  // of the frame in which the player was moved.
  co_await eng::NextFrame{};
}

}  // namespace Game::Character
