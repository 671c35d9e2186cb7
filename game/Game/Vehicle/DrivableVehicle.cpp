/*
 * Carries a vehicle through its pooled life: Awake finds the parts, Init prepares paint, mass and
 * status, Drive borrows a controller from the pool, GetOut gives it back, and DeInit clears up
 * before reuse. The controller Ref doubles as the sign that a drive is on, and CurrentDriver names
 * who drowns and who is passed along with collision hits. Meanwhile the physics step follows the
 * water level and the sector check, and collisions become sounds, particles and damage. Pool hooks
 * and callbacks hold a Ref and test it, since they can run after their target has gone.
 */
#include "Game/Vehicle/DrivableVehicle.h"

#include <algorithm>
#include <cmath>

#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/CharacterController/PlayerManager.h"
#include "Game/Character/PlayerInteractionsManager.h"
#include "Game/Character/WaterSensor.h"
#include "Game/Enemy/DriverStatus.h"
#include "Game/GlobalComponent/PointSoundManager.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "Game/GlobalComponent/Qwest/GameEventManager.h"
#include "Game/Managers/GameManager.h"
#include "Game/Traffic/SectorManager.h"
#include "Game/Vehicle/DummyDriver.h"
#include "Game/Vehicle/VehicleController.h"
#include "Game/Vehicle/VehicleSound.h"
#include "Game/Vehicle/VehicleSource.h"
#include "Game/Vehicle/VehicleSpecific.h"
#include "Game/Vehicle/VehicleStatus.h"
#include "eng/core/Engine.h"
#include "eng/core/Fields.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/Random.h"
#include "eng/core/Time.h"
#include "eng/nav/NavMeshObstacle.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Physics.h"
#include "eng/physics/PhysicsTypes.h"
#include "eng/physics/Rigidbody.h"
#include "eng/physics/WheelCollider.h"
#include "eng/render/AssetFields.h"
#include "eng/render/Material.h"
#include "eng/render/Renderers.h"

