#pragma once
// A cone of rays from around the look-at point to around the camera.
#include <array>

#include "Game/Character/CollisionSystem/ViewCollision.h"

namespace Game::Character::CollisionSystem {

class VolumetricCollision : public ViewCollision {
 public:
  static constexpr float offset = -0.5f;
  static constexpr int maxRays = 10;

  explicit VolumetricCollision(Config::CollisionConfig* config);
  float Process(const eng::Vector3& cameraTarget, const eng::Vector3& cameraDir, float distance) override;

  // What the last pass did: rays set from the cone, rays cast, and the ray array itself.
  int RaysBuilt() const { return raysBuilt; }
  int RaysCast() const { return raysCast; }
  const std::array<eng::Ray, maxRays>& Rays() const { return rays; }

 private:
  int raysBuilt = 0;
  int raysCast = 0;
  std::vector<eng::RaycastHit> hits;
  std::array<eng::Ray, maxRays> rays;
  std::vector<eng::RaycastHit> currentHits;
};

}  // namespace Game::Character::CollisionSystem
