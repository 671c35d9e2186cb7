#include "Game/Vehicle/DrivableVehicle.h"

#include <algorithm>
#include <cmath>

#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/PlayerInteractionsManager.h"
#include "Game/Enemy/DriverStatus.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "Game/GlobalComponent/Qwest/GameEventManager.h"
#include "Game/Vehicle/DummyDriver.h"
#include "Game/Vehicle/VehicleController.h"
#include "Game/Vehicle/VehicleSpecific.h"
#include "Game/Vehicle/VehicleStatus.h"
#include "eng/core/Fields.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/nav/NavMeshObstacle.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Physics.h"
#include "eng/physics/Rigidbody.h"
#include "eng/physics/WheelCollider.h"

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
  t.Field("VehicleSubstrateColider", &DrivableVehicle::VehicleSubstrateColider)
      .Field("Wheels", &DrivableVehicle::Wheels)
      .Field("VehicleControllerPrefab", &DrivableVehicle::VehicleControllerPrefab)
      .Field("VehicleSpecificPrefab", &DrivableVehicle::VehicleSpecificPrefab)
      .Field("SimpleModel", &DrivableVehicle::SimpleModel)
      .Field("Acceleration", &DrivableVehicle::Acceleration)
      .Field("MaxSpeed", &DrivableVehicle::MaxSpeed)
      .Field("VehiclePoints", &DrivableVehicle::VehiclePoints)
      .Field("ToSitPositionLerpTic", &DrivableVehicle::ToSitPositionLerpTic)
      .Field("DeepInWater", &DrivableVehicle::DeepInWater)
      .Field("DummyDriver", &DrivableVehicle::DummyDriver_)
      .Field("boxSource", &DrivableVehicle::boxSource)
      .Field("isTransformer", &DrivableVehicle::isTransformer)
      .Field("ExitRightMinDistance", &DrivableVehicle::ExitRightMinDistance)
      .Field("ExitLeftMinDistance", &DrivableVehicle::ExitLeftMinDistance)
      .Field("ExitUpMinDistance", &DrivableVehicle::ExitUpMinDistance);
}

void DrivableVehicle::Awake() {
  auto cache = [](int& number, const char* name) {
    if (number == 0) number = eng::LayerMask::NameToLayer(name);
  };
  cache(terrainLayerNumber, "Terrain");
  cache(chatacterLayerNumber, "Character");
  cache(staticObjectLayerNumber, "SimpleStaticObject");
  cache(smallDynamicLayerNumber, "SmallDynamic");
  cache(complexStaticObjectLayerNumber, "ComplexStaticObject");
  cache(bigDynamicLayerNumber, "BigDynamic");
  cache(defaultLayerNumber, "Default");
  AnimateGetInOut = true;
  if (!boxSource) boxSource = GetComponent<eng::BoxCollider>();
}

void DrivableVehicle::OnEnable() { StopVehicle(); }

void DrivableVehicle::FixedUpdate() { CheckLocationOnGround(); }

void DrivableVehicle::Init() {
  if (!VehicleControllerPrefab) eng::Log::Error(gameObject()->name() + " DrivableVehicle is missing VehicleControllerPrefab");
  if (VehicleStatus* status = GetVehicleStatus()) status->Initialization(true);
  ApplyCenterOfMass(VehiclePoints.CenterOfMass.get());
}

void DrivableVehicle::DeInit() {
  AnimateGetInOut = true;
  if (VehicleController* c = controller.get()) {
    if (auto* pools = GlobalComponent::PoolManager::InstanceOrNull()) pools->ReturnToPool(c);
    controller.Reset();
  }
  RemoveObstacle();
}

eng::Rigidbody* DrivableVehicle::MainRigidbody() {
  if (!mainRigidbody) mainRigidbody = GetComponent<eng::Rigidbody>();
  return mainRigidbody.get();
}

VehicleStatus* DrivableVehicle::GetVehicleStatus() {
  if (!vehStatus) vehStatus = GetComponentInChildren<VehicleStatus>(true);
  return vehStatus.get();
}

bool DrivableVehicle::DriverIsVulnerable() {
  VehicleStatus* status = GetVehicleStatus();
  return !status || !status->IsArmored;
}

bool DrivableVehicle::IsAbleToEnter() {
  eng::Rigidbody* body = MainRigidbody();
  float speed = body ? body->velocity().magnitude() : 0.0f;
  return speed < MaxSpeedToEnter && !isTransformer;
}

bool DrivableVehicle::PointOnTheLeft(const eng::Vector3& point) {
  // The body's transform: the game may have placed the body since the last physics step.
  eng::Rigidbody* body = MainRigidbody();
  eng::Transform* t = body ? body->transform() : transform();
  eng::Vector3 c = t->position();
  eng::Vector3 r = t->right();
  return eng::Vector3::Distance(c + r, point) < eng::Vector3::Distance(c - r, point);
}

void DrivableVehicle::Drive(Player* driver) {
  if (!VehicleControllerPrefab || controller) return;
  ChangeSubstrate(false);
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
  eng::Ref<eng::GameObject> simple = SimpleModel;
  pools.AddBeforeReturnEvent(c, [simple](eng::GameObject*) {
    if (eng::GameObject* s = simple.get()) s->SetActive(true);
  });
  c->transform()->SetParent(transform(), false);
  c->transform()->SetLocalPosition(eng::Vector3::zero());
  c->transform()->SetLocalRotation(eng::Quaternion::identity());
  c->Init(this);
  if (SimpleModel) SimpleModel->SetActive(false);
  if (auto* events = GlobalComponent::Qwest::GameEventManager::InstanceOrNull()) events->Event().GetIntoVehicleEvent(this);
  AnimateGetInOut = true;
}

