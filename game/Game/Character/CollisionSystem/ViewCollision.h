#pragma once
// Base of the view checks: how far behind the look-at point the camera may stand before the world
// blocks the view, and how each collider met on the way counts.
#include <string>
#include <string_view>
#include <vector>

#include "eng/core/Object.h"
#include "eng/math/Math.h"
#include "eng/physics/PhysicsTypes.h"

namespace eng {
class Collider;
}

namespace Game::Character::Config {
class CollisionConfig;
}

namespace Game::Character::CollisionSystem {

class ViewCollision {
 public:
  enum class CollisionClass { Collision = 0, Trigger = 1, Ignore = 2, IgnoreTransparent = 3 };

  explicit ViewCollision(Config::CollisionConfig* config);
  virtual ~ViewCollision() = default;
  ViewCollision(const ViewCollision&) = delete;
  ViewCollision& operator=(const ViewCollision&) = delete;

  // The allowed camera distance behind cameraTarget, looking along cameraDir, for a wanted distance.
  virtual float Process(const eng::Vector3& cameraTarget, const eng::Vector3& cameraDir, float distance) = 0;

  // First match wins: trigger, an IgnoreCollision working for the current camera, the ignore tag, a
  // TransparentCollision or the transparent tag, else solid. No collider counts as ignored.
  static CollisionClass GetCollisionClass(const eng::Collider* collider, std::string_view ignoreTag,
                                          std::string_view transparentTag);
  // Starts or keeps up the fading of the collider's object.
  static void UpdateTransparency(const eng::Collider* collider);

 protected:
  // Orders by ascending distance.
  struct RayHitComparer {
    bool operator()(const eng::RaycastHit& a, const eng::RaycastHit& b) const { return a.distance < b.distance; }
  };

  // The tags of the current collision mode (nothing read when the config is gone).
  std::string_view IgnoreTag() const;
  std::string_view TransparentTag() const;
  float Working(std::string_view key, float fallback) const;

  // Sorts the first count hits, then: the nearest solid hit gives its distance - tolerance (- extraOffset);
  // every see-through hit is handed to the fading. Clamped to ["MinDistance", distance].
  float SelectDistance(std::vector<eng::RaycastHit>& hits, size_t count, float distance, float tolerance,
                       float extraOffset = 0.0f);

  eng::Ref<Config::CollisionConfig> config;
};

}  // namespace Game::Character::CollisionSystem
