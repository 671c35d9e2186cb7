#pragma once
// How far from the head toward the look-at point the view may start.
#include "Game/Character/CollisionSystem/ViewCollision.h"

namespace Game::Character::CollisionSystem {

class TargetCollision {
 public:
  static constexpr const char* Ignorecollisiontag = "IgnoreCollisionTag";
  static constexpr const char* Transparentcollisiontag = "TransparentCollisionTag";
  static constexpr const char* Targetsphereradius = "TargetSphereRadius";

  explicit TargetCollision(Config::CollisionConfig* config);
  // 0 (at the head) to 1 (at the look-at point); 1 when nothing solid is in the way or the points meet.
  float CalculateTarget(const eng::Vector3& targetHead, const eng::Vector3& cameraTarget);

 private:
  struct RayHitComparer {
    bool operator()(const eng::RaycastHit& a, const eng::RaycastHit& b) const { return a.distance < b.distance; }
  };
  std::vector<eng::RaycastHit> hits;
  eng::Ref<Config::CollisionConfig> config;
  std::vector<eng::RaycastHit> currentHits;
};

}  // namespace Game::Character::CollisionSystem
