/*
 * Finds a vehicle part's box collider and owning vehicle on first use and keeps both.
 */
#include "Game/Vehicle/VehicleSource.h"

#include "Game/Vehicle/DrivableVehicle.h"
#include "eng/core/Fields.h"
#include "eng/core/GameObject.h"
#include "eng/physics/Collider.h"

namespace Game::Vehicle {

void VehicleSource::Reflect(eng::TypeBuilder<VehicleSource>& t) {
  t.Field("sourceCollider", &VehicleSource::sourceCollider).Field("owner", &VehicleSource::owner);
}

eng::BoxCollider* VehicleSource::SourceCollider() {
  if (!sourceCollider) sourceCollider = GetComponent<eng::BoxCollider>();
  return sourceCollider.get();
}

DrivableVehicle* VehicleSource::RootVehicle() {
  if (!owner) owner = gameObject()->GetComponentInParent<DrivableVehicle>(true);
  return owner.get();
}

// Wins over the parent search, because RootVehicle searches only while owner is empty; setting
// nullptr makes the next call search again.
void VehicleSource::SetRootVehicle(DrivableVehicle* vehicle) { owner = vehicle; }

}  // namespace Game::Vehicle
