/*
 * Finds an obstacle with two rays: one forward, half a unit above the character's position, for a
 * steep face, and one straight down just behind that face for its top. The first gives distance
 * and normal, the second gives the point that GetType classes by its height over the position.
 * When either ray finds nothing usable, the result is empty.
 */
#include "Game/Character/CharacterController/ObstacleHelper.h"

#include <vector>

#include "eng/physics/Physics.h"

namespace Game::Character::CharacterController {

namespace {
// The nearest solid hit that passes the test, or nullptr.
template <class Pred>
const eng::RaycastHit* Nearest(const std::vector<eng::RaycastHit>& hits, Pred pass) {
  const eng::RaycastHit* best = nullptr;
  for (const eng::RaycastHit& h : hits)
    if (h.collider && !h.collider->isTrigger() && pass(h) && (!best || h.distance < best->distance)) best = &h;
  return best;
}
}  // namespace

Obstacle ObstacleHelper::FindObstacle(const eng::Vector3& pos, const eng::Vector3& dir, float maxDistance,
                                      float maxHeight, eng::LayerMask layerMask) {
  const eng::Vector3 up = eng::Vector3::up();
  std::vector<eng::RaycastHit> ahead = eng::Physics::RaycastAll(pos + up * 0.5f, dir, maxDistance, layerMask);
  // An upward part of 0.2 or more in the normal means floor or slope, so the ray looks past it for
  // a steeper face.
  const eng::RaycastHit* face =
      Nearest(ahead, [&](const eng::RaycastHit& h) { return eng::Vector3::Dot(h.normal, up) < 0.2f; });
  if (!face) return {};
  Obstacle result;
  result.Distance = face->distance;
  result.WallNormal = face->normal;
  // A quarter unit past the face, so the downward ray lands on the top instead of grazing the
  // edge.
  eng::Vector3 topStart = face->point + dir * 0.25f + up * maxHeight;
  std::vector<eng::RaycastHit> below = eng::Physics::RaycastAll(topStart, eng::Vector3::down(), maxHeight);
  const eng::RaycastHit* top = Nearest(below, [](const eng::RaycastHit&) { return true; });
  if (!top) return {};
  result.WallPoint = top->point;
  result.Height = top->distance;
  result.Type = GetType(pos, result.WallPoint);
  return result;
}

ObstacleType ObstacleHelper::GetType(const eng::Vector3& ground, const eng::Vector3& wall) {
  eng::RaycastHit ceiling;
  if (eng::Physics::Raycast(wall, eng::Vector3::up(), ceiling) && ceiling.distance < HeightCharacter)
    return ObstacleType::None;
  // With the ground at 0, a top at 1.2 is not below 1 but is below 1.5, so it is medium; exactly 3
  // gives None.
  float h = wall.y - ground.y;
  if (h < HeightObstacleLow) return ObstacleType::ObstacleLow;
  if (h < HeightObstacleMid) return ObstacleType::ObstacleMedium;
  if (h < HeightObstacleHigh) return ObstacleType::ObstacleHigh;
  return ObstacleType::None;
}

}  // namespace Game::Character::CharacterController
