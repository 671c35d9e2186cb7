#include "Game/Vehicle/SimpleWheelController.h"

#include "eng/core/Fields.h"
#include "eng/core/GameObject.h"
#include "eng/physics/WheelCollider.h"

namespace Game::Vehicle {

void SimpleWheelController::Reflect(eng::TypeBuilder<SimpleWheelController>& t) {
  t.Field("Wheel", &SimpleWheelController::Wheel);
}

void SimpleWheelController::Awake() {
  if (!Wheel) Wheel = GetComponent<eng::WheelCollider>();
  if (Wheel) startWheelRadius = Wheel->radius;
}

void SimpleWheelController::ResetWheelCollider() {
  if (eng::WheelCollider* w = Wheel.get()) w->radius = startWheelRadius;
}

}  // namespace Game::Vehicle
