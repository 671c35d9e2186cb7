/*
 * Copies the wheel collider's pose to the visible model each frame and, on a slower beat, adjusts
 * the collider's radius by ground contact. Awake records the starting radius, which is both the
 * lower bound and the value ResetWheelCollider restores.
 */
#include "Game/Vehicle/SimpleWheelController.h"

#include <algorithm>

#include "eng/core/Fields.h"
#include "eng/core/GameObject.h"
#include "eng/core/Time.h"
#include "eng/physics/WheelCollider.h"

namespace Game::Vehicle {

void SimpleWheelController::Reflect(eng::TypeBuilder<SimpleWheelController>& t) {
  t.Field("Wheel", &SimpleWheelController::Wheel)
      .Field("WheelModel", &SimpleWheelController::WheelModel)
      .Field("WheelPoint", &SimpleWheelController::WheelPoint)
      .Field("IsBikeWheel", &SimpleWheelController::IsBikeWheel);
}

void SimpleWheelController::Awake() {
  if (!WheelModel && transform()->childCount() > 0) WheelModel = transform()->GetChild(0);
  if (!Wheel) Wheel = GetComponent<eng::WheelCollider>();
  if (Wheel) startWheelRadius = Wheel->radius;
  maxWheelRadius = 1.5f * startWheelRadius;
  eng::Ref<SimpleWheelController> self(this);
  slowUpdate.emplace([self] {
    if (SimpleWheelController* s = self.get()) s->SlowUpdate();
  }, SlowUpdatePeriod);
}

void SimpleWheelController::ResetWheelCollider() {
  if (eng::WheelCollider* w = Wheel.get()) w->radius = startWheelRadius;
}

void SimpleWheelController::Update() {
  eng::WheelCollider* w = Wheel.get();
  eng::Transform* model = WheelModel.get();
  if (!w || !model) return;
  eng::Vector3 pos;
  eng::Quaternion rot;
  w->GetWorldPose(pos, rot);
  // A bike wheel takes only its height from the collider; x and z come from WheelPoint.
  if (IsBikeWheel && WheelPoint) {
    eng::Vector3 at = WheelPoint->position();
    pos = eng::Vector3(at.x, pos.y, at.z);
  }
  model->SetRotation(rot);
  model->SetPosition(pos);
}

void SimpleWheelController::FixedUpdate() {
  if (slowUpdate) slowUpdate->ProceedOnFixedUpdate();
}

// Each call moves the radius by one fixed step, not by the time since the last call. With a step
// of 0.02 and a start of 0.4, the radius reaches 0.6 after about ten calls in the air and returns
// after about five on the ground. The min and max keep it from overshooting either bound.
void SimpleWheelController::SlowUpdate() {
  eng::WheelCollider* w = Wheel.get();
  if (!w) return;
  const float dt = eng::Time::fixedDeltaTime();
  if (w->isGrounded()) {
    if (w->radius > startWheelRadius) w->radius = std::max(startWheelRadius, w->radius - 2 * dt);
  } else if (w->radius < maxWheelRadius) {
    w->radius = std::min(maxWheelRadius, w->radius + dt);
  }
}

}  // namespace Game::Vehicle
