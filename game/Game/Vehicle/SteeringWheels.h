#pragma once
// The wheels of a car model that steer.
#include <vector>

#include "eng/core/Component.h"

namespace eng {
class WheelCollider;
}

namespace Game::Vehicle {

class SteeringWheels : public eng::Behaviour {
  ENG_TYPE(SteeringWheels, eng::Behaviour)

 public:
  std::vector<eng::Ref<eng::WheelCollider>> Wheels;

  static void Reflect(eng::TypeBuilder<SteeringWheels>& t);
};

}  // namespace Game::Vehicle
