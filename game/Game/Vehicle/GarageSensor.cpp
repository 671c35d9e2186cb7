/*
 * Decides when a vehicle may be put on the garage place and does so through the respawner, waiting
 * if the place is taken. Trigger callbacks keep two records: the list of vehicle sources inside
 * and a flag for other objects standing there. SpawnNewVehicle consults both through
 * CheckSpawnAvaible, which also sends abandoned vehicles to the pool. A refused spawn leaves
 * newVehicle set, and SlowUpdate tries again until it succeeds or the sensor is disabled.
 */
#include "Game/Vehicle/GarageSensor.h"

#include <algorithm>

#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/CharacterController/PlayerManager.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "Game/Traffic/ObjectRespawner.h"
#include "Game/Vehicle/DrivableVehicle.h"
#include "Game/Vehicle/VehicleSource.h"
#include "eng/core/Fields.h"
#include "eng/core/Log.h"
#include "eng/core/Transform.h"
#include "eng/physics/Collider.h"

namespace Game::Vehicle {

namespace {

eng::Transform* PlayerTransform() {
  auto* players = Character::CharacterController::PlayerManager::Instance();
  auto* player = players ? players->Player.get() : nullptr;
  return player ? player->transform() : nullptr;
}

bool CarriesPlayer(const eng::Transform* root) {
  const eng::Transform* p = PlayerTransform();
  return root && p && p->IsChildOf(root);
}

}  // namespace

void GarageSensor::Reflect(eng::TypeBuilder<GarageSensor>& t) { t.Field("GarageRespawner", &GarageSensor::GarageRespawner); }

void GarageSensor::Awake() {
  Singleton::Register(this);
  slowUpdateProc.emplace([this] { SlowUpdate(); }, SlowUpdateTime);
}

void GarageSensor::OnDestroy() { Singleton::Unregister(this); }

void GarageSensor::OnEnable() {
  // A disable drops the request flag but not newVehicle, so a vehicle still waiting gets a fresh
  // attempt here.
  if (newVehicle) SpawnNewVehicle(newVehicle.get());
}

void GarageSensor::OnDisable() { spawnRequest = false; }

void GarageSensor::FixedUpdate() { slowUpdateProc->ProceedOnFixedUpdate(); }

void GarageSensor::SlowUpdate() {
  // The retry replaces the point's vehicle without an instant return: the place was found free.
  if (spawnRequest && newVehicle) SpawnNewVehicle(newVehicle.get());
  // Cleared only after the retry, which has to see what OnTriggerStay reported since the last
  // tick; clearing first would make the place look free of other objects every time.
  garageOccupied = false;
}

void GarageSensor::SpawnNewVehicle(eng::GameObject* vehicleTemplate) {
  newVehicle = vehicleTemplate;
  Traffic::ControlableObjectRespawner* point = GarageRespawner.get();
  if (!point) return;
  if (CheckSpawnAvaible()) {
    // The last argument is true on a first attempt and false on a retry, so it must be read before
    // spawnRequest is cleared below.
    point->SetNewObject(newVehicle.get(), -1, !spawnRequest);
    eng::Log::Info("Garage: " + newVehicle->name() + " put in the parking place");
    newVehicle.Reset();
    spawnRequest = false;
  } else {
    point->ObjectPrefab = newVehicle;
    // While the sensor is inactive no retry is booked; OnEnable picks the waiting vehicle up
    // instead.
    if (isActiveAndEnabled()) spawnRequest = true;
  }
}

bool GarageSensor::CheckSpawnAvaible() {
  eng::GameObject* c = GarageRespawner ? GarageRespawner->GetControlledObject() : nullptr;
  if (c && CarriesPlayer(c->transform())) return false;
  if (c) {
    auto* vehicle = c->GetComponent<DrivableVehicle>();
    VehicleSource* source = vehicle ? vehicle->GetVehicleSource() : nullptr;
    const bool parked = std::any_of(enteredVehicles.begin(), enteredVehicles.end(),
                                    [&](const eng::Ref<VehicleSource>& v) { return v.get() == source; });
    // The respawner's vehicle exists but its source is not inside, so it is out somewhere and no
    // second one is put down.
    if (!parked) return false;
  }
  // Tested before the clearing loop, so a place blocked by something else costs no parked vehicle.
  if (garageOccupied) return false;
  auto* pool = GlobalComponent::PoolManager::InstanceOrNull();
  std::vector<eng::Ref<VehicleSource>> toRemove;
  for (const auto& entry : enteredVehicles) {
    VehicleSource* source = entry.get();
    DrivableVehicle* root = source ? source->RootVehicle() : nullptr;
    // The player's vehicle stays listed, which makes the final empty test fail: with two parked
    // and the player in one, the other can be pooled but the result is false.
    if (root && CarriesPlayer(root->transform())) continue;
    // A source destroyed meanwhile is gone as well.
    if (!source || !root || (pool && pool->ReturnToPool(root->gameObject()))) toRemove.push_back(entry);
  }
  std::erase_if(enteredVehicles, [&](const eng::Ref<VehicleSource>& v) {
    return std::find(toRemove.begin(), toRemove.end(), v) != toRemove.end();
  });
  return enteredVehicles.empty();
}

void GarageSensor::OnTriggerEnter(eng::Collider* other) {
  auto* source = other ? other->GetComponent<VehicleSource>() : nullptr;
  if (!source) return;
  if (std::none_of(enteredVehicles.begin(), enteredVehicles.end(),
                   [&](const eng::Ref<VehicleSource>& v) { return v.get() == source; }))
    enteredVehicles.emplace_back(source);
}

void GarageSensor::OnTriggerStay(eng::Collider* other) {
  // A vehicle counts through its source collider only: its body, wheels and sensors (and a player seated
  // in it) do not occupy the place.
  if (!other || other->GetComponent<VehicleSource>() || other->gameObject()->GetComponentInParent<DrivableVehicle>()) return;
  garageOccupied = true;
}

void GarageSensor::OnTriggerExit(eng::Collider* other) {
  auto* source = other ? other->GetComponent<VehicleSource>() : nullptr;
  if (!source) return;
  std::erase_if(enteredVehicles, [&](const eng::Ref<VehicleSource>& v) { return v.get() == source; });
}

}  // namespace Game::Vehicle