namespace Game::Vehicle {

using Character::CharacterController::Faction;

void VehiclePointsContainer::DescribeFields(eng::RecordFields<VehiclePointsContainer>& d) {
  d.Member("CenterOfMass", &VehiclePointsContainer::CenterOfMass)
      .Member("DriverPosition", &VehiclePointsContainer::DriverPosition)
      .Member("TrafficDriverPosition", &VehiclePointsContainer::TrafficDriverPosition)
      .Member("EnterFromPositions", &VehiclePointsContainer::EnterFromPositions)
      .Member("JumpOutPosition", &VehiclePointsContainer::JumpOutPosition);
}

void DrivableVehicle::Reflect(eng::TypeBuilder<DrivableVehicle>& t) {
  t.Field("DebugLog", &DrivableVehicle::DebugLog)
      .Field("VehicleSubstrateColider", &DrivableVehicle::VehicleSubstrateColider)
      .Field("Wheels", &DrivableVehicle::Wheels)
      .Field("VehicleControllerPrefab", &DrivableVehicle::VehicleControllerPrefab)
      .Field("VehicleSpecificPrefab", &DrivableVehicle::VehicleSpecificPrefab)
      .Field("SoundsPrefab", &DrivableVehicle::SoundsPrefab)
      .Field("SimpleModel", &DrivableVehicle::SimpleModel)
      .Field("BodyRenderers", &DrivableVehicle::BodyRenderers)
      .Field("BodyMaterials", &DrivableVehicle::BodyMaterials)
      .Field("currentMaterialIndex", &DrivableVehicle::currentMaterialIndex)
      .Field("Tuning", &DrivableVehicle::Tuning)
      .Field("Acceleration", &DrivableVehicle::Acceleration)
      .Field("MaxSpeed", &DrivableVehicle::MaxSpeed)
      .Field("DamagePerSpeed", &DrivableVehicle::DamagePerSpeed)
      .Field("SpeedForImpact", &DrivableVehicle::SpeedForImpact)
      .Field("DamagingFromCollision", &DrivableVehicle::DamagingFromCollision)
      .Field("VehiclePoints", &DrivableVehicle::VehiclePoints)
      .Field("WaterSensor", &DrivableVehicle::WaterSensor)
      .Field("MaxAcceptableWaterHigh", &DrivableVehicle::MaxAcceptableWaterHigh)
      .Field("ToSitPositionLerpTic", &DrivableVehicle::ToSitPositionLerpTic)
      .Field("DeepInWater", &DrivableVehicle::DeepInWater)
      .Field("DummyDriver", &DrivableVehicle::DummyDriver_)
      .Field("isTransformer", &DrivableVehicle::isTransformer)
      .Field("ExitRightMinDistance", &DrivableVehicle::ExitRightMinDistance)
      .Field("ExitLeftMinDistance", &DrivableVehicle::ExitLeftMinDistance)
      .Field("ExitUpMinDistance", &DrivableVehicle::ExitUpMinDistance);
}

void DrivableVehicle::CacheLayers() {
  auto cache = [](int& number, const char* name) {
    // Zero means not looked up yet, so a number already found is kept. A layer whose number really
    // is 0 is just looked up again with the same result.
    if (number == 0) number = eng::LayerMask::NameToLayer(name);
  };
  cache(terrainLayerNumber, "Terrain");
  cache(chatacterLayerNumber, "Character");
  cache(staticObjectLayerNumber, "SimpleStaticObject");
  cache(smallDynamicLayerNumber, "SmallDynamic");
  cache(complexStaticObjectLayerNumber, "ComplexStaticObject");
  cache(bigDynamicLayerNumber, "BigDynamic");
  cache(defaultLayerNumber, "Default");
}

void DrivableVehicle::Awake() {
  CacheLayers();
  AnimateGetInOut = true;
  vehicleSource = GetComponentInChildren<VehicleSource>(true);
  if (VehicleSource* source = vehicleSource.get()) {
    boxSource = source->SourceCollider();
    source->SetRootVehicle(this);
    eng::Ref<DrivableVehicle> self(this);
    // Made only when there is a VehicleSource; FixedUpdate tests for it, so a vehicle without one
    // skips the sector check.
    verySlowUpdateProc.emplace([self] {
      if (DrivableVehicle* v = self.get()) v->VerySlowUpdate();
    }, SectorCheckPeriod);
  } else {
    eng::Log::Warning(gameObject()->name() + ": no VehicleSource, the vehicle is never pooled by the sector check");
    // Still needed without a source: AddObstacle takes its size and centre from this box.
    boxSource = GetComponentInChildren<eng::BoxCollider>(true);
  }
  // isTransformer comes from the template until the robot's car form exists.
  if (!WaterSensor) WaterSensor = GetComponentInChildren<Character::WaterSensor>(true);
  if (!WaterSensor) eng::Log::Warning(gameObject()->name() + ": no water sensor, the vehicle never drowns");
  if (!GetVehicleStatus()) eng::Log::Warning(gameObject()->name() + ": no VehicleStatus, collisions do it no harm");
}

void DrivableVehicle::OnEnable() {
  // A virtual call, so a motorbike also loses its motor torque and velocity here.
  StopVehicle();
  StartRoutine(WaterCheck());
}

eng::Routine DrivableVehicle::WaterCheck() {
  for (;;) {
    eng::Transform* t = transform();
    // waterDepth is the height of the surface, not a depth, and the limit lies along the vehicle's
    // own up axis, so tilt matters. At height 10 with MaxAcceptableWaterHigh 1.5 the limit is 11.5
    // upright but 8.5 upside down, so a surface at 10 counts as deep only for the overturned
    // vehicle.
    DeepInWater = waterDepth > (t->position() + t->up() * MaxAcceptableWaterHigh).y;
    // DeepInWater is refreshed only this often, while waterDepth changes every physics step, so
    // the flag can lag behind.
    co_await eng::WaitForSeconds{WaterCheckPeriod};
  }
}

void DrivableVehicle::FixedUpdate() {
  if (verySlowUpdateProc) verySlowUpdateProc->ProceedOnFixedUpdate();
  // Runs down at twice the clock: set to 1 by a hit, it reaches 0 after half a second. It stops
  // falling once it is at or below -1.
  if (hitTimer > -1) hitTimer -= 2 * eng::Time::deltaTime();
  Character::WaterSensor* sensor = WaterSensor.get();
  waterDepth = sensor ? sensor->CurrWaterSurfaceHeight() : Character::WaterSensor::defaultSurfaceHeight;
  // The sensor's own answer and the slower DeepInWater flag must both hold. While they do, the
  // driver is sent Drowning on every physics step, not once.
  if (sensor && sensor->InWater() && DeepInWater && CurrentDriver) {
    CurrentDriver->Drowning(waterDepth, 1);
    if (auto* events = GlobalComponent::Qwest::GameEventManager::InstanceOrNull()) events->Event().VehicleDrawingEvent(this);
  }
  DrowningDummyDriver();
  CheckLocationOnGround();
}

void DrivableVehicle::DrowningDummyDriver() {
  Vehicle::DummyDriver* driver = DummyDriver_.get();
  if (!DeepInWater || !driver) return;
  // Dropped with no attacker and no push, then the driver and the status faction are cleared, so
  // the vehicle counts as ownerless.
  driver->DropRagdoll(nullptr, eng::Vector3::zero(), false, true, waterDepth);
  ResetDriver();
}

void DrivableVehicle::Init() {
  // Must come before ChangeBodyColor, which paints with this index. With no materials it is -1,
  // GetBodyMaterial answers null and the paint stays. Each Init draws again, so a reused vehicle
  // can change colour.
  bodyMaterialIndex = BodyMaterials.empty() ? -1 : eng::Random::Range(0, static_cast<int>(BodyMaterials.size()));
  if (!VehicleControllerPrefab) eng::Log::Error(gameObject()->name() + " DrivableVehicle is missing VehicleControllerPrefab");
  if (VehicleStatus* status = GetVehicleStatus()) status->Initialization(true);
  ApplyCenterOfMass(VehiclePoints.CenterOfMass.get());
  ChangeBodyColor(BodyRenderers);
  // A second chance for a sensor that Awake did not find.
  if (!WaterSensor) WaterSensor = GetComponentInChildren<Character::WaterSensor>(true);
  if (Character::WaterSensor* sensor = WaterSensor.get()) sensor->Init();
}

void DrivableVehicle::DeInit() {
  AnimateGetInOut = true;
  if (VehicleController* c = controller.get()) {
    // Goes straight to the pool, without the exit callback GetOut uses. The hook added in Drive
    // still shows SimpleModel again.
    if (auto* pools = GlobalComponent::PoolManager::InstanceOrNull()) pools->ReturnToPool(c);
    controller.Reset();
  }
  RemoveObstacle();
  if (Character::WaterSensor* sensor = WaterSensor.get()) sensor->Reset();
}

void DrivableVehicle::VerySlowUpdate() {
  auto* sectors = Traffic::SectorManager::InstanceOrNull();
  // Without a sector manager the vehicle is kept, as nothing can tell whether it is out of range.
  if (!sectors || sectors->IsInActiveSector(transform()->position())) return;
  // Racers stay alive even outside the active sectors.
  if (CompareTag("Racer") || CompareTag("PlayerRacer")) return;
  DestroyVehicle();
}

void DrivableVehicle::DestroyVehicle() {
  // The traffic driver hands its car back to the traffic manager once it exists; until then the pool.
  auto* pools = GlobalComponent::PoolManager::InstanceOrNull();
  // A false answer from the pool leads to a real destroy, so the object goes away either way.
  if (pools && pools->ReturnToPool(gameObject())) return;
  if (Managers::GameManager::ShowDebugs) eng::Log::Info("Shouldn't happen: Vehicle Destroy on DrivableVehicle");
  eng::Destroy(gameObject());
}

eng::Rigidbody* DrivableVehicle::MainRigidbody() {
  // Looked up on first use and kept; while there is none, every call searches again and returns
  // null, so callers must test the result.
  if (!mainRigidbody) mainRigidbody = GetComponent<eng::Rigidbody>();
  return mainRigidbody.get();
}

VehicleStatus* DrivableVehicle::GetVehicleStatus() {
  if (!vehStatus) vehStatus = GetComponentInChildren<VehicleStatus>(true);
  return vehStatus.get();
}

bool DrivableVehicle::DriverIsVulnerable() {
  VehicleStatus* status = GetVehicleStatus();
  // A vehicle without a status gives no cover: its driver counts as vulnerable.
  return !status || !status->IsArmored;
}

bool DrivableVehicle::IsAbleToEnter() {
  eng::Rigidbody* body = MainRigidbody();
  // Speed in any direction, in raw velocity units, unlike Speed(), which is forward only and
  // multiplied by 3.6. Without a body the vehicle counts as standing still.
  float speed = body ? body->velocity().magnitude() : 0.0f;
  return speed < MaxSpeedToEnter && !isTransformer;
}

bool DrivableVehicle::PointOnTheLeft(const eng::Vector3& point) {
  // The body's transform: the game may have placed the body since the last physics step.
  eng::Rigidbody* body = MainRigidbody();
  eng::Transform* t = body ? body->transform() : transform();
  eng::Vector3 c = t->position();
  eng::Vector3 r = t->right();
  // Compares the distances to two points one unit along and against the right axis. With the
  // vehicle at the origin and right = (1,0,0), the point (2,0,0) is 1 and 3 away, so the answer is
  // true; a point at equal distance gives false.
  return eng::Vector3::Distance(c + r, point) < eng::Vector3::Distance(c - r, point);
}

void DrivableVehicle::Drive(Player* driver) {
  // A second call during a drive changes nothing: the controller, the status and the velocity are
  // left alone.
  if (!VehicleControllerPrefab || controller) return;
  ChangeSubstrate(false);
  // Tests the field, not the getter, because the getter would fill it. Only a status first found
  // here is initialized; one already known keeps its state.
  if (!vehStatus) {
    if (VehicleStatus* status = GetVehicleStatus()) status->Initialization(true);
  }
  if (VehicleStatus* status = GetVehicleStatus()) {
    status->SetCameraIgnoreCollision();
    status->Faction_ = driver ? driver->Faction_ : Faction::NoneFaction;
  }
  if (eng::Rigidbody* body = MainRigidbody()) body->SetVelocity(eng::Vector3::zero());
  auto& pools = GlobalComponent::PoolManager::Instance();
  VehicleController* c = pools.GetFromPool<VehicleController>(VehicleControllerPrefab.get());
  if (!c) {
    eng::Log::Error(gameObject()->name() + ": the controller template has no VehicleController");
    return;
  }
  controller = c;
  // The hook holds the model's own Ref, so the model comes back on any return of this controller,
  // whether GetOut or DeInit caused it.
  eng::Ref<eng::GameObject> simple = SimpleModel;
  pools.AddBeforeReturnEvent(c, [simple](eng::GameObject*) {
    if (eng::GameObject* s = simple.get()) s->SetActive(true);
  });
  c->transform()->SetParent(transform(), false);
  c->transform()->SetLocalPosition(eng::Vector3::zero());
  c->transform()->SetLocalRotation(eng::Quaternion::identity());
  // Init comes after the parenting, so the controller starts in place on its vehicle.
  c->Init(this);
  if (SimpleModel) SimpleModel->SetActive(false);
  if (auto* events = GlobalComponent::Qwest::GameEventManager::InstanceOrNull()) events->Event().GetIntoVehicleEvent(this);
  AnimateGetInOut = true;
}

void DrivableVehicle::GetOut() {
  CurrentDriver.Reset();
  if (VehicleController* c = controller.get()) {
    // controller is cleared below without waiting for the callback, so the callback finds what to
    // return through oldController.
    oldController = c;
    eng::Ref<DrivableVehicle> self(this);
    c->DeInit([self] {
      DrivableVehicle* v = self.get();
      if (!v) return;
      // The substrate is put back before the controller goes to the pool, and the exit event comes
      // last, once the vehicle is in its parked state.
      v->ChangeSubstrate(true);
      if (auto* pools = GlobalComponent::PoolManager::InstanceOrNull()) pools->ReturnToPool(v->oldController.get());
      v->oldController.Reset();
      if (auto* events = GlobalComponent::Qwest::GameEventManager::InstanceOrNull()) events->Event().GetOutVehicleEvent(v);
    });
    controller.Reset();
  }
  if (VehicleStatus* status = GetVehicleStatus()) {
    status->RemoveCameraIgnoreCollision();
    status->Faction_ = Faction::NoneFaction;
  }
}

bool DrivableVehicle::AddObstacle() {
  // One obstacle at a time; false tells the caller that nothing was added.
  if (obstacle) return false;
  auto* o = gameObject()->AddComponent<eng::NavMeshObstacle>();
  // Without a box the obstacle keeps its default size and centre.
  if (eng::BoxCollider* box = boxSource.get()) {
    o->Size = box->size();
    o->Center = box->center();
  }
  o->Carving = true;
  // Carves the navigation mesh while the vehicle moves as well, not only once it has come to rest.
  o->CarveOnlyStationary = false;
  obstacle = o;
  return true;
}

void DrivableVehicle::RemoveObstacle() {
  if (eng::NavMeshObstacle* o = obstacle.get()) eng::Destroy(o);
  obstacle.Reset();
}

std::vector<eng::WheelCollider*> DrivableVehicle::WheelColliders() const {
  return gameObject()->GetComponentsInChildren<eng::WheelCollider>(true);
}

void DrivableVehicle::StopVehicle() {
  // Only brakes the wheels; the body keeps whatever velocity it has.
  for (eng::WheelCollider* w : WheelColliders()) w->SetBrakeTorque(BrakeTorqueOnStart);
}

eng::Transform* DrivableVehicle::EnterPoint(size_t index) {
  auto& points = VehiclePoints.EnterFromPositions;
  // Never answers null: a missing point falls back to point 0, then to the vehicle's own
  // transform. Index 1 in a list of one gives point 0.
  if (index < points.size() && points[index]) return points[index].get();
  // One flag serves every index, so only the first missing point is reported.
  if (!missingPointLogged) {
    missingPointLogged = true;
    eng::Log::Warning(gameObject()->name() + ": no enter point " + std::to_string(index) + ", point 0 is used");
  }
  if (!points.empty() && points[0]) return points[0].get();
  return transform();
}

// Point 1 is the left exit here; the motorcycle overrides this with the two swapped.
eng::Vector3 DrivableVehicle::GetExitPosition(bool toLeft) { return EnterPoint(toLeft ? 1 : 0)->position(); }

// A ray on the mask that hits something other than this vehicle: the rays start inside its own body box.
bool DrivableVehicle::BlockedAlong(const eng::Vector3& origin, const eng::Vector3& direction, float distance,
                                   eng::LayerMask mask) const {
  // All hits are examined, not just the nearest, since the vehicle's own colliders could be hit
  // first and hide an obstacle behind them.
  for (const eng::RaycastHit& hit : eng::Physics::RaycastAll(origin, direction, distance, mask))
    if (hit.collider && !hit.collider->transform()->IsChildOf(transform())) return true;
  return false;
}

bool DrivableVehicle::IsDoorBlockedOffset(eng::LayerMask blockedLayerMask, eng::Transform* driver,
                                          eng::Vector3& offset, bool horizontalCheckOnly) {
  float maxHeight = VehicleSpecificPrefab ? VehicleSpecificPrefab->MaxHeight : 2.0f;
  eng::Transform* t = transform();
  // Rays start at half the vehicle's height: 1 unit up when the height falls back to 2.
  eng::Vector3 origin = t->position() + t->up() * (maxHeight * 0.5f);
  eng::Vector3 right = t->right();
  bool leftHit = BlockedAlong(origin, -right, ExitLeftMinDistance, blockedLayerMask);
  bool downHit = false;
  if (!horizontalCheckOnly) {
    // The player's capsule: the current player's, else the one the driver carries.
    eng::CapsuleCollider* capsule = nullptr;
    if (auto* interactions = Character::PlayerInteractionsManager::Instance())
      if (auto* player = interactions->Player()) capsule = player->GetComponent<eng::CapsuleCollider>();
    if (!capsule && driver) capsule = driver->GetComponent<eng::CapsuleCollider>();
    if (capsule) {
      eng::Transform* ct = capsule->transform();
      // The top of the capsule in world space. With centre (0, 0.9, 0) and height 1.8 on an
      // upright player it lies 1.8 above his origin, and the ray then runs down the whole capsule
      // to look for something in the space he fills.
      eng::Vector3 top = ct->position() + ct->rotation() * capsule->center() + ct->up() * (capsule->height() * 0.5f);
      downHit = BlockedAlong(top, -ct->up(), capsule->height(), blockedLayerMask);
    }
  }
  // The left side is the first choice and the only case that answers false. offset is set on every
  // path, so the caller can use it whatever the answer.
  if (!leftHit && !downHit) {
    offset = -right * ExitLeftMinDistance;
    return false;
  }
  // Right is tried next, then up. With the left blocked, the right clear and ExitRightMinDistance
  // 2, the offset is 2 units to the right; with both blocked it goes up by ExitUpMinDistance.
  if (BlockedAlong(origin, right, ExitRightMinDistance, blockedLayerMask))
    offset = eng::Vector3::up() * ExitUpMinDistance;
  else
    offset = right * ExitRightMinDistance;
  return true;
}

void DrivableVehicle::SetPlayerStats(bool) {
  auto* interactions = Character::PlayerInteractionsManager::Instance();
  Player* player = interactions ? interactions->Player() : nullptr;
  // Without a player both multipliers keep their last values.
  if (!player) return;
  // The stat is a share added to 1: 0.2 makes the multiplier 1.2.
  playerAccelerationStatMultiplyer = 1 + player->stats.GetPlayerStat(Character::Stats::StatsList::CarAcceleration);
  playerMaxSpeedStatMultiplyer = 1 + player->stats.GetPlayerStat(Character::Stats::StatsList::DrivingMaxSpeed);
}

float DrivableVehicle::Speed() {
  eng::Rigidbody* body = MainRigidbody();
  if (!body) return 0;
  // Velocity along the nose, turned from metres a second into km/h: 10 forward gives 36, 10
  // backward gives -36, and a pure sideways slide gives 0.
  return eng::Vector3::Dot(body->velocity(), body->rotation() * eng::Vector3::forward()) * 3.6f;
}

void DrivableVehicle::ChangeSubstrate(bool isSubstrate) {
  // Needs both objects, so that one is always on when the other is off; with either missing,
  // neither is touched.
  if (!Wheels || !VehicleSubstrateColider) return;
  Wheels->SetActive(!isSubstrate);
  VehicleSubstrateColider->SetActive(isSubstrate);
}

void DrivableVehicle::ApplyCenterOfMass(eng::Transform* newCenterOfMass) {
  eng::Rigidbody* body = MainRigidbody();
  if (!body) return;
  if (newCenterOfMass) {
    eng::Vector3 scale = transform()->localScale();
    eng::Vector3 local = newCenterOfMass->localPosition();
    // The point's local position is scaled by hand, which fits a point placed directly under the
    // vehicle. At scale 2, (0, -0.5, 0) becomes (0, -1, 0).
    body->SetCenterOfMass({local.x * scale.x, local.y * scale.y, local.z * scale.z});
  }
  // A box's inertia from the status collider's unrotated bounds.
  VehicleStatus* status = GetVehicleStatus();
  eng::Collider* box = status ? status->GetComponent<eng::Collider>() : nullptr;
  if (!box) return;
  eng::Transform* t = transform();
  eng::Quaternion rotation = t->rotation();
  // Bounds are aligned to the world axes, so a turned vehicle would measure too big: a 2 by 4 box
  // yawed by 45 degrees reads about 4.24 by 4.24. The rotation is straightened for the measurement
  // and must be put back at the end.
  t->SetRotation(eng::Quaternion::identity());
  eng::Vector3 size = box->bounds().size();
  float k = body->mass() * MagicConstant;
  // Each axis uses the two sides across it. A size of (2, 1, 4) gives 17k, 20k and 5k for x, y and
  // z.
  body->SetInertiaTensor({k * (size.y * size.y + size.z * size.z), k * (size.x * size.x + size.z * size.z),
                          k * (size.x * size.x + size.y * size.y)});
  // Any spin is lost, so calling this on a turning vehicle stops its rotation.
  body->SetAngularVelocity(eng::Vector3::zero());
  t->SetRotation(rotation);
}

std::shared_ptr<eng::Material> DrivableVehicle::GetBodyMaterial() const {
  // The index can be -1 or fall outside the list; callers get null and must handle it.
  if (bodyMaterialIndex < 0 || bodyMaterialIndex >= static_cast<int>(BodyMaterials.size())) return nullptr;
  return BodyMaterials[static_cast<size_t>(bodyMaterialIndex)];
}

namespace {

// The last material slot whose name holds "#colored" (any case) takes the paint.
void Repaint(const std::vector<eng::Ref<eng::Renderer>>& renderers, const std::shared_ptr<eng::Material>& paint) {
  for (const auto& ref : renderers) {
    eng::Renderer* r = ref.get();
    if (!r) continue;
    auto& slots = r->sharedMaterials;
    // Counts down with the test before the step, so the unsigned index never wraps: 3 slots visit
    // 2, 1, 0, and no slots visit nothing.
    for (size_t i = slots.size(); i-- > 0;) {
      // An empty slot gets an empty name and so never matches.
      std::string name = slots[i] ? slots[i]->name : std::string();
      std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
      if (name.find("#colored") == std::string::npos) continue;
      // The slot now carries the paint's own name, so a later repaint finds it again only if that
      // name holds the mark too.
      slots[i] = paint;
      break;
    }
  }
}

}  // namespace

void DrivableVehicle::ChangeBodyColor(const std::vector<eng::Ref<eng::Renderer>>& renderers) {
  // Vehicles without Tuning keep the materials they came with.
  if (!Tuning) return;
  std::shared_ptr<eng::Material> m = GetBodyMaterial();
  if (!m) {
    // An index outside the list (or no list): the paint stays as it is.
    if (!repaintLogged) {
      repaintLogged = true;
      eng::Log::Warning(gameObject()->name() + ": body material " + std::to_string(bodyMaterialIndex) + " of " +
                        std::to_string(BodyMaterials.size()) + ", no repaint");
    }
    return;
  }
  if (DebugLog) eng::Log::Info("bodyMaterialIndex = " + std::to_string(bodyMaterialIndex));
  Repaint(renderers, m);
}

void DrivableVehicle::CopyBodyColor(const std::vector<eng::Ref<eng::Renderer>>& renderers) {
  // Paints with currentMaterialIndex, not the index Init draws, and does nothing, without a
  // message, when it is out of range.
  if (!Tuning || currentMaterialIndex < 0 || currentMaterialIndex >= static_cast<int>(BodyMaterials.size())) return;
  Repaint(renderers, BodyMaterials[static_cast<size_t>(currentMaterialIndex)]);
}

// ---------------------------------------------------------------- collisions

void DrivableVehicle::OnCollisionEnter(const eng::Collision& collision) {
  // Comes before the speed test, so touches too light to do damage can still be heard.
  Effects(collision);
  if (collision.contacts.empty()) return;
  const eng::ContactPoint& first = collision.contacts.front();
  // Only the part of the speed along the contact normal counts. A relative velocity of (3, 0, 4)
  // against the normal (0, 0, 1) gives 4, so scraping along a wall scores far less than hitting it
  // head-on.
  const float a = eng::Vector3::Dot(collision.relativeVelocity, first.normal);
  if (std::fabs(a) < SpeedForImpact) return;
  eng::GameObject* other = collision.collider ? collision.collider->gameObject() : collision.gameObject;
  if (!other) return;
  const int layer = other->layer();
  using Character::CharacterController::DamageType;
  if (layer == bigDynamicLayerNumber) {
    // The collider may sit above or below the status in the other vehicle's tree, so both
    // directions are searched.
    auto* rammed = other->GetComponentInChildren<VehicleStatus>();
    if (!rammed) rammed = other->GetComponentInParent<VehicleStatus>();
    if (rammed)
      rammed->OnHit(DamageType::Collision, CurrentDriver.get(), a * DamagePerSpeed, first.point,
                    (first.point - transform()->position()).normalized(), 0);
  }
  // Fixed scenery and terrain harm this vehicle; ramming another vehicle does not go through this
  // branch.
  if (DamagingFromCollision &&
      (layer == complexStaticObjectLayerNumber || layer == staticObjectLayerNumber || layer == terrainLayerNumber)) {
    if (VehicleStatus* status = GetVehicleStatus())
      status->OnHit(DamageType::Collision, CurrentDriver.get(), a * DamagePerSpeed, first.point, first.normal.normalized(), 0);
  }
  // Reached only by impacts that passed the speed test and have a contact, so overrides see no
  // light touches.
  OnCollisionSpecific(collision);
}

void DrivableVehicle::PlayHitSound(const eng::Vector3& at, GlobalComponent::TypeOfSound type) {
  if (DebugLog) {
    using GlobalComponent::TypeOfSound;
    const char* name = type == TypeOfSound::CarHit         ? "CarHit"
                       : type == TypeOfSound::CarHitHuman  ? "CarHitHuman"
                       : type == TypeOfSound::CarHitCar    ? "CarHitCar"
                       : type == TypeOfSound::StrongCarHit ? "StrongCarHit"
                                                           : "?";
    eng::Log::Info(gameObject()->name() + " hit sound " + name);
  }
  if (auto* sounds = GlobalComponent::PointSoundManager::Instance()) sounds->PlaySoundAtPoint(at, type);
}

void DrivableVehicle::Effects(const eng::Collision& collision) {
  using GlobalComponent::TypeOfSound;
  eng::GameObject* other = collision.collider ? collision.collider->gameObject() : collision.gameObject;
  // Ground contact is silent, or every landing and bump would play a crash.
  if (collision.contacts.empty() || !other || other->layer() == terrainLayerNumber) return;
  const eng::ContactPoint& first = collision.contacts.front();
  const float v = std::fabs(eng::Vector3::Dot(collision.relativeVelocity, first.normal));
  const eng::Vector3 p = first.point;
  const int layer = other->layer();
  // The two choices differ only below the strong-hit speed; from that speed up both are
  // StrongCarHit.
  const TypeOfSound hard = v < relativeSpeedForStrongHit ? TypeOfSound::CarHit : TypeOfSound::StrongCarHit;
  const TypeOfSound crash = v < relativeSpeedForStrongHit ? TypeOfSound::CarHitCar : TypeOfSound::StrongCarHit;
  auto particles = [&] {
    // Particles come from the controller, so a vehicle nobody drives makes only the sound.
    if (VehicleController* c = controller.get()) c->Particles(collision);
  };
  if (layer == chatacterLayerNumber) {
    if (v <= relativeSpeedForHitCharacter) return;
    // Only the object tagged Player can sound like metal, and only while the player is a
    // transformer; other characters get the human sound.
    bool robot = false;
    if (other->CompareTag("Player"))
      if (auto* players = Character::CharacterController::PlayerManager::Instance())
        if (Player* pl = players->Player.get()) robot = pl->IsTransformer;
    PlayHitSound(p, robot ? TypeOfSound::CarHitCar : TypeOfSound::CarHitHuman);
  } else if (layer == staticObjectLayerNumber || layer == complexStaticObjectLayerNumber) {
    PlayHitSound(p, hard);
    // The Default layer has no minimum speed here, while a BigDynamic contact at or below its
    // threshold makes no effect at all.
    particles();
  } else if ((layer == bigDynamicLayerNumber && v > relativeSpeedForHitBigDynamicApplied) || layer == defaultLayerNumber) {
    PlayHitSound(p, crash);
    particles();
  } else if (layer == smallDynamicLayerNumber && v > relativeSpeedForHitSmallDynamicApplied) {
    if (eng::Rigidbody* body = collision.rigidbody) {
      // Small loose objects share one timer, so a pile of them gives one sound per half second and
      // not a burst. Bodies of mass 5 or more stay silent, and lighter ones make no particles.
      if (body->mass() < 5 && hitTimer < 0) {
        hitTimer = 1;
        PlayHitSound(p, TypeOfSound::CarHitHuman);
      }
    } else if (hitTimer <= 0) {
      hitTimer = 1;
      PlayHitSound(p, hard);
      particles();
    }
  }
}

void DrivableVehicle::SetDummyDriver(Vehicle::DummyDriver* driver) {
  // Null is ignored and does not remove the present driver; ResetDriver does that.
  if (!driver) return;
  DummyDriver_ = driver;
  CurrentDriver = driver->DriverStatus_.get();
  eng::Ref<DrivableVehicle> self(this);
  if (auto* pools = GlobalComponent::PoolManager::InstanceOrNull())
    pools->AddBeforeReturnEvent(driver, [self](eng::GameObject*) {
      DrivableVehicle* v = self.get();
      if (!v) return;
      v->DummyDriver_.Reset();
      auto* interactions = Character::PlayerInteractionsManager::Instance();
      // When this is the vehicle the player used last, the driver and faction are left alone, so a
      // dummy going back to the pool late does not wipe them.
      if (!interactions || interactions->LastDrivableVehicle.get() != v) v->ResetDriver();
    });
}

void DrivableVehicle::ResetDriver() {
  // The driver and the faction are cleared together, so an empty vehicle takes no side.
  CurrentDriver.Reset();
  if (VehicleStatus* status = GetVehicleStatus()) status->Faction_ = Faction::NoneFaction;
}

}  // namespace Game::Vehicle
