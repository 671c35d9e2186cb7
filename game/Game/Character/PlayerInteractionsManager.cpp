/*
 * Finds a vehicle for the player to enter, runs the get-in and get-out buttons, and carries the
 * character from the enter point to the seat. A slow tick fills LastDrivableVehicle, and the
 * button handler, boarding, glide and seat blend then work on that one reference. Boarding starts
 * in GetIntoVehicle: most kinds begin a walk that ends in InteractionWithVehicle, while tank and
 * mech go there directly. From there Update glides the player onto the enter point, and LateUpdate
 * blends the bones while the animation controller's tweakStart is set. The flags inVehicle,
 * MovePlayerToVehicle, sitInVehicle and outFromCar are shared with the exit code and decide which
 * step may run.
 */
#include "Game/Character/PlayerInteractionsManager.h"

#include <algorithm>
#include <cstdio>

#include "Core/MyHelper.h"
#include "Game/Character/SuperKick.h"
#include "Game/Character/CharacterController/AnimationController.h"
#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/CharacterController/PlayerManager.h"
#include "Game/GlobalComponent/Qwest/GameEventManager.h"
#include "Game/GlobalComponent/RadioManager.h"
#include "eng/core/Fields.h"
#include "eng/render/AssetFields.h"
#include "Game/Shop/StuffHelper.h"
#include "Game/UI/InGameLogManager.h"
#include "Game/UI/MiniMap.h"
#include "Game/Vehicle/DrivableMotorcycle.h"
#include "Game/Vehicle/DrivableVehicle.h"
#include "Game/Vehicle/DummyDriver.h"
#include "Game/Vehicle/SimpleWheelController.h"
#include "Game/Vehicle/VehicleController.h"
#include "Game/Vehicle/VehicleSpecific.h"
#include "eng/anim/Animator.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"
#include "eng/nav/NavMeshAgent.h"
#include "eng/physics/PhysicsTypes.h"
#include "eng/physics/Rigidbody.h"
#include "eng/ui/Graphics.h"

