/*
 * Checks the water surface in each physics step but leaves the drowning and splash decisions to
 * SlowUpdate, which is handed to a timer with a 0.25 s interval. Both decisions compare the
 * inherited waterHeight with the health entity's height, so nothing happens until Init has
 * supplied an entity.
 */
#include "Game/Character/CharacterWaterSensor.h"

#include "Game/Character/CharacterController/HitEntity.h"

namespace Game::Character {

void CharacterWaterSensor::Awake() {
  WaterSensor::Awake();
  if (eng::ParticleSystem* splash = WaterEffect.get()) splash->Stop();
  slowUpdateProc.emplace([this] { SlowUpdate(); }, slowUpdateTime);
}

void CharacterWaterSensor::Init(CharacterController::HitEntity* hitEntity) {
  Init();
  currentHitEntity = hitEntity;
}

void CharacterWaterSensor::FixedUpdate() {
  WaterSensor::CheckSurface();
  if (slowUpdateProc) slowUpdateProc->ProceedOnFixedUpdate();
}

void CharacterWaterSensor::SlowUpdate() {
  CharacterController::HitEntity* entity = currentHitEntity.get();
  if (!entity) return;
  // The remembered height counts even after the volume was left; a Reset clears it.
  float y = entity->transform()->position().y;
  // With the surface at 5 and a depth of 1.6, an entity at 3.4 or lower drowns, and 3.4 is the
  // height passed on.
  if (waterHeight >= y + DepthForDrowning) entity->Drowning(waterHeight - DepthForDrowning, 1.0f);
  else entity->IsInWater = false;
  eng::ParticleSystem* splash = WaterEffect.get();
  if (!splash) return;
  if (waterHeight >= y + SplashDepth) {
    eng::Vector3 p = transform()->position();
    // The splash follows the sensor sideways but sits on the surface.
    splash->transform()->SetPosition({p.x, waterHeight, p.z});
    splash->Play();
  } else {
    splash->Stop();
  }
}

void CharacterWaterSensor::Reflect(eng::TypeBuilder<CharacterWaterSensor>& t) {
  t.Field("WaterEffect", &CharacterWaterSensor::WaterEffect)
      .Field("DepthForDrowning", &CharacterWaterSensor::DepthForDrowning);
}

}  // namespace Game::Character
