/*
 * Finds how far from the head toward the look-at point the view may start, as a fraction from 0 to
 * 1. It takes the nearest blocking hit and steps back by the radius.
 */
#include "Game/Character/CollisionSystem/TargetCollision.h"

#include <algorithm>

#include "eng/physics/Physics.h"
#include "Game/Character/Config/CollisionConfig.h"

namespace Game::Character::CollisionSystem {

TargetCollision::TargetCollision(Config::CollisionConfig* cfg) : config(cfg) {
  hits.reserve(10);
  currentHits.resize(10);
}

float TargetCollision::CalculateTarget(const eng::Vector3& targetHead, const eng::Vector3& cameraTarget) {
  auto* c = config.get();
  float r = c && c->IsFloat(Targetsphereradius) ? c->GetFloat(Targetsphereradius) : 0.5f;
  eng::Vector3 toTarget = cameraTarget - targetHead;
  float span = toTarget.magnitude();
  // Written as a negation so that a NaN length also ends here, before the division by span.
  if (!(span > 0.0f)) return 1.0f;
  eng::Vector3 u = toTarget.normalized();
  if (u == eng::Vector3::zero()) return 1.0f;

  // The probe is one unit plus the radius long, whatever the head-to-target distance.
  eng::Ray ray(targetHead, u);
  int n = eng::Physics::RaycastNonAlloc(ray, currentHits, r + u.magnitude());
  // Only the first n entries belong to this cast; the rest of the buffer may hold older hits.
  hits.assign(currentHits.begin(), currentHits.begin() + n);
  std::sort(hits.begin(), hits.end(), RayHitComparer{});

  std::string_view ignoreTag, transparentTag;
  if (c) {
    ignoreTag = c->GetString(Ignorecollisiontag).value_or(std::string_view{});
    transparentTag = c->GetString(Transparentcollisiontag).value_or(std::string_view{});
  }
  bool found = false;
  float nearest = eng::Mathf::Infinity;
  float d = 0;
  for (const eng::RaycastHit& hit : hits) {
    if (ViewCollision::GetCollisionClass(hit.collider, ignoreTag, transparentTag) !=
        ViewCollision::CollisionClass::Collision)
      continue;
    if (hit.distance < nearest) {
      nearest = hit.distance;
      // With radius 0.5, a hit at 1.2 leaves 0.7; over a span of 1.4 the result is 0.5.
      d = hit.distance - r;
      found = true;
    }
  }
  if (!found) return 1.0f;
  // A hit closer than the radius gives 0, the head itself; one beyond span plus radius gives 1.
  return eng::Mathf::Clamp01(d / span);
}

}  // namespace Game::Character::CollisionSystem
