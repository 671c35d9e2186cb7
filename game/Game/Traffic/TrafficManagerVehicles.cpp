// The traffic manager's vehicle side: seated drivers, lane drivers, autopilots and the police spawner.
#include <algorithm>
#include <cstdio>
#include <string>

#include "Game/Character/CharacterController/FactionsManager.h"
#include "Game/Character/PlayerInteractionsManager.h"
#include "Game/Enemy/DriverStatus.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "Game/Race/Racer.h"
#include "Game/Traffic/TrafficDriver.h"
#include "Game/Traffic/TrafficManager.h"
#include "Game/Vehicle/Autopilot.h"
#include "Game/Vehicle/DrivableVehicle.h"
#include "Game/Vehicle/DummyDriver.h"
#include "Game/Vehicle/VehicleStatus.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"
#include "eng/nav/NavMesh.h"
#include "eng/physics/Physics.h"
#include "eng/physics/Rigidbody.h"
#include "eng/render/Camera.h"

namespace Game::Traffic {

using Character::CharacterController::Faction;
using Character::CharacterController::FactionsManager;
using GlobalComponent::PoolManager;
using Vehicle::Autopilot;
using Vehicle::DrivableVehicle;
using Vehicle::DummyDriver;

namespace {

constexpr int CarAgentType = 1;

// The vehicle's own transform stands in when no TrafficDriverPosition is set, so callers always
// get a usable place.
eng::Transform* DriverPoint(DrivableVehicle& v) {
  return v.VehiclePoints.TrafficDriverPosition ? v.VehiclePoints.TrafficDriverPosition.get() : v.transform();
}

// Returns the child with the vehicle when it is still below it.
void ReturnWithVehicle(PoolManager& pools, DrivableVehicle& vehicle, eng::GameObject& child) {
  // Both objects are held as Refs and tested again when the callback runs, because either may be
  // gone by then; the pool manager is looked up afresh for the same reason.
  eng::Ref<eng::GameObject> childRef(&child);
  eng::Ref<DrivableVehicle> carRef(&vehicle);
  pools.AddBeforeReturnEvent(&vehicle, [childRef, carRef](eng::GameObject*) {
    eng::GameObject* c = childRef.get();
    DrivableVehicle* car = carRef.get();
    auto* p = PoolManager::InstanceOrNull();
    // A child already returned fails IsInUse, and one that has been moved out from under the car
    // fails IsChildOf. Either way it is left alone, so a driver who got out stays in play when the
    // car goes back.
    if (c && car && p && p->IsInUse(c) && c->transform()->IsChildOf(car->transform())) p->ReturnToPool(c);
  });
}

}  // namespace

void TrafficManager::TakeCopVehicleSlot() {
  ++currentCopsVehicleCount;
  eng::Log::Info("Police cars in play: " + std::to_string(currentCopsVehicleCount));
}

// Nothing stops the count at zero, so each call must match one earlier TakeCopVehicleSlot.
void TrafficManager::FreeCopVehicleSlot() {
  --currentCopsVehicleCount;
  eng::Log::Info("Police cars in play: " + std::to_string(currentCopsVehicleCount));
}

DummyDriver* TrafficManager::AddDummyDriver(DrivableVehicle* vehicle, eng::GameObject* driverPrefab) {
  auto* pools = PoolManager::InstanceOrNull();
  if (!vehicle || !driverPrefab || !pools) return nullptr;
  eng::Transform* at = vehicle->transform();
  eng::GameObject* go = pools->GetFromPool(driverPrefab, at->position(), at->rotation());
  auto* driver = go ? go->GetComponent<DummyDriver>() : nullptr;
  // This covers both a pool that gave nothing and a template lacking the component; only in the
  // second case is there an object to hand back.
  if (!driver) {
    eng::Log::Error("TrafficManager: driver template " + driverPrefab->name() + " has no DummyDriver");
    if (go) pools->ReturnToPool(go);
    return nullptr;
  }
  eng::Ref<DummyDriver> ref(driver);
  pools->AddBeforeReturnEvent(driver, [ref](eng::GameObject*) {
    if (DummyDriver* d = ref.get()) d->DeInitDriver();
  });
  // Parenting has to happen by the time the car returns, since ReturnWithVehicle's callback only
  // takes back objects still below the vehicle.
  go->transform()->SetParent(vehicle->transform(), true);
  ReturnWithVehicle(*pools, *vehicle, *go);
  driver->InitDriver(vehicle);
  // The car takes over its driver's faction, so whoever is seated decides which side the vehicle's
  // status belongs to.
  if (Vehicle::VehicleStatus* status = vehicle->GetVehicleStatus())
    if (driver->DriverStatus_) status->Faction_ = driver->DriverStatus_->Faction_;
  return driver;
}

void TrafficManager::AddTrafficDriverForVehicle(DrivableVehicle* vehicle) {
  auto* pools = PoolManager::InstanceOrNull();
  if (!vehicle || !pools || !TrafficDriverPrefab) return;
  eng::Transform* at = DriverPoint(*vehicle);
  eng::GameObject* go = pools->GetFromPool(TrafficDriverPrefab.get(), at->position(), at->rotation());
  auto* driver = go ? go->GetComponent<TrafficDriver>() : nullptr;
  if (!driver) return;
  go->transform()->SetParent(vehicle->transform(), true);
  eng::Ref<TrafficDriver> ref(driver);
  pools->AddBeforeReturnEvent(driver, [ref](eng::GameObject*) {
    if (TrafficDriver* d = ref.get()) d->DeInit();
  });
  ReturnWithVehicle(*pools, *vehicle, *go);
  driver->InitVehicle(vehicle);
}

// Shared by racers and police cars: it places, parents and registers the autopilot but starts no
// driving. The caller must follow up with InitRace or InitChase on the result, which is null when
// there is no pool, template or Autopilot component.
Autopilot* TrafficManager::AttachAutopilot(DrivableVehicle& vehicle, eng::GameObject* autopilotPrefab, bool cop) {
  auto* pools = PoolManager::InstanceOrNull();
  if (!pools || !autopilotPrefab) return nullptr;
  eng::Transform* at = DriverPoint(vehicle);
  eng::GameObject* go = pools->GetFromPool(autopilotPrefab, at->position(), at->rotation());
  auto* autopilot = go ? go->GetComponent<Autopilot>() : nullptr;
  if (!autopilot) {
    eng::Log::Error("TrafficManager: autopilot template " + autopilotPrefab->name() + " has no Autopilot");
    if (go) pools->ReturnToPool(go);
    return nullptr;
  }
  go->transform()->SetParent(vehicle.transform(), true);
  eng::Ref<Autopilot> ref(autopilot);
  eng::Ref<TrafficManager> self(this);
  // The kind is settled once here and captured by value, so the callback needs no second cast.
  bool transformer = dynamic_cast<Vehicle::TransformerAutopilot*>(autopilot) != nullptr;
  pools->AddBeforeReturnEvent(autopilot, [ref, self, cop, transformer](eng::GameObject*) {
    Autopilot* a = ref.get();
    TrafficManager* m = self.get();
    if (!a) return;
    if (m && transformer) m->FreeTransformerVehicleSlot();
    // With neither flag set the slot is freed here. With only DriverExit set, the count stays and
    // ChangeDropedCopKillEvent takes over; with DriverWasKilled set, nothing is done here. Freeing
    // in those cases too would count the same car out twice.
    if (m && cop && !transformer) {
      // Each police car leaves the count once: here unless its driver's drop settles it.
      if (!a->DriverExit && !a->DriverWasKilled) m->FreeCopVehicleSlot();
      if (a->DriverExit && !a->DriverWasKilled) a->ChangeDropedCopKillEvent();
    }
    // DeInit comes last, after DriverExit and DriverWasKilled have been read.
    a->DeInit();
  });
  ReturnWithVehicle(*pools, vehicle, *go);
  return autopilot;
}

Autopilot* TrafficManager::AddAutopilotForRacer(std::shared_ptr<Race::Racer> racer,
                                                std::vector<eng::Ref<eng::Transform>> waypoints, int rounds) {
  DrivableVehicle* vehicle = racer ? racer->GetDrivableVehicle() : nullptr;
  if (!vehicle) return nullptr;
  Autopilot* autopilot = AttachAutopilot(*vehicle, RacerAutopilotPrefab.get(), false);
  // The racer is moved only here, after its vehicle has been fetched and the autopilot attached.
  if (autopilot) autopilot->InitRace(std::move(waypoints), std::move(racer), rounds);
  return autopilot;
}

DrivableVehicle* TrafficManager::SpawnCopVehicle(const eng::Vector3& at, const eng::Quaternion& rotation) {
  auto* pools = PoolManager::InstanceOrNull();
  if (!pools || !CopVehiclePrefab) return nullptr;
  eng::GameObject* go = pools->GetFromPool(CopVehiclePrefab.get(), at, rotation);
  auto* vehicle = go ? go->GetComponent<DrivableVehicle>() : nullptr;
  if (!vehicle) {
    if (go) pools->ReturnToPool(go);
    return nullptr;
  }
  // The results are not required for the spawn: a car without its driver or autopilot is still
  // returned and listed in spawnedVehicles.
  AddDummyDriver(vehicle, CopDriverPrefab.get());
  Autopilot* autopilot = AttachAutopilot(*vehicle, CopAutopilotPrefab.get(), true);
  spawnedVehicles.emplace_back(vehicle);
  eng::Ref<TrafficManager> self(this);
  eng::Ref<DrivableVehicle> carRef(vehicle);
  // A returned car goes back to the pool rather than being destroyed, so its Ref would not empty
  // by itself and the entry must be erased. Entries whose Ref is already empty are swept out on
  // the way.
  pools->AddBeforeReturnEvent(vehicle, [self, carRef](eng::GameObject*) {
    if (TrafficManager* m = self.get())
      std::erase_if(m->spawnedVehicles, [&](const eng::Ref<DrivableVehicle>& r) { return !r || r.get() == carRef.get(); });
  });
  // Only a car with an autopilot is counted, because the slot is given back through the
  // autopilot's callbacks. Counting one without it would hold the slot for good.
  if (autopilot) {
    TakeCopVehicleSlot();
    autopilot->InitChase(vehicle->MainRigidbody());
  }
  // Set here rather than in CheckCopsSpawn, so a direct call to SpawnCopVehicle starts the
  // cooldown as well.
  lastCopSpawnTime = eng::Time::time();
  char where[64];
  std::snprintf(where, sizeof where, " at (%.0f, %.0f)", at.x, at.z);
  eng::Log::Info(std::string("Police: a car joins the chase") + where);
  return vehicle;
}

int TrafficManager::CopVehiclesAllowed() const {
  auto* factions = FactionsManager::InstanceOrNull();
  if (!factions) return 0;
  float police = factions->GetPlayerRelationsValue(Faction::Police);
  // A relation of -1.5 allows no car. From -2 downwards the stars count: three stars with
  // CopsVehiclesPerStar at 2 allow six.
  if (police > -2) return 0;
  return CopsVehiclesPerStar * FactionsManager::StarsOf(police);
}

bool TrafficManager::CopSpawnPoint(eng::Vector3& at, eng::Quaternion& rotation) const {
  auto* interactions = Character::PlayerInteractionsManager::Instance();
  if (!interactions || !interactions->Player()) return false;
  eng::Vector3 player = interactions->GetPlayerPosition();
  eng::Vector3 back = eng::Vector3::back();
  if (eng::Camera* camera = eng::Camera::main()) back = -camera->transform()->forward();
  // Only the heading matters, so the tilt is dropped. A camera looking straight down leaves almost
  // no horizontal part to normalize, and the world's back direction is used instead.
  back.y = 0;
  back = back.sqrMagnitude() > 1e-6f ? back.normalized() : eng::Vector3::back();
  // Behind the camera first, then to the sides and ahead: the first of them that finds the car mesh near it
  // (behind may be the harbour).
  const eng::Vector3 side(-back.z, 0, back.x);
  // Fallback when none of the four directions finds the mesh: the spot straight behind, at the
  // player's height.
  at = player + back * CopSpawnDistance;
  for (const eng::Vector3& dir : {back, side, -side, -back}) {
    eng::NavMeshHit hit;
    // The search radius is half the distance, so at 60 metres a hit lies up to 30 metres from the
    // probe and the car cannot land right beside the player.
    if (eng::NavMesh::SamplePosition(player + dir * CopSpawnDistance, hit, CopSpawnDistance / 2, eng::nav::NavWorld::AllAreas,
                                     CarAgentType)) {
      at = hit.position;
      break;
    }
  }
  // The lift applies to a mesh hit and to the fallback alike.
  at.y += 1;
  eng::Vector3 look = player - at;
  look.y = 0;
  // The car faces the player with the height difference removed, so it starts level.
  rotation = eng::Quaternion::LookRotation(look.sqrMagnitude() > 1e-6f ? look : -back);
  return true;
}

bool TrafficManager::CheckCopsSpawn() {
  if (!CopVehiclePrefab) return false;
  if (currentCopsVehicleCount >= CopVehiclesAllowed()) return false;
  // lastCopSpawnTime starts at -1000, so the first car does not wait for the cooldown.
  if (eng::Time::time() - lastCopSpawnTime < CopSpawnCooldown) return false;
  eng::Vector3 at;
  eng::Quaternion rotation;
  if (!CopSpawnPoint(at, rotation)) return false;
  return SpawnCopVehicle(at, rotation) != nullptr;
}

std::vector<DrivableVehicle*> TrafficManager::SpawnedVehicles() const {
  std::vector<DrivableVehicle*> out;
  // Emptied Refs are skipped, so callers get no null pointers.
  for (auto& r : spawnedVehicles)
    if (r) out.push_back(r.get());
  return out;
}

}  // namespace Game::Traffic
