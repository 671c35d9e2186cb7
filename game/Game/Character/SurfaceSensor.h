#pragma once
// The water sensor of characters that also looks straight down each physics step for the ground and the
// water surface below.
#include <vector>

#include "Game/Character/WaterSensor.h"
#include "eng/core/Layers.h"
#include "eng/math/Math.h"
#include "eng/physics/PhysicsTypes.h"

namespace Game::Character {

class SurfaceSensor : public WaterSensor {
  ENG_TYPE(SurfaceSensor, WaterSensor)

 public:
  static constexpr int MaxHits = 10;

  eng::LayerMask SurfaceLayerMask;
  eng::Vector3 TransformPositionOffset;  // ray origin relative to the position, world axes
  float CheckingRayLenght = 3;

  static void Reflect(eng::TypeBuilder<SurfaceSensor>& t);

  float CurrGroundSurfaceHeight() const { return groundHeight; }
  const SurfaceStatePack& CurrSurfaceStatePack() const { return currSurfaceStatePack; }
  bool AboveGround() const { return currSurfaceStatePack.AboveGround; }
  void SetAboveGround(bool value) { currSurfaceStatePack.AboveGround = value; }

  void Awake() override;
  void FixedUpdate() override;

 protected:
  void CheckSurface() override;

 private:
  std::vector<eng::RaycastHit> surfaceRaycastHits;
  std::vector<eng::RaycastHit> currentHits = std::vector<eng::RaycastHit>(MaxHits);
  float groundHeight = defaultSurfaceHeight;
};

}  // namespace Game::Character
