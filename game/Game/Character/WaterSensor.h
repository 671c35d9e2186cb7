#pragma once
// Counts the water trigger volumes a character or vehicle is inside and remembers the height of the last one
// entered. Volumes stand with their origin at the surface, so that height is the water surface.
#include "eng/core/Engine.h"
#include "eng/physics/Collider.h"

namespace Game::Character {

struct SurfaceStatePack {
  bool AboveGround = false;
  bool AboveWater = false;
  bool InWater = false;
};

class WaterSensor : public eng::Behaviour {
  ENG_TYPE(WaterSensor, eng::Behaviour)

 public:
  static constexpr float defaultSurfaceHeight = -1000.0f;

  bool DebugLog = false;
  eng::Ref<eng::Collider> sensorCollider;

  static void Reflect(eng::TypeBuilder<WaterSensor>& t);

  bool InWater() const { return currSurfaceStatePack.InWater; }
  bool AboveWater() const { return currSurfaceStatePack.AboveWater; }
  float CurrWaterSurfaceHeight() const { return waterHeight; }
  int WaterTriggersCount() const { return waterTriggersCount; }

  // One check at once, so the state is valid before the first physics step.
  virtual void Init();
  // Forgets every volume and height (pooled owners on reuse, the player on resurrection).
  virtual void Reset();

  void Awake() override;
  void OnEnable() override;
  void FixedUpdate() override;
  void OnTriggerEnter(eng::Collider* other) override;
  void OnTriggerExit(eng::Collider* other) override;

 protected:
  virtual void CheckSurface();
  static bool IsWater(const eng::Collider* c);

  static inline int WaterLayerNumber = -1;
  float waterHeight = defaultSurfaceHeight;
  SurfaceStatePack currSurfaceStatePack;

 private:
  int waterTriggersCount = 0;
  eng::Ref<eng::Collider> lastEnteredTrigger;
};

}  // namespace Game::Character
