#include "Game/Character/CollisionSystem/SphericalCollision.h"

#include "eng/physics/Physics.h"

namespace Game::Character::CollisionSystem {

float SphericalCollision::Process(const eng::Vector3& cameraTarget, const eng::Vector3& cameraDir, float distance) {
  float tolerance = Working("SphereCastTolerance", 0.5f);
  float radius = Working("SphereCastRadius", 0.1f);
  ray = eng::Ray(cameraTarget + cameraDir * radius, -cameraDir);

  // A sweep does not report what it starts inside, so a start in solid geometry falls back to a ray.
  bool startInside = false;
  std::string_view ignoreTag = IgnoreTag();
  std::string_view transparentTag = TransparentTag();
  for (eng::Collider* c : eng::Physics::OverlapSphere(ray.origin, radius))
    if (GetCollisionClass(c, ignoreTag, transparentTag) == CollisionClass::Collision) {
      startInside = true;
      break;
    }

  if (startInside) {
    ray.origin = ray.origin + cameraDir * radius;
    hits = eng::Physics::RaycastAll(ray, tolerance + distance - radius);
  } else {
    hits = eng::Physics::SphereCastAll(ray, radius, distance + radius);
  }
  return SelectDistance(hits, hits.size(), distance, tolerance);
}

}  // namespace Game::Character::CollisionSystem
