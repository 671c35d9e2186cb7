#pragma once
// Keeps a visible wheel model on its wheel collider, and lets the collider's radius grow up to half again
// while the wheel is in the air (it finds the ground sooner on a landing) and shrink back on the ground.
#include <optional>

#include "Game/GlobalComponent/SlowUpdateProc.h"
#include "eng/core/Component.h"

namespace eng {
class WheelCollider;
}

namespace Game::Vehicle {

class SimpleWheelController : public eng::Behaviour {
  ENG_TYPE(SimpleWheelController, eng::Behaviour)

 public:
  static constexpr float SlowUpdatePeriod = 0.1f;

  eng::Ref<eng::WheelCollider> Wheel;   // the one on its object when unset
  eng::Ref<eng::Transform> WheelModel;  // its first child when unset
  eng::Ref<eng::Transform> WheelPoint;  // the motorbike's front wheel point
  bool IsBikeWheel = false;
  float startWheelRadius = 0;
  float maxWheelRadius = 0;

  static void Reflect(eng::TypeBuilder<SimpleWheelController>& t);

  void ResetWheelCollider();
  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void SlowUpdate();

 private:
  std::optional<GlobalComponent::SlowUpdateProc> slowUpdate;
};

}  // namespace Game::Vehicle