namespace Game::Character {

using CharacterController::Player;
using Vehicle::DrivableVehicle;
using Vehicle::VehicleType;

void SpritesForGetInButton::DescribeFields(eng::RecordFields<SpritesForGetInButton>& d) {
  using S = SpritesForGetInButton;
  d.Member("Car", &S::Car)
      .Member("Motorbike", &S::Motorbike)
      .Member("Bicycle", &S::Bicycle)
      .Member("Tank", &S::Tank)
      .Member("Copter", &S::Copter)
      .Member("Mech", &S::Mech)
      .Member("Boat", &S::Boat);
}

void PlayerInteractionsManager::Reflect(eng::TypeBuilder<PlayerInteractionsManager>& t) {
  using M = PlayerInteractionsManager;
  // The bound name "GetOutFromVehicle" leads to GetOutFromVehicleButton, the version without a
  // parameter, so a button bound to it leaves with isRaggdol false.
  t.Field("MovePlayerToVehicleSpeed", &M::MovePlayerToVehicleSpeed)
      .Field("RotatePlayerToVehicleSpeed", &M::RotatePlayerToVehicleSpeed)
      .Field("GetInVehicleButton", &M::GetInVehicleButton)
      .Field("GetInSprites", &M::GetInSprites)
      .Field("GetOutVehicleButton", &M::GetOutVehicleButton)
      .Field("GetInMetroButton", &M::GetInMetroButton)
      .Field("MotocycleTweakingTime", &M::MotocycleTweakingTime)
      .Field("CarTweakingTime", &M::CarTweakingTime)
      .Field("HelicopterTweakingTime", &M::HelicopterTweakingTime)
      .Field("DebugLog", &M::DebugLog)
      .Method("GetIntoVehicle", &M::GetIntoVehicle)
      .Method("GetOutFromVehicle", &M::GetOutFromVehicleButton);
}

PlayerInteractionsManager* PlayerInteractionsManager::Instance() { return Singleton::Get(); }

eng::Transform* PlayerInteractionsManager::PlayerTransform() {
  PlayerInteractionsManager* m = Instance();
  CharacterController::Player* p = m ? m->Player() : nullptr;
  return p ? p->transform() : nullptr;
}

// inVehicle has to be tested first, because LastDrivableVehicle stays set after leaving and would
// otherwise keep reporting the radio of a vehicle the player has left.
bool PlayerInteractionsManager::InVehicleWithRadio() {
  PlayerInteractionsManager* m = Instance();
  DrivableVehicle* v = m && m->inVehicle ? m->LastDrivableVehicle.get() : nullptr;
  Vehicle::VehicleSpecific* model = v ? v->VehicleSpecificPrefab.get() : nullptr;
  return model && model->HasRadio;
}

void PlayerInteractionsManager::Awake() { Singleton::Register(this); }

void PlayerInteractionsManager::OnDestroy() { Singleton::Unregister(this); }

void PlayerInteractionsManager::Start() {
  // The callback holds a Ref and checks it on each run, so a tick that comes after the manager is
  // gone does nothing.
  eng::Ref<PlayerInteractionsManager> self(this);
  slowUpdateProc = std::make_unique<GlobalComponent::SlowUpdateProc>(
      [self] {
        PlayerInteractionsManager* m = self.get();
        // The choice must rest while driving: boarding empties the candidate list, and an empty
        // list makes ChooseNearestVehicle hide both buttons, the get-out button included.
        if (m && !m->inVehicle) m->ChooseNearestVehicle();
      },
      ChoicePeriod);
}

void PlayerInteractionsManager::FixedUpdate() {
  if (slowUpdateProc) slowUpdateProc->ProceedOnFixedUpdate();
}

void PlayerInteractionsManager::Update() {
  if (MovePlayerToVehicle) MovePlayerToVehicleFunction();
}

// tweakStart is the switch for the seat blend. SeatBlend clears it itself when its time is over,
// which ends these calls.
void PlayerInteractionsManager::LateUpdate() {
  CharacterController::AnimationController* controller = animationController();
  if (controller && controller->tweakStart) SeatBlend();
}

Player* PlayerInteractionsManager::Player() const {
  CharacterController::PlayerManager* players = CharacterController::PlayerManager::Instance();
  return players ? players->Player.get() : nullptr;
}

CharacterController::AnimationController* PlayerInteractionsManager::animationController() const {
  CharacterController::PlayerManager* players = CharacterController::PlayerManager::Instance();
  return players ? players->AnimationController.get() : nullptr;
}

// A running kick blocks interactions as well. A missing event manager or player manager does not:
// each test counts only when its manager exists. The vehicle choice, EnterHeavy and
// InteractionWithVehicle all ask here, so a new condition added here reaches all three.
bool PlayerInteractionsManager::InteractionsAllowed() const {
  if (auto* events = GlobalComponent::Qwest::GameEventManager::InstanceOrNull(); events && events->MassacreTaskActive)
    return false;
  if (SuperKick::isInKickState) return false;
  CharacterController::PlayerManager* players = CharacterController::PlayerManager::Instance();
  return !(players && players->WeaponIsRecharging());
}

// ---------------------------------------------------------------- choosing the vehicle

void PlayerInteractionsManager::NewNearestVehicle(DrivableVehicle* vehicle) {
  if (!vehicle) return;
  // A vehicle is listed once at most. ChooseNearestVehicle treats a list of exactly one as its own
  // case, and a duplicate would push a lone vehicle out of it.
  for (auto& v : nearestVehicles)
    if (v.get() == vehicle) return;
  nearestVehicles.emplace_back(vehicle);
}

void PlayerInteractionsManager::AddObstacle(DrivableVehicle* vehicle) {
  // Only vehicles that report true are remembered, so RemoveObstacles undoes just the obstacles
  // that were really added here.
  if (vehicle && vehicle->AddObstacle()) vehiclesWithObstacles.emplace_back(vehicle);
}

void PlayerInteractionsManager::RemoveObstacles() {
  for (auto& v : vehiclesWithObstacles)
    if (DrivableVehicle* d = v.get()) d->RemoveObstacle();
  vehiclesWithObstacles.clear();
}

void PlayerInteractionsManager::ChooseNearestVehicle() {
  // Vehicles gone from the scene are no candidates.
  std::erase_if(nearestVehicles, [](const eng::Ref<DrivableVehicle>& v) { return !v.get(); });
  CharacterController::Player* player = Player();
  // The list itself is kept when interactions are merely blocked, so the same candidates are
  // offered again once the block ends.
  if (nearestVehicles.empty() || !InteractionsAllowed() || !player) {
    SwitchInOutVehicleButtons(false, false, false);
    return;
  }
  const eng::Vector3 at = player->transform()->position();
  auto distance = [&](DrivableVehicle* v) { return eng::Vector3::Distance(at, v->transform()->position()); };
  // A lone vehicle that cannot be entered falls through to the loop below, which can still drop it
  // for its distance.
  if (nearestVehicles.size() == 1 && nearestVehicles[0]->IsAbleToEnter()) {
    DrivableVehicle* only = nearestVehicles[0].get();
    // The limit is exclusive: at 5.9 units the vehicle is offered, at exactly 6 the list is
    // emptied and the button hidden. A vehicle dropped this way comes back only through
    // NewNearestVehicle.
    if (distance(only) < distanceForDisableGetIn) {
      LastDrivableVehicle = only;
      SwitchInOutVehicleButtons(true, false, false);
    } else {
      nearestVehicles.clear();
      SwitchInOutVehicleButtons(false, false, false);
    }
    return;
  }
  // With several candidates the choice is frozen during the walk, because the boarding at its end
  // acts on whatever LastDrivableVehicle holds then.
  if (player->MoveToCar) return;
  // Of the vehicles within the first one's distance, the last in list order wins.
  const float d0 = distance(nearestVehicles[0].get());
  // Far vehicles are collected first and erased after the loop, since erasing from the vector
  // while iterating over it would invalidate the iteration.
  std::vector<DrivableVehicle*> remove;
  for (auto& ref : nearestVehicles) {
    DrivableVehicle* v = ref.get();
    // With distances 4, 5 and 3 in list order, d0 is 4: the first vehicle is chosen, the second
    // passed over, and the third replaces the first. A vehicle at 6 or more is never chosen, only
    // marked for removal.
    float d = distance(v);
    if (d >= distanceForDisableGetIn) {
      remove.push_back(v);
    } else if (d <= d0 && v->IsAbleToEnter()) {
      LastDrivableVehicle = v;
      SwitchInOutVehicleButtons(true, false, false);
    }
  }
  std::erase_if(nearestVehicles, [&](const eng::Ref<DrivableVehicle>& v) {
    return std::find(remove.begin(), remove.end(), v.get()) != remove.end();
  });
}

// ---------------------------------------------------------------- buttons

void PlayerInteractionsManager::SwitchInOutVehicleButtons(bool vehicleIn, bool vehicleOut, bool wait) {
  if (CharacterController::Player* player = Player(); player && player->IsTransformer) return;
  if (!GetInVehicleButton || !GetOutVehicleButton) {
    // Once per scene: the choice asks ten times a second.
    if (!buttonsWarned) eng::Log::Warning("GetOutButton or GetInButton is not set");
    buttonsWarned = true;
    return;
  }
  // Stored even when the buttons change at once, because an InVehicleButton routine still waiting
  // from an earlier call reads this field when it wakes and so follows the latest request.
  currentStateForGetInButton = vehicleIn;
  if (DrivableVehicle* v = LastDrivableVehicle.get()) SwitchSpriteOnGetInButton(v->GetVehicleType());
  // outFromCar stays set after an exit until an OutVehicleButton routine wakes, so in that time
  // even calls with wait false are delayed.
  if (wait || outFromCar) {
    StartRoutine(InVehicleButton());
    StartRoutine(OutVehicleButton(vehicleOut));
    return;
  }
  ShowButton(GetInVehicleButton.get(), vehicleIn, "get-in");
  ShowButton(GetOutVehicleButton.get(), vehicleOut, "get-out");
}

void PlayerInteractionsManager::ShowButton(eng::GameObject* button, bool show, const char* what) {
  // Returning when the state already matches keeps the repeated calls of the slow tick from
  // filling the log with lines where nothing changed.
  if (!button || button->activeSelf() == show) return;
  button->SetActive(show);
  DrivableVehicle* v = LastDrivableVehicle.get();
  Report(std::string("Vehicles: ") + what + " button " + (show ? "shown" : "hidden") +
         (v ? " for " + v->gameObject()->name() : std::string()));
}

void PlayerInteractionsManager::Report(const std::string& line) const {
  if (DebugLog) eng::Log::Info(line);
}

eng::Routine PlayerInteractionsManager::InVehicleButton() {
  co_await eng::WaitForSeconds{waitingTimeForVehicleButtons};
  // The wanted state is read after the wait, not passed in, so a change made during the five
  // seconds is honoured.
  ShowButton(GetInVehicleButton.get(), currentStateForGetInButton, "get-in");
}

// Unlike the get-in routine this one keeps the value it was started with. It also ends the delay
// period by clearing outFromCar.
eng::Routine PlayerInteractionsManager::OutVehicleButton(bool key) {
  co_await eng::WaitForSeconds{waitingTimeForVehicleButtons};
  ShowButton(GetOutVehicleButton.get(), key, "get-out");
  outFromCar = false;
}

void PlayerInteractionsManager::SwitchSpriteOnGetInButton(VehicleType vehicleType) {
  eng::GameObject* button = GetInVehicleButton.get();
  auto* image = button ? button->GetComponent<eng::Image>() : nullptr;
  if (!image) return;
  const SpritesForGetInButton& s = GetInSprites;
  // Kinds without a case leave the button with the sprite it had before.
  switch (vehicleType) {
    case VehicleType::Car: image->sprite = s.Car; break;
    case VehicleType::Motorbike: image->sprite = s.Motorbike; break;
    case VehicleType::Bicycle: image->sprite = s.Bicycle; break;
    case VehicleType::Tank: image->sprite = s.Tank; break;
    case VehicleType::Copter: image->sprite = s.Copter; break;
    case VehicleType::Boat: image->sprite = s.Boat; break;
    case VehicleType::Mech: image->sprite = s.Mech; break;
    default: break;
  }
}

// ---------------------------------------------------------------- entering

bool PlayerInteractionsManager::IsAbleToInteractWithVehicle() {
  DrivableVehicle* v = LastDrivableVehicle.get();
  return v && v->IsAbleToEnter();
}

// Starts boarding the chosen vehicle. It refuses while a blend, a glide or a ride is in progress,
// when the vehicle cannot be entered, and when the character is not on the ground. The checks on
// vehicle and player also serve the GetInOut methods, which use both without testing them.
void PlayerInteractionsManager::GetIntoVehicle() {
  DrivableVehicle* v = LastDrivableVehicle.get();
  CharacterController::AnimationController* controller = animationController();
  if (!v || !controller || controller->tweakStart || inVehicle || MovePlayerToVehicle || !v->IsAbleToEnter() ||
      !controller->AnimOnGround || !Player())
    return;
  switch (v->GetVehicleType()) {
    case VehicleType::Car: GetInOutCar(true); break;
    case VehicleType::Motorbike: GetInOutMoto(true, false); break;
    case VehicleType::Bicycle: GetInOutBike(true); break;
    case VehicleType::Copter: GetInOutHelicopter(true); break;
    // Tank and mech return instead of breaking, because their boarding has already run by now,
    // RemoveObstacles included. An obstacle added after that would stay on the vehicle being
    // driven.
    case VehicleType::Tank: GetInOutTank(true); return;
    case VehicleType::Mech: GetInOutMech(true); return;
    default: return;
  }
  // The obstacle is needed only during the walk. InteractionWithVehicle removes it first thing,
  // before it decides whether boarding is allowed.
  AddObstacle(LastDrivableVehicle.get());
}

// Without a player the earlier references are kept, not cleared.
void PlayerInteractionsManager::TakeCharacterSkeleton() {
  if (CharacterController::Player* player = Player()) {
    skeletonOfCharacter = player->GetMetarig();
    characterHips = player->GetHips();
  }
}

// Walks to the enter point; the player's walk ends in InteractionWithVehicle.
static void WalkTo(CharacterController::Player& player, eng::Transform* point) {
  player.MoveToCar = true;
  player.CarToMove = point;
  player.MoveToCarTimer = 0;
}

// Only sets the walk going and chooses the blend time. tweakTimeOut is used later by SeatBlend, so
// it has to match the kind of vehicle being entered.
void PlayerInteractionsManager::GetInOutCar(bool isIn) {
  if (!isIn) return GetOutCar();
  CharacterController::Player* player = Player();
  DrivableVehicle* v = LastDrivableVehicle.get();
  WalkTo(*player, v->EnterPoint(0));
  TakeCharacterSkeleton();
  tweakTimeOut = CarTweakingTime;
}

void PlayerInteractionsManager::GetInOutMoto(bool isIn, bool isRagdoll) {
  if (!isIn) return GetOutMoto(isRagdoll);
  CharacterController::Player* player = Player();
  DrivableVehicle* v = LastDrivableVehicle.get();
  // The dot product with world up is 1 for an upright bike and 0 for one flat on its side, so 0.2
  // stands for a tilt of about 78 degrees. Leaning at 60 degrees (0.5) the bike keeps its height;
  // lying flat it is raised by one unit, giving it room to be turned upright.
  eng::Transform* t = v->transform();
  // A bike lying on its side is lifted, set upright and stopped before the walk.
  if (eng::Vector3::Dot(t->up(), eng::Vector3::up()) <= 0.2f) t->SetPosition(t->position() + eng::Vector3::up());
  for (auto* wheel : v->gameObject()->GetComponentsInChildren<Vehicle::SimpleWheelController>(true))
    wheel->ResetWheelCollider();
  // Looking at a point straight ahead with world up removes the roll but keeps the direction the
  // bike faces.
  t->LookAt(t->position() + t->forward() * 2, eng::Vector3::up());
  // The body gets the pose just given to the transform so that the two agree. Freezing the roll
  // and zeroing both velocities keeps the bike standing still while the player walks up.
  if (eng::Rigidbody* body = v->MainRigidbody()) {
    body->SetPosition(t->position());
    body->SetRotation(t->rotation());
    body->SetConstraints(eng::kFreezeRotationZ);
    body->SetVelocity(eng::Vector3::zero());
    body->SetAngularVelocity(eng::Vector3::zero());
  }
  // The enter point depends on the side the player stands on: 0 from the left, 1 otherwise.
  // MovePlayerToVehicleFunction uses the same rule for the glide, so the two must change together.
  WalkTo(*player, v->EnterPoint(v->PointOnTheLeft(player->transform()->position()) ? 0 : 1));
  tweakTimeOut = MotocycleTweakingTime;
}

void PlayerInteractionsManager::GetInOutBike(bool isIn) {
  if (!isIn) return GetOutBike();
  DrivableVehicle* v = LastDrivableVehicle.get();
  // Only the roll is cleared; pitch and heading stay as they were.
  eng::Vector3 e = v->transform()->eulerAngles();
  v->transform()->SetEulerAngles({e.x, e.y, 0});
  if (eng::Rigidbody* body = v->MainRigidbody()) body->SetConstraints(eng::kFreezeRotationZ);
  WalkTo(*Player(), v->EnterPoint(0));
  // Bicycles share the motorcycle's blend time; there is no field of their own.
  tweakTimeOut = MotocycleTweakingTime;
}

void PlayerInteractionsManager::GetInOutHelicopter(bool isIn) {
  if (!isIn) return GetOutHelicopter();
  DrivableVehicle* v = LastDrivableVehicle.get();
  Player()->MoveToCar = true;
  eng::Vector3 e = v->transform()->eulerAngles();
  v->transform()->SetEulerAngles({e.x, e.y, 0});
  WalkTo(*Player(), v->EnterPoint(0));
  tweakTimeOut = HelicopterTweakingTime;
}

void PlayerInteractionsManager::GetInOutTank(bool isIn) {
  if (!isIn) return GetOutHeavy(false);
  EnterHeavy();
}

void PlayerInteractionsManager::GetInOutMech(bool isIn) {
  if (!isIn) return GetOutHeavy(true);
  EnterHeavy();
}

// Tank and mech: no walk. Boarding is checked before the model is hidden, so a refused boarding leaves
// the player visible beside the vehicle.
void PlayerInteractionsManager::EnterHeavy() {
  if (!InteractionsAllowed()) {
    RemoveObstacles();
    return;
  }
  // The model stays hidden for the whole ride. GetOutHeavy and the deep-water exit in
  // GetOutFromVehicle show it again.
  if (eng::GameObject* model = Player()->rootModel.get()) model->SetActive(false);
  InteractionWithVehicle();
}

// Follows controller, model data and seat down to "metarig" and its "hips". Both references are
// reset first, so a vehicle without a seat skeleton leaves them empty and SeatBlend cannot pull
// the character towards the previous vehicle's bones.
void PlayerInteractionsManager::FindSkeletonInVehicle(DrivableVehicle* vehicle) {
  skeletonInVehicle.Reset();
  driverHips.Reset();
  if (!vehicle) return;
  Vehicle::VehicleController* controller = vehicle->controller.get();
  Vehicle::VehicleSpecific* model = controller ? controller->VehicleSpecific.get() : nullptr;
  eng::Transform* seat = model ? model->PlayerSkeleton() : nullptr;
  if (seat) skeletonInVehicle = seat->Find("metarig");
  if (skeletonInVehicle) driverHips = skeletonInVehicle->Find("hips");
  if (!driverHips) eng::Log::Warning(vehicle->gameObject()->name() + ": no seat skeleton \"metarig\"/\"hips\"; seated without the blend");
}

// More than a getter: it searches again and replaces the stored seat skeleton and driver hips.
eng::Transform* PlayerInteractionsManager::GetDriverHips(DrivableVehicle* vehicle) {
  FindSkeletonInVehicle(vehicle);
  return driverHips.get();
}

// The boarding itself, run at the end of the walk or straight from EnterHeavy. Obstacles go first,
// so a refused boarding removes them too.
void PlayerInteractionsManager::InteractionWithVehicle() {
  RemoveObstacles();
  if (!InteractionsAllowed()) return;
  DrivableVehicle* v = LastDrivableVehicle.get();
  CharacterController::Player* player = Player();
  if (!v || !player) return;
  Vehicle::DummyDriver* dummy = v->GetComponentInChildren<Vehicle::DummyDriver>(true);
  // True only when a living driver sits in the vehicle. It then selects enter point 3 for the
  // glide and is passed on to the player and the dummy driver. Without a DummyDriver it is false,
  // which also clears the value from an earlier boarding.
  forceEnter = dummy && !dummy->DriverDead && dummy->HaveDriver();
  Vehicle::VehicleSpecific* model = v->VehicleSpecificPrefab.get();
  if (model && model->HasRadio)
    if (auto* radio = GlobalComponent::RadioManager::Instance()) radio->EnableRadio();
  // Starts the glide in Update. Until that ends, IsPossibleGetOut refuses an exit and
  // GetIntoVehicle refuses another boarding.
  MovePlayerToVehicle = true;
  if (DebugLog) {
    eng::Vector3 at = v->transform()->position();
    char where[64];
    std::snprintf(where, sizeof where, " at %.0f %.0f %.0f", at.x, at.y, at.z);
    Report("Vehicles: boarding " + v->gameObject()->name() + where + (forceEnter ? ", its driver pulled out" : ""));
  }
  // Drive has to come before FindSkeletonInVehicle, since the seat is reached through the
  // controller and its model data, which are taken on Drive.
  v->Drive(player);
  TakeCharacterSkeleton();
  FindSkeletonInVehicle(v);
  // As a child of the vehicle the player is carried along if it moves during the glide and the
  // ride.
  player->transform()->SetParent(v->transform());
  player->GetInOutVehicle(true, forceEnter, v, false);
  if (Vehicle::VehicleController* c = v->controller.get()) c->Animate(v);
  // The 2 s delay applies only to a motorcycle that has a DummyDriver, whether or not its driver
  // is alive; other vehicles pass 0.
  bool delayed = dynamic_cast<Vehicle::DrivableMotorcycle*>(v) && dummy;
  player->ProceedDriverStatus(v, true, delayed ? GetInMotorcycleAnimationLength : 0);
  ClearNearestVehicle();
  // With wait set, the get-in button disappears and the get-out button appears five seconds after
  // boarding, not at once.
  SwitchInOutVehicleButtons(false, true, true);
  if (dummy) dummy->InitOutOfVehicle(forceEnter, player, IsReplaceOnRagdollAfterAnimation());
  AnnounceVehicle(v);
}

// Boarding's last steps, shared with the instant enter: the log line, the minimap, the quest arrow.
void PlayerInteractionsManager::AnnounceVehicle(DrivableVehicle* v) {
  if (Vehicle::VehicleSpecific* model = v->VehicleSpecificPrefab.get())
    if (auto* log = UI::InGameLogManager::InstanceOrNull())
      log->RegisterNewMessage(UI::InGameLogManager::MessageType::SitInCar, MyHelper::GetCHCar(model->Name));
  if (auto* map = UI::MiniMap::Instance()) map->SetTarget(v->gameObject());
  // Set before the arrow is refreshed, just as the exits clear it before their refresh, so the
  // manager already shows its new state at that moment.
  inVehicle = true;
  if (auto* events = GlobalComponent::Qwest::GameEventManager::InstanceOrNull()) events->RefreshQwestArrow();
}

// One frame of the glide onto the enter point. If the vehicle is gone or inactive, or there is no
// player, the glide is called off and the flag cleared, so Update stops calling.
void PlayerInteractionsManager::MovePlayerToVehicleFunction() {
  DrivableVehicle* v = LastDrivableVehicle.get();
  CharacterController::Player* player = Player();
  if (!v || !v->gameObject()->activeInHierarchy() || !player) {
    MovePlayerToVehicle = false;
    return;
  }
  eng::Transform* pt = player->transform();
  eng::Transform* target;
  if (v->GetVehicleType() == VehicleType::Motorbike) target = v->EnterPoint(v->PointOnTheLeft(pt->position()) ? 0 : 1);
  else target = v->EnterPoint(forceEnter ? 3 : 0);
  // Each frame covers a fraction of the remaining way: at speed 10 and a frame of 0.02 s that is
  // 0.2, so 2 units become 1.6, then 1.28. The steps keep shrinking, which is why the last bit is
  // snapped below.
  pt->SetPosition(eng::Vector3::Lerp(pt->position(), target->position(), eng::Time::deltaTime() * MovePlayerToVehicleSpeed));
  // This fraction is not scaled by the frame time. At the default of 1 the player takes the
  // target's rotation on the first frame; a smaller value would turn faster at higher frame rates.
  pt->SetRotation(eng::Quaternion::Slerp(pt->rotation(), target->rotation(), RotatePlayerToVehicleSpeed));
  // The comparison is with a squared length, so the snap happens within about 0.32 units of the
  // point.
  if ((pt->position() - target->position()).sqrMagnitude() < 0.1f) {
    MovePlayerToVehicle = false;
    pt->SetPositionAndRotation(target->position(), target->rotation());
    // The agent is switched off once the player is in place, so that navigation does not move the
    // player away from the vehicle.
    if (eng::NavMeshAgent* nav = player->agent.get()) nav->SetEnabled(false);
  }
}

// One frame of the blend from the standing pose to the seat pose. The controller is used unchecked
// because LateUpdate has just tested it.
void PlayerInteractionsManager::SeatBlend() {
  CharacterController::AnimationController* controller = animationController();
  DrivableVehicle* v = LastDrivableVehicle.get();
  // The animator must be off, or it would write its own pose over the bones turned here.
  if (eng::Animator* animator = controller->MainAnimator.get()) animator->SetEnabled(false);
  // With a limit of 2 and frames of 0.5 s the timer reads 0.5, 1, 1.5, 2 and 2.5, and the sixth
  // call ends the blend. That last call still moves the bones below. Resetting the timer makes the
  // next boarding start from zero.
  if (tweakTimer <= tweakTimeOut) {
    tweakTimer += eng::Time::deltaTime();
  } else {
    controller->tweakStart = false;
    tweakTimer = 0;
    // The hat stays on for motorcycles only. With no vehicle the cast gives null, so the hat is
    // hidden then too.
    if (!dynamic_cast<Vehicle::DrivableMotorcycle*>(v)) ShowHat(false);
  }
  // sitInVehicle is still false on the first frame of the blend only, which limits the report to
  // one line per boarding.
  if (!sitInVehicle && v) Report("Vehicles: seated in " + v->gameObject()->name());
  sitInVehicle = true;
  if (v) TweakingTic = v->ToSitPositionLerpTic;
  if (characterHips && driverHips) {
    // The hips are placed first and the bones below them turned afterwards, because moving the
    // hips carries the whole tree with them.
    MoveCharacterToSitPosition(characterHips.get(), driverHips.get(), TweakingTic);
    TweakingSkeleton(characterHips.get(), driverHips.get(), TweakingTic);
  }
  if (v) v->SetPlayerStats(false);
}

void PlayerInteractionsManager::ShowHat(bool show) {
  CharacterController::PlayerManager* players = CharacterController::PlayerManager::Instance();
  Shop::StuffHelper* stuff = players ? players->CurrentStuffHelper.get() : nullptr;
  if (eng::Transform* hat = stuff ? stuff->HatPlaceholder.get() : nullptr) hat->gameObject()->SetActive(show);
}

void PlayerInteractionsManager::MoveCharacterToSitPosition(eng::Transform* character, eng::Transform* sample, float tic) {
  if (!character || !sample) return;
  character->SetParent(sample->parent());
  if (tic >= 1) {
    character->SetPositionAndRotation(sample->position(), sample->rotation());
  } else {
    // The same fraction is applied again each frame, so the gap shrinks geometrically: with 0.2
    // and a still seat, about 11 percent of it is left after ten frames.
    character->SetPosition(eng::Vector3::Lerp(character->position(), sample->position(), tic));
    character->SetRotation(eng::Quaternion::Slerp(character->rotation(), sample->rotation(), tic));
  }
}

void PlayerInteractionsManager::TweakingSkeleton(eng::Transform* character, eng::Transform* sample, float tic) {
  if (!character || !sample) return;
  // A bone is turned before its children, since its turn carries them along; the other order would
  // undo the children's rotations.
  character->SetRotation(tic >= 1 ? sample->rotation() : eng::Quaternion::Slerp(character->rotation(), sample->rotation(), tic));
  for (eng::Transform* child : character->children()) {
    for (eng::Transform* counterpart : sample->children()) {
      // Counterparts are matched by name among the direct children only, and the first match is
      // used. A bone without one is skipped together with everything below it.
      if (counterpart->gameObject()->name() != child->gameObject()->name()) continue;
      TweakingSkeleton(child, counterpart, tic);
      break;
    }
  }
}

// With on set, the character's skeleton moves beside the seat skeleton; otherwise it returns under
// the player's root model. Without a character skeleton, or without a seat skeleton when switching
// on, nothing changes.
void PlayerInteractionsManager::SwitchSkeletons(bool on, bool isAnimatorRebind) {
  eng::Transform* mine = skeletonOfCharacter.get();
  eng::Transform* seat = skeletonInVehicle.get();
  if (!mine) return;
  if (on) {
    if (!seat) return;
    eng::Transform* parent = seat->parent();
    mine->SetParent(parent);
    // Away and back: the seat skeleton now follows the character's among the parent's children.
    seat->SetParent(transform());
    seat->SetParent(parent);
    // The bone tree has just changed under the vehicle's animator, so it has to bind to its bones
    // again.
    if (isAnimatorRebind)
      if (DrivableVehicle* v = LastDrivableVehicle.get())
        if (auto* animator = v->GetComponentInChildren<eng::Animator>(true)) animator->Rebind();
    return;
  }
  CharacterController::Player* player = Player();
  if (player && player->rootModel) mine->SetParent(player->rootModel->transform());
  if (isAnimatorRebind) {
    if (CharacterController::AnimationController* c = animationController())
      if (eng::Animator* animator = c->MainAnimator.get()) animator->Rebind();
    // Re-parenting alone would leave the skeleton where it was in the vehicle; zeroing the local
    // pose brings it back to the root model's origin. This happens only together with a rebind.
    mine->SetLocalPosition(eng::Vector3::zero());
    mine->SetLocalRotation(eng::Quaternion::identity());
  }
}

bool PlayerInteractionsManager::IsReplaceOnRagdollAfterAnimation() const {
  DrivableVehicle* v = LastDrivableVehicle.get();
  return v && v->GetVehicleType() == VehicleType::Motorbike;
}

// Judged by the last vehicle still having a controller, not by inVehicle, so the two can give
// different answers.
bool PlayerInteractionsManager::IsDrivingAVehicle() const {
  DrivableVehicle* v = LastDrivableVehicle.get();
  return v && v->controller;
}

// The order matters: a vehicle with a controller comes first, then the ragdoll's hips, then the
// player's own transform, which need not follow a ragdoll. Zero is returned without a player, so a
// caller cannot tell that from a player at the origin.
eng::Vector3 PlayerInteractionsManager::GetPlayerPosition() const {
  if (IsDrivingAVehicle()) return LastDrivableVehicle->transform()->position();
  CharacterController::Player* player = Player();
  if (!player) return eng::Vector3::zero();
  if (player->CurrentRagdoll())
    if (eng::Transform* hips = player->GetRagdollHips()) return hips->position();
  return player->transform()->position();
}

}  // namespace Game::Character
