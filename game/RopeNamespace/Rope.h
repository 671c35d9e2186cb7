#pragma once
// The visible rope: a line from the hand to a target that unrolls as a thin narrowing helix, straightens,
// then stays on its target or is pulled back. The line renderer on the same object draws in the object's
// own space; the object sits on the hand and looks at the target, and the material's "_Progress" (0 to 1)
// says how much of the strip is shown. Times are game time.
#include <cstdint>
#include <memory>
#include <optional>

#include "RopeNamespace/RopePointsMaker.h"
#include "eng/core/Engine.h"
#include "eng/core/Layers.h"
#include "eng/math/Math.h"

namespace eng {
class LineRenderer;
class Material;
}  // namespace eng

namespace RopeNamespace {

class Rope : public eng::Behaviour {
  ENG_TYPE(Rope, eng::Behaviour)

 public:
  enum class State : int32_t { disabled = 0, increasing = 1, straightening = 2, decreasing = 3, dragDecreasing = 4, fail = 5 };

  // ---- fields, in declaration order ----
  eng::Ref<eng::Transform> HookPlaceholder;  // where on the hand the rope starts
  State state = State::disabled;
  float increasingTime = 0.5f;     // replaced by every shot
  float straighteningTime = 0.5f;  // replaced by every shot
  float dragDecreasingTime = 0.1f;
  float startTime = 0;
  bool failShoot = false;
  eng::Vector3 staticTarget;
  eng::Ref<eng::Transform> movingTarget;  // a moving target, or this object for a miss; none for a fixed point
  eng::Vector3 offset;                    // world-space, added to movingTarget's position
  std::shared_ptr<eng::Material> mat;
  eng::Ref<eng::LineRenderer> lr;
  std::optional<RopePointsMaker> maker;
  float t = 0;

  static void Reflect(eng::TypeBuilder<Rope>& t);

  // A shot at a fixed point; nothing when the point is 1 m from the hand or nearer.
  void ShootTarget(const eng::Vector3& targetPoint, float incTime, float strTime, bool useDelay);
  // A shot at a point that moves with target (its position plus offset).
  void ShootMovingTarget(eng::Transform* target, const eng::Vector3& offset, float incTime, float strTime,
                         bool useDelay);
  // A miss along direction (a unit vector) to maxDistance.
  void ShootFail(const eng::Vector3& direction, float maxDistance, float incTime, float strTime, bool useDelay);
  // Pull back, then off.
  void Decrease();
  void Disable();
  bool RopeEnabled() const;
  // Where the line ends now.
  eng::Vector3 target() const;
  void SetRopeExpandProgress(float n);

  void Start() override;
  void Update() override;

 private:
  // The renderer, material and builder; once.
  void SetUp();
  void PlaceOnHook();
  // Steps shared by the three shots once the target is known.
  void Launch(float incTime, float strTime);
  // The line cut to the hand and the target.
  void CutToTwoPoints();

  bool setUp = false;
};

}  // namespace RopeNamespace
