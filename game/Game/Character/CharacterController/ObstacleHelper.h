#pragma once
// Looks ahead of a character on the ground for an obstacle, measures its top and classes it by height.
#include <cstdint>

#include "eng/core/Layers.h"
#include "eng/math/Math.h"
#include "eng/physics/PhysicsTypes.h"

namespace Game::Character::CharacterController {

enum class ObstacleType : int32_t { None = 0, ObstacleLow = 1, ObstacleMedium = 2, ObstacleHigh = 3 };

// All zero (type None) when nothing was found.
struct Obstacle {
  ObstacleType Type = ObstacleType::None;
  eng::Vector3 WallPoint;   // on the top, found by the downward probe
  eng::Vector3 WallNormal;  // of the face, from the forward probe
  float Height = 0;         // length of the downward probe to the top, not the height above the ground
  float Distance = 0;       // from the forward probe's origin to the face
};

class ObstacleHelper {
 public:
  static constexpr float HeightObstacleLow = 1;
  static constexpr float HeightObstacleMid = 1.5f;
  static constexpr float HeightObstacleHigh = 3;
  static constexpr float HeightCharacter = 2;  // clear room needed above the top

  // Orders ray hits by distance, nearest first.
  struct RayHitComparer {
    bool operator()(const eng::RaycastHit& a, const eng::RaycastHit& b) const { return a.distance < b.distance; }
  };

  static Obstacle FindObstacle(const eng::Vector3& pos, const eng::Vector3& dir, float maxDistance, float maxHeight,
                               eng::LayerMask layerMask);

 private:
  static ObstacleType GetType(const eng::Vector3& ground, const eng::Vector3& wall);
};

}  // namespace Game::Character::CharacterController
