/*
 * Draws the rope through a small state machine that advances in Update. A shot puts the object on
 * the hook and records where the rope must end; Launch then builds the curve, starts the clock and
 * shows the line. Update reveals the strip through the material, flattens the helix and cuts it to
 * two points. A hit then stays out until Decrease, Disable or another shot, while a miss pulls
 * itself back and switches off.
 */
#include "RopeNamespace/Rope.h"

#include "eng/core/Fields.h"
#include "eng/core/Time.h"
#include "eng/math/Mathf.h"
#include "eng/render/Material.h"
#include "eng/render/Renderers.h"

namespace RopeNamespace {

namespace {
constexpr float kMinShotDistance = 1;

// Share of a phase gone, 0 to 1; a phase of no length is over at once.
float Phase(float elapsed, float duration) {
  return duration > 0 ? eng::Mathf::Clamp01(elapsed / duration) : 1.0f;
}
}  // namespace

void Rope::Reflect(eng::TypeBuilder<Rope>& t) {
  t.Field("HookPlaceholder", &Rope::HookPlaceholder)
      .Field("increasingTime", &Rope::increasingTime)
      .Field("straighteningTime", &Rope::straighteningTime)
      .Field("dragDecreasingTime", &Rope::dragDecreasingTime);
}

void Rope::Start() {
  SetUp();
  state = State::disabled;
  if (eng::LineRenderer* line = lr.get()) line->SetEnabled(false);
}

// The shots call this as well as Start, because Launch dereferences maker, which is empty until
// this has run.
void Rope::SetUp() {
  if (setUp) return;
  setUp = true;
  lr = GetComponent<eng::LineRenderer>();
  // 0.62831855 rad is a tenth of a turn, so the helix turns once in ten points, which is 1 m at a
  // spacing of 0.1 m.
  maker.emplace(0.62831855f, 0.1f, 20.0f, 0.1f);
  if (eng::LineRenderer* line = lr.get()) mat = line->sharedMaterial();
}

void Rope::PlaceOnHook() {
  if (eng::Transform* hook = HookPlaceholder.get()) transform()->SetPosition(hook->position());
}

eng::Vector3 Rope::target() const {
  if (eng::Transform* moving = movingTarget.get()) return moving->position() + offset;
  return staticTarget;
}

void Rope::ShootTarget(const eng::Vector3& targetPoint, float incTime, float strTime, bool) {
  SetUp();
  PlaceOnHook();
  transform()->LookAt(targetPoint);
  // target() prefers a moving target, so one left from an earlier shot would hide the fixed point.
  movingTarget = nullptr;
  if (eng::Vector3::Distance(transform()->position(), targetPoint) <= kMinShotDistance) return;
  failShoot = false;
  staticTarget = targetPoint;
  Launch(incTime, strTime);
}

void Rope::ShootMovingTarget(eng::Transform* moving, const eng::Vector3& off, float incTime, float strTime, bool) {
  SetUp();
  PlaceOnHook();
  if (moving) transform()->LookAt(moving->position());
  movingTarget = moving;
  offset = off;
  failShoot = false;
  Launch(incTime, strTime);
}

void Rope::ShootFail(const eng::Vector3& direction, float maxDistance, float incTime, float strTime, bool) {
  SetUp();
  PlaceOnHook();
  failShoot = true;
  transform()->SetRotation(eng::Quaternion::LookRotation(direction, eng::Vector3::up()));
  // The end stays at that distance in that direction from the moving hand.
  movingTarget = transform();
  // The offset is in world space, so the turns that Update gives this object do not swing the end
  // around.
  offset = direction * maxDistance;
  Launch(incTime, strTime);
}

void Rope::Launch(float incTime, float strTime) {
  increasingTime = incTime;
  straighteningTime = strTime;
  // Needs the target fields and the hook position already set, as the curve is as long as the gap
  // between them.
  float distance = eng::Vector3::Distance(transform()->position(), target());
  const std::vector<eng::Vector3>& points = maker->CreateCurve(distance);
  startTime = eng::Time::time();
  if (eng::LineRenderer* line = lr.get()) line->SetPositions(points);
  state = State::increasing;
  if (eng::LineRenderer* line = lr.get()) line->SetEnabled(true);
}

void Rope::Decrease() {
  state = State::dragDecreasing;
  startTime = eng::Time::time();
}

void Rope::Disable() {
  state = State::disabled;
  if (eng::LineRenderer* line = lr.get()) line->SetEnabled(false);
}

bool Rope::RopeEnabled() const {
  eng::LineRenderer* line = lr.get();
  return line && line->enabled();
}

void Rope::SetRopeExpandProgress(float n) {
  if (eng::Material* m = mat.get()) m->SetFloat("_Progress", n);
}

void Rope::CutToTwoPoints() {
  eng::LineRenderer* line = lr.get();
  if (!line) return;
  line->SetPositionCount(2);
  line->SetPosition(0, eng::Vector3::zero());
  // The far end on the target at once: a miss keeps this end while it is pulled back.
  line->SetPosition(1, transform()->InverseTransformPoint(target()));
}

void Rope::Update() {
  if (state == State::disabled || state == State::fail) return;
  PlaceOnHook();
  // Turned before points are converted below: the curve runs along local z, so z has to point at
  // the target.
  transform()->LookAt(target());
  const float now = eng::Time::time();
  switch (state) {
    case State::increasing:
      t = Phase(now - startTime, increasingTime);
      SetRopeExpandProgress(t);
      if (t >= 1) state = State::straightening;
      break;
    case State::straightening:
      // Counted from the planned end of the first phase. With 0.5 s for each phase and 0.75 s
      // gone, t is 0.25 / 0.5 = 0.5.
      t = Phase(now - startTime - increasingTime, straighteningTime);
      if (eng::LineRenderer* line = lr.get()) line->SetPositions(maker->straighteningPoints(t));
      if (t >= 1) {
        if (failShoot) {
          // The pull-back of a miss takes its own time from here.
          state = State::dragDecreasing;
          startTime = now;
        } else {
          // The resting state of a hit: it has no timer, and its end point is refreshed on each
          // update.
          state = State::decreasing;
        }
        CutToTwoPoints();
      }
      break;
    case State::decreasing:
      if (eng::LineRenderer* line = lr.get(); line && line->positionCount() >= 2)
        line->SetPosition(1, transform()->InverseTransformPoint(target()));
      break;
    case State::dragDecreasing:
      t = Phase(now - startTime, dragDecreasingTime);
      // The reveal runs backwards: 0.05 s into a 0.1 s pull-back the progress is 0.5.
      SetRopeExpandProgress(1 - t);
      if (t >= 1) Disable();
      break;
    case State::disabled:
    case State::fail: break;
  }
}

}  // namespace RopeNamespace
