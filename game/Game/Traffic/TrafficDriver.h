#pragma once
// The lane driver of a traffic car. So far it only holds its car: it keeps the car stable and braked where it
// was handed over. Lane following comes with the traffic.
#include "Game/GlobalComponent/IInitable.h"
#include "eng/core/Component.h"

namespace Game::Vehicle {
class DrivableVehicle;
}

namespace Game::Traffic {

class TrafficDriver : public eng::Behaviour, public GlobalComponent::IInitable {
  ENG_TYPE(TrafficDriver, eng::Behaviour)

 public:
  static constexpr float HoldBrakeTorque = 50;

  static void Reflect(eng::TypeBuilder<TrafficDriver>&) {}

  // Takes the car over.
  void InitVehicle(Vehicle::DrivableVehicle* vehicle);
  Vehicle::DrivableVehicle* Vehicle() const { return drivableVehicle.get(); }

  void Init() override {}
  void DeInit() override;
  void FixedUpdate() override;

 private:
  eng::Ref<Vehicle::DrivableVehicle> drivableVehicle;
};

}  // namespace Game::Traffic
