/*
 * Turns a list of raycast hits into the distance the camera may keep. SelectDistance sorts the
 * hits, has GetCollisionClass sort each collider into a class, takes the nearest solid one as the
 * limit and passes see-through ones to the TransparencyManager. Tags and tolerances come from the
 * shared config, which may be gone, so each read has a fallback.
 */
#include "Game/Character/CollisionSystem/ViewCollision.h"

#include <algorithm>

#include "eng/core/GameObject.h"
#include "eng/physics/Collider.h"
#include "Game/Character/CollisionSystem/IgnoreCollision.h"
#include "Game/Character/CollisionSystem/TargetCollision.h"
#include "Game/Character/CollisionSystem/TransparencyManager.h"
#include "Game/Character/CollisionSystem/TransparentCollision.h"
#include "Game/Character/Config/CollisionConfig.h"

namespace Game::Character::CollisionSystem {

ViewCollision::ViewCollision(Config::CollisionConfig* cfg) : config(cfg) {}

ViewCollision::CollisionClass ViewCollision::GetCollisionClass(const eng::Collider* collider, std::string_view ignoreTag,
                                                               std::string_view transparentTag) {
  if (!collider || collider->IsDestroyed()) return CollisionClass::Ignore;
  if (collider->isTrigger()) return CollisionClass::Trigger;
  eng::GameObject* go = collider->gameObject();
  if (auto* ignore = go->GetComponent<IgnoreCollision>(); ignore && ignore->IsWorkingForCurrentCamera())
    return CollisionClass::Ignore;
  const std::string& tag = go->tag();
  // A tag the config lacks arrives here as an empty view, and the empty test then switches the
  // comparison off.
  if (!ignoreTag.empty() && tag == ignoreTag) return CollisionClass::Ignore;
  if (go->GetComponent<TransparentCollision>() || (!transparentTag.empty() && tag == transparentTag))
    return CollisionClass::IgnoreTransparent;
  return CollisionClass::Collision;
}

void ViewCollision::UpdateTransparency(const eng::Collider* collider) {
  if (!collider || collider->IsDestroyed()) return;
  if (TransparencyManager* m = TransparencyManager::Instance()) m->UpdateObject(collider->gameObject());
}

std::string_view ViewCollision::IgnoreTag() const {
  auto* c = config.get();
  return c ? c->GetString(TargetCollision::Ignorecollisiontag).value_or(std::string_view{}) : std::string_view{};
}

std::string_view ViewCollision::TransparentTag() const {
  auto* c = config.get();
  return c ? c->GetString(TargetCollision::Transparentcollisiontag).value_or(std::string_view{}) : std::string_view{};
}

// Reads the blended value of the working set. IsFloat comes first because GetFloat throws on a
// missing name or another kind.
float ViewCollision::Working(std::string_view key, float fallback) const {
  auto* c = config.get();
  return c && c->IsFloat(key) ? c->GetFloat(key) : fallback;
}

// extraOffset is added, so a negative one pulls the camera closer: a solid hit at 4 with tolerance
// 0.5 and extraOffset -0.5 gives 3. Without a solid hit the wanted distance stands.
float ViewCollision::SelectDistance(std::vector<eng::RaycastHit>& hits, size_t count, float distance, float tolerance,
                                    float extraOffset) {
  count = std::min(count, hits.size());
  std::sort(hits.begin(), hits.begin() + static_cast<std::ptrdiff_t>(count), RayHitComparer{});
  std::string_view ignoreTag = IgnoreTag();
  std::string_view transparentTag = TransparentTag();
  float result = distance;
  float nearest = eng::Mathf::Infinity;
  for (size_t i = 0; i < count; ++i) {
    const eng::RaycastHit& hit = hits[i];
    switch (GetCollisionClass(hit.collider, ignoreTag, transparentTag)) {
      case CollisionClass::Collision:
        if (hit.distance < nearest) {
          nearest = hit.distance;
          result = hit.distance - tolerance + extraOffset;
        }
        break;
      // The loop runs on past the first solid hit, so see-through objects further along are kept
      // fading too.
      case CollisionClass::IgnoreTransparent: UpdateTransparency(hit.collider); break;
      case CollisionClass::Trigger:
      case CollisionClass::Ignore: break;
    }
  }
  return eng::Mathf::Clamp(result, Working("MinDistance", 0.5f), distance);
}

}  // namespace Game::Character::CollisionSystem