void DrivableVehicle::GetOut() {
  CurrentDriver.Reset();
  if (VehicleController* c = controller.get()) {
    oldController = c;
    eng::Ref<DrivableVehicle> self(this);
    c->DeInit([self] {
      DrivableVehicle* v = self.get();
      if (!v) return;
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
  if (obstacle) return false;
  auto* o = gameObject()->AddComponent<eng::NavMeshObstacle>();
  if (eng::BoxCollider* box = boxSource.get()) {
    o->Size = box->size();
    o->Center = box->center();
  }
  o->Carving = true;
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
  for (eng::WheelCollider* w : WheelColliders()) w->SetBrakeTorque(BrakeTorqueOnStart);
}

eng::Transform* DrivableVehicle::EnterPoint(size_t index) {
  auto& points = VehiclePoints.EnterFromPositions;
  if (index < points.size() && points[index]) return points[index].get();
  if (!missingPointLogged) {
    missingPointLogged = true;
    eng::Log::Warning(gameObject()->name() + ": no enter point " + std::to_string(index) + ", point 0 is used");
  }
  if (!points.empty() && points[0]) return points[0].get();
  return transform();
}

eng::Vector3 DrivableVehicle::GetExitPosition(bool toLeft) { return EnterPoint(toLeft ? 1 : 0)->position(); }

bool DrivableVehicle::IsDoorBlockedOffset(eng::LayerMask blockedLayerMask, eng::Transform* driver,
                                          eng::Vector3& offset, bool horizontalCheckOnly) {
  float maxHeight = VehicleSpecificPrefab ? VehicleSpecificPrefab->MaxHeight : 2.0f;
  eng::Transform* t = transform();
  eng::Vector3 origin = t->position() + t->up() * (maxHeight * 0.5f);
  eng::Vector3 right = t->right();
  bool leftHit = eng::Physics::Raycast(origin, -right, ExitLeftMinDistance, blockedLayerMask);
  bool downHit = false;
  if (!horizontalCheckOnly) {
    // The player's capsule: the current player's, else the one the driver carries.
    eng::CapsuleCollider* capsule = nullptr;
    if (auto* interactions = Character::PlayerInteractionsManager::Instance())
      if (auto* player = interactions->Player()) capsule = player->GetComponent<eng::CapsuleCollider>();
    if (!capsule && driver) capsule = driver->GetComponent<eng::CapsuleCollider>();
    if (capsule) {
      eng::Transform* ct = capsule->transform();
      eng::Vector3 top = ct->position() + ct->rotation() * capsule->center() + ct->up() * (capsule->height() * 0.5f);
      downHit = eng::Physics::Raycast(top, -ct->up(), capsule->height(), blockedLayerMask);
    }
  }
  if (!leftHit && !downHit) {
    offset = -right * ExitLeftMinDistance;
    return false;
  }
  if (eng::Physics::Raycast(origin, right, ExitRightMinDistance, blockedLayerMask))
    offset = eng::Vector3::up() * ExitUpMinDistance;
  else
    offset = right * ExitRightMinDistance;
  return true;
}

void DrivableVehicle::SetPlayerStats(bool reset) {
  if (reset) {
    playerAccelerationStatMultiplyer = 1;
    playerMaxSpeedStatMultiplyer = 1;
  }
  auto* interactions = Character::PlayerInteractionsManager::Instance();
  Player* player = interactions ? interactions->Player() : nullptr;
  if (!player) return;
  playerAccelerationStatMultiplyer = 1 + player->stats.GetPlayerStat(Character::Stats::StatsList::CarAcceleration);
  playerMaxSpeedStatMultiplyer = 1 + player->stats.GetPlayerStat(Character::Stats::StatsList::DrivingMaxSpeed);
}

float DrivableVehicle::Speed() {
  eng::Rigidbody* body = MainRigidbody();
  if (!body) return 0;
  return eng::Vector3::Dot(body->velocity(), body->rotation() * eng::Vector3::forward()) * 3.6f;
}

void DrivableVehicle::ChangeSubstrate(bool isSubstrate) {
  if (!Wheels || !VehicleSubstrateColider) return;
  Wheels->SetActive(!isSubstrate);
  VehicleSubstrateColider->SetActive(isSubstrate);
}

void DrivableVehicle::ApplyCenterOfMass(eng::Transform* newCenterOfMass) {
  eng::Rigidbody* body = MainRigidbody();
  if (!body || !newCenterOfMass) return;
  eng::Vector3 scale = transform()->localScale();
  eng::Vector3 local = newCenterOfMass->localPosition();
  body->SetCenterOfMass({local.x * scale.x, local.y * scale.y, local.z * scale.z});
}

void DrivableVehicle::SetDummyDriver(Vehicle::DummyDriver* driver) {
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
      if (!interactions || interactions->LastDrivableVehicle.get() != v) v->ResetDriver();
    });
}

void DrivableVehicle::ResetDriver() {
  CurrentDriver.Reset();
  if (VehicleStatus* status = GetVehicleStatus()) status->Faction_ = Faction::NoneFaction;
}

}  // namespace Game::Vehicle
