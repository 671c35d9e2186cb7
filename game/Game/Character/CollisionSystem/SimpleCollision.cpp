/*
 * Collects all hits along one backward ray and leaves the choice among them to the shared
 * SelectDistance.
 */
#include "Game/Character/CollisionSystem/SimpleCollision.h"

#include "eng/physics/Physics.h"

namespace Game::Character::CollisionSystem {

float SimpleCollision::Process(const eng::Vector3& cameraTarget, const eng::Vector3& cameraDir, float distance) {
  float tolerance = Working("RaycastTolerance", 0.5f);
  ray = eng::Ray(cameraTarget, -cameraDir);
  // Reaches past the wanted distance: 4 with a tolerance of 0.5 casts 4.5.
  hits = eng::Physics::RaycastAll(ray, distance + tolerance);
  return SelectDistance(hits, hits.size(), distance, tolerance);
}

}  // namespace Game::Character::CollisionSystem
