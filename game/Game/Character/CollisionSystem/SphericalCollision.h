#pragma once
// A sphere swept from just beyond the look-at point back toward the camera; a plain ray when the
// sphere starts inside solid geometry.
#include "Game/Character/CollisionSystem/ViewCollision.h"

namespace Game::Character::CollisionSystem {

class SphericalCollision : public ViewCollision {
 public:
  using ViewCollision::ViewCollision;
  float Process(const eng::Vector3& cameraTarget, const eng::Vector3& cameraDir, float distance) override;

 private:
  eng::Ray ray;
  std::vector<eng::RaycastHit> hits;
};

}  // namespace Game::Character::CollisionSystem
