/*
 * Turns trigger contacts into target changes on the smart fighter. An entering collider is
 * searched upwards for a hit entity and for a vehicle, and one contact may add more than one
 * target; a leaving collider takes back the hit entity found above it. Both handlers do nothing
 * until the fighter has been initialised.
 */
#include "Game/Enemy/NPCSensor.h"

#include "Game/Enemy/DriverStatus.h"
#include "Game/Enemy/SmartHumanoidController.h"
#include "Game/Managers/GameManager.h"
#include "Game/Vehicle/DrivableVehicle.h"
#include "Game/Vehicle/VehicleStatus.h"
#include "eng/core/Fields.h"
#include "eng/core/Log.h"
#include "eng/physics/Collider.h"

namespace Game::Enemy {

using Character::CharacterController::HitEntity;

void NPCSensor::Reflect(eng::TypeBuilder<NPCSensor>& t) {
  t.Field("DebugLog", &NPCSensor::DebugLog).Field("SmartNpcController", &NPCSensor::SmartNpcController);
}

SmartHumanoidController* NPCSensor::Fighter() const {
  SmartHumanoidController* fighter = SmartNpcController.get();
  // Null also while the fighter exists but is not initialised, so contacts in that time are
  // dropped rather than queued.
  return fighter && fighter->IsInited() ? fighter : nullptr;
}

void NPCSensor::OnTriggerEnter(eng::Collider* other) {
  SmartHumanoidController* fighter = Fighter();
  if (!fighter || !other) return;
  if (HitEntity* entity = other->GetComponentInParent<HitEntity>()) fighter->AddTarget(entity, false);
  Vehicle::DrivableVehicle* vehicle = other->GetComponentInParent<Vehicle::DrivableVehicle>();
  if (!vehicle) return;
  if (DriverStatus* driver = vehicle->CurrentDriver.get()) {
    // A driver who can be hit is the target himself; otherwise the vehicle's health entity stands
    // in for him.
    if (vehicle->DriverIsVulnerable()) fighter->AddTarget(driver, true);
    else fighter->AddTarget(vehicle->GetVehicleStatus(), false);
  }
  // Runs besides the driver's case, so a vehicle without a driver can become a target too.
  if (fighter->VehiclesAsTargets) {
    Vehicle::VehicleStatus* status = vehicle->GetVehicleStatus();
    if (!status && Managers::GameManager::ShowDebugs)
      eng::Log::Info("Vehicle '" + vehicle->gameObject()->name() + "' has no health entity to target");
    fighter->AddTarget(status, true);
  }
}

void NPCSensor::OnTriggerExit(eng::Collider* other) {
  SmartHumanoidController* fighter = Fighter();
  if (!fighter || !other) return;
  HitEntity* entity = other->GetComponentInParent<HitEntity>();
  if (!entity) return;
  fighter->RemoveTarget(entity, true);
  if (DebugLog && Managers::GameManager::ShowDebugs) eng::Log::Info("Left the sight: " + entity->gameObject()->name());
}

}  // namespace Game::Enemy
