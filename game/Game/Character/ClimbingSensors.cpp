/*
 * Casts a ray from each of two points along the player's forward direction and combines the
 * results into a wall flag and a climb-over flag. CheckWall keeps state between calls, so how
 * often it is called decides how long a lost wall is remembered.
 */
#include "Game/Character/ClimbingSensors.h"

#include "eng/core/Time.h"
#include "eng/physics/Physics.h"

namespace Game::Character {

bool ClimbingSensors::Probe(const eng::Transform* from) const {
  const eng::Transform* facing = playerTransform.get();
  if (!from || !facing) return false;
  return eng::Physics::Raycast(from->position(), facing->forward(), RaycastLength, HookLayerMask);
}

void ClimbingSensors::CheckWall(bool& hasWall, bool& shouldClimbToTop) {
  float now = eng::Time::time();
  if (now - lastCheckTime > MemoryTime) prevHasWall = false;
  if (disabled) {
    hasWall = shouldClimbToTop = prevHasWall = false;
    return;
  }
  bool top = Probe(TopPoint.get());
  bool bottom = Probe(BottomPoint.get());
  hasWall = top && bottom;
  // Set from the raw probes before the memory below applies, so at the top edge both results can
  // be true.
  shouldClimbToTop = bottom && !top;
  if (!hasWall && prevHasWall) {
    // Ten misses are bridged and the eleventh reports no wall. Finding the wall again does not
    // reset the count: after 4 bridged misses, 6 remain.
    if (timer < maxNoWallTick) {
      ++timer;
      hasWall = true;
    } else {
      hasWall = false;
      timer = 0;
    }
  }
  prevHasWall = hasWall;
  lastCheckTime = now;
}

void ClimbingSensors::DisableSensorsForJumpOffTheWall() {
  disabled = true;
  // The string must match the method name registered in Reflect.
  Invoke("EnableSensors", disableTime);
}

void ClimbingSensors::Reflect(eng::TypeBuilder<ClimbingSensors>& t) {
  t.Field("RaycastLength", &ClimbingSensors::RaycastLength)
      .Field("DrawDebug", &ClimbingSensors::DrawDebug)
      .Field("TopPoint", &ClimbingSensors::TopPoint)
      .Field("BottomPoint", &ClimbingSensors::BottomPoint)
      .Field("playerTransform", &ClimbingSensors::playerTransform)
      .Field("HookLayerMask", &ClimbingSensors::HookLayerMask)
      .Field("disableTime", &ClimbingSensors::disableTime)
      .Method("EnableSensors", &ClimbingSensors::EnableSensors);
}

}  // namespace Game::Character
