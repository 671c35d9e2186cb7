/*
 * Throws a wreck's wheels off and gathers them again so the pooled object can be reused. Init
 * records each wheel's local pose, detaches it and pushes it outward; DeInit waits, restores the
 * recorded poses and returns the wreck to its pool. The recorded list links the two, so a wheel
 * missing from it would not come back.
 */
#include "Game/Vehicle/DestroyedCar.h"

#include "Game/GlobalComponent/PoolManager.h"
#include "eng/core/Fields.h"
#include "eng/core/GameObject.h"
#include "eng/physics/Rigidbody.h"

namespace Game::Vehicle {

void DestroyedCar::Reflect(eng::TypeBuilder<DestroyedCar>& t) {
  t.Field("LeftWheels", &DestroyedCar::LeftWheels)
      .Field("RightWheels", &DestroyedCar::RightWheels)
      .Field("WheelPushStrength", &DestroyedCar::WheelPushStrength);
}

void DestroyedCar::Init() {
  // The wheels' places are taken once per wreck: later uses find them already thrown back in.
  if (startedTranforms.empty())
    for (auto* side : {&LeftWheels, &RightWheels})
      for (auto& w : *side)
        if (eng::Rigidbody* body = w.get())
          startedTranforms.push_back({body->gameObject(), body->transform()->localPosition(), body->transform()->localRotation()});
  // The axis is read once, before the push. Left wheels go along its negative: with a strength of
  // 10 they get -10 times right, the others +10 times right.
  const eng::Vector3 right = transform()->right();
  auto push = [this](std::vector<eng::Ref<eng::Rigidbody>>& side, const eng::Vector3& dir) {
    for (auto& w : side)
      if (eng::Rigidbody* body = w.get()) {
        // Detached with the world pose kept, so the wheel flies from where it stood and no longer
        // follows the wreck.
        body->transform()->SetParent(nullptr, true);
        body->AddForce(dir * WheelPushStrength);
      }
  };
  push(LeftWheels, -right);
  push(RightWheels, right);
}

eng::Routine DestroyedCar::DeInit(float delay) {
  co_await eng::WaitForSeconds{delay};
  for (const StartedTranform& s : startedTranforms)
    if (eng::GameObject* g = s.Object.get()) {
      g->transform()->SetParent(transform(), false);
      g->transform()->SetLocalPosition(s.LocalPosition);
      g->transform()->SetLocalRotation(s.LocalRotation);
      if (auto* body = g->GetComponent<eng::Rigidbody>()) {
        // Speed left from the throw would otherwise carry over into the wheel's next use.
        body->SetVelocity(eng::Vector3::zero());
        body->SetAngularVelocity(eng::Vector3::zero());
      }
    }
  if (auto* pools = GlobalComponent::PoolManager::InstanceOrNull()) pools->ReturnToPool(gameObject());
}

void DestroyedCar::DeInitWithDelay(float delay) { StartRoutine(DeInit(delay)); }

}  // namespace Game::Vehicle
