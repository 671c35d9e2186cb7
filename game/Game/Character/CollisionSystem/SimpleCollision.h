#pragma once
// One ray from the look-at point back toward the camera.
#include "Game/Character/CollisionSystem/ViewCollision.h"

namespace Game::Character::CollisionSystem {

class SimpleCollision : public ViewCollision {
 public:
  using ViewCollision::ViewCollision;
  float Process(const eng::Vector3& cameraTarget, const eng::Vector3& cameraDir, float distance) override;

 private:
  eng::Ray ray;
  std::vector<eng::RaycastHit> hits;
};

}  // namespace Game::Character::CollisionSystem
