/*
 * Checks the view with a cone of rays instead of a single line. Process spreads the ray origins on
 * a circle around the look-at point, aims them at a wider circle around the camera, gathers the
 * hits of each cast into one list and lets SelectDistance of the base pick the distance. The
 * buffers are members, so their storage is reused from pass to pass.
 */
#include "Game/Character/CollisionSystem/VolumetricCollision.h"

#include "eng/physics/Physics.h"
#include "Game/Character/Config/CollisionConfig.h"

namespace Game::Character::CollisionSystem {

VolumetricCollision::VolumetricCollision(Config::CollisionConfig* cfg) : ViewCollision(cfg) {
  hits.reserve(40);
  rays.fill(eng::Ray(eng::Vector3::zero(), eng::Vector3::zero()));
  currentHits.resize(10);
}

float VolumetricCollision::Process(const eng::Vector3& cameraTarget, const eng::Vector3& cameraDir, float distance) {
  float tolerance = Working("RaycastTolerance", 0.5f);
  auto* c = config.get();
  eng::Vector2 coneRadius{0.5f, 1.0f};
  if (c) {
    // GetVector2 throws on a missing name or another kind, so both are tested first and the
    // default radii stay otherwise.
    auto* p = c->WorkingParams().Find("ConeRadius");
    if (p && (*p)->Type() == Config::Config::ConfigValue::Vector2) coneRadius = c->GetVector2("ConeRadius");
  }
  float segments = Working("ConeSegments", 3.0f);

  eng::Vector3 cameraPos = cameraTarget - cameraDir * distance;
  eng::Vector3 side = eng::Vector3::Cross(cameraDir, eng::Vector3::up());
  static const eng::Vector3 kAxes[4] = {{-1, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 0, -1}};

  float length = 0;
  // The ray array is fixed: a segment count from data above it builds only what fits.
  raysBuilt = 0;
  for (int i = 0; static_cast<float>(i) < segments && i < maxRays; ++i, ++raysBuilt) {
    // Spreads the segments evenly over the circle: 3 segments give 0, 120 and 240 degrees.
    float angle = static_cast<float>(i) / segments * 360.0f;
    eng::Quaternion q = eng::Quaternion::AngleAxis(angle, cameraDir);
    eng::Vector3 start = cameraTarget + q * (side * coneRadius.x);
    eng::Vector3 end = cameraPos + q * (side * coneRadius.y);
    eng::Vector3 span = end - start;
    rays[static_cast<size_t>(i)].origin = start;
    if (i < 4) rays[static_cast<size_t>(i)].direction = (span + kAxes[i]).normalized();
    length = span.magnitude();
  }

  hits.clear();
  raysCast = 0;
  for (const eng::Ray& r : rays) {
    ++raysCast;
    int n = eng::Physics::RaycastNonAlloc(r, currentHits, tolerance + length);
    // currentHits is overwritten by each cast; just its first n entries belong to this ray.
    hits.insert(hits.end(), currentHits.begin(), currentHits.begin() + n);
  }
  return SelectDistance(hits, hits.size(), distance, tolerance, offset);
}

}  // namespace Game::Character::CollisionSystem
