/*
 * Extends the base water check with one ray cast straight down, whose hits are split into water
 * and ground and reduced to the highest point of each. The base check runs first, because InWater
 * decides whether the ray may change waterHeight. When no ground is hit groundHeight keeps its
 * last value, so it has to be read together with AboveGround.
 */
#include "Game/Character/SurfaceSensor.h"

#include <algorithm>

#include "eng/physics/Physics.h"

namespace Game::Character {

void SurfaceSensor::Awake() {
  WaterSensor::Awake();
  groundHeight = waterHeight;
}

void SurfaceSensor::FixedUpdate() { CheckSurface(); }

void SurfaceSensor::CheckSurface() {
  WaterSensor::CheckSurface();
  const bool inWater = currSurfaceStatePack.InWater;
  eng::Ray ray(transform()->position() + TransformPositionOffset, eng::Vector3::down());
  int count = eng::Physics::RaycastNonAlloc(ray, currentHits, CheckingRayLenght, SurfaceLayerMask);
  surfaceRaycastHits.assign(currentHits.begin(), currentHits.begin() + count);
  currSurfaceStatePack.AboveGround = false;
  currSurfaceStatePack.AboveWater = false;
  bool firstWater = true, firstGround = true;
  for (const eng::RaycastHit& hit : surfaceRaycastHits) {
    if (IsWater(hit.collider)) {
      // The first hit replaces the height of the last step and later ones can raise it: hits at 2,
      // 5 and 3 give 5.
      if (!inWater) waterHeight = firstWater ? hit.point.y : std::max(waterHeight, hit.point.y);
      firstWater = false;
      currSurfaceStatePack.AboveWater = true;
    } else {
      groundHeight = firstGround ? hit.point.y : std::max(groundHeight, hit.point.y);
      firstGround = false;
      currSurfaceStatePack.AboveGround = true;
    }
  }
  if (inWater) currSurfaceStatePack.AboveWater = false;
}

void SurfaceSensor::Reflect(eng::TypeBuilder<SurfaceSensor>& t) {
  t.Field("SurfaceLayerMask", &SurfaceSensor::SurfaceLayerMask)
      .Field("TransformPositionOffset", &SurfaceSensor::TransformPositionOffset)
      .Field("CheckingRayLenght", &SurfaceSensor::CheckingRayLenght);
}

}  // namespace Game::Character
