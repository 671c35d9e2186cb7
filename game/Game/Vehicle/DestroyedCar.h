#pragma once
// A wreck: its wheels are thrown off sideways when it appears, and put back in place before the wreck
// goes back to its pool.
#include <vector>

#include "eng/core/Component.h"
#include "eng/core/Routine.h"
#include "eng/math/Quaternion.h"
#include "eng/math/Vector3.h"

namespace eng {
class Rigidbody;
}

namespace Game::Vehicle {

class DestroyedCar : public eng::Behaviour {
  ENG_TYPE(DestroyedCar, eng::Behaviour)

 public:
  struct StartedTranform {
    eng::Ref<eng::GameObject> Object;
    eng::Vector3 LocalPosition;
    eng::Quaternion LocalRotation;
  };

  std::vector<eng::Ref<eng::Rigidbody>> LeftWheels;
  std::vector<eng::Ref<eng::Rigidbody>> RightWheels;
  float WheelPushStrength = 10;

  static void Reflect(eng::TypeBuilder<DestroyedCar>& t);

  void Init();
  eng::Routine DeInit(float delay);
  void DeInitWithDelay(float delay);
  const std::vector<StartedTranform>& StartedTransforms() const { return startedTranforms; }

 private:
  std::vector<StartedTranform> startedTranforms;
};

}  // namespace Game::Vehicle
