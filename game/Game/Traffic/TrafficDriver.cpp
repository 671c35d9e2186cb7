/*
 * Parks the car it is given: InitVehicle sets the wheels once to no drive, straight steering and a
 * fixed brake, and FixedUpdate then stabilises the car each physics step until DeInit drops the
 * reference.
 */
#include "Game/Traffic/TrafficDriver.h"

#include "Game/Vehicle/DrivableVehicle.h"
#include "eng/core/Time.h"
#include "eng/physics/WheelCollider.h"

namespace Game::Traffic {

void TrafficDriver::InitVehicle(Vehicle::DrivableVehicle* vehicle) {
  drivableVehicle = vehicle;
  // A null vehicle only drops the reference to the previous one.
  if (!vehicle) return;
  vehicle->ConstraintsSetup(true);
  // Held where it was handed over: on its substrate, as a parked car.
  if (!vehicle->controller) vehicle->ChangeSubstrate(true);
  for (eng::WheelCollider* w : vehicle->WheelColliders()) {
    w->SetMotorTorque(0);
    w->SetSteerAngle(0);
    w->SetBrakeTorque(HoldBrakeTorque);
  }
}

void TrafficDriver::DeInit() { drivableVehicle.Reset(); }

void TrafficDriver::FixedUpdate() {
  Vehicle::DrivableVehicle* vehicle = drivableVehicle.get();
  if (!vehicle) return;
  vehicle->SteerStabilization(0);
  vehicle->ApplyStabilization(eng::Time::fixedDeltaTime() * 1000000);
}

}  // namespace Game::Traffic
