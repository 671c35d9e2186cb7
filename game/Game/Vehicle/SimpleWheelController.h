#pragma once
// Keeps a wheel's collider radius: the radius it woke with, back on demand.
#include "eng/core/Component.h"

namespace eng {
class WheelCollider;
}

namespace Game::Vehicle {

class SimpleWheelController : public eng::Behaviour {
  ENG_TYPE(SimpleWheelController, eng::Behaviour)

 public:
  eng::Ref<eng::WheelCollider> Wheel;  // the one on its object when unset
  float startWheelRadius = 0;

  static void Reflect(eng::TypeBuilder<SimpleWheelController>& t);

  void ResetWheelCollider();
  void Awake() override;
};

}  // namespace Game::Vehicle
