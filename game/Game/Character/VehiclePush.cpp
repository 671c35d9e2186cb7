/*
 * Finds the vehicle's kind by dynamic_cast and releases what would hold it in place. A null
 * vehicle fails both casts and gives None.
 */
#include "Game/Character/VehiclePush.h"

#include "Game/Vehicle/DrivableCar.h"
#include "Game/Vehicle/DrivableMotorcycle.h"
#include "Game/Vehicle/DummyDriver.h"
#include "eng/core/Transform.h"
#include "eng/physics/Rigidbody.h"
#include "eng/physics/WheelCollider.h"

namespace Game::Character {

PushedVehicleKind ReleaseVehicleForPush(Vehicle::DrivableVehicle* vehicle, CharacterController::HitEntity* disturber) {
  if (auto* car = dynamic_cast<Vehicle::DrivableCar*>(vehicle)) {
    for (eng::WheelCollider* wheel : car->wheels()) wheel->SetBrakeTorque(0);
    return PushedVehicleKind::Car;
  }
  if (auto* bike = dynamic_cast<Vehicle::DrivableMotorcycle*>(vehicle)) {
    // A bike without a rider keeps its constraints but still counts as Motorcycle, so the result
    // tells the kind, not whether anything was released.
    Vehicle::DummyDriver* driver = bike->DummyDriver_.get();
    if (driver && driver->HaveDriver()) {
      // The constraints are lifted only when a rider is there to be dropped.
      if (eng::Rigidbody* body = bike->MainRigidbody()) body->SetConstraints(eng::kConstraintsNone);
      driver->DropRagdoll(disturber, bike->transform()->up(), false, false, 0);
    }
    return PushedVehicleKind::Motorcycle;
  }
  return PushedVehicleKind::None;
}

}  // namespace Game::Character
