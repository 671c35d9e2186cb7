#pragma once
// Marks a vehicle's body box: the vehicle's obstacle takes its size from it, and sensors that touch it are
// led back to the vehicle.
#include "eng/core/Component.h"

namespace eng {
class BoxCollider;
}

namespace Game::Vehicle {

class DrivableVehicle;

class VehicleSource : public eng::Behaviour {
  ENG_TYPE(VehicleSource, eng::Behaviour)

 public:
  static void Reflect(eng::TypeBuilder<VehicleSource>& t);

  // The box on this object, looked up on first use.
  eng::BoxCollider* SourceCollider();
  // The owner set by the vehicle's wake, else the vehicle above this object (then kept).
  DrivableVehicle* RootVehicle();
  void SetRootVehicle(DrivableVehicle* vehicle);

 private:
  eng::Ref<eng::BoxCollider> sourceCollider;
  eng::Ref<DrivableVehicle> owner;
};

}  // namespace Game::Vehicle
