#pragma once
// The water sensor of NPCs and ragdolls: drowns its health entity once its origin is deep enough under
// the surface and shows a splash while it is in the water.
#include <optional>

#include "Game/Character/WaterSensor.h"
#include "Game/GlobalComponent/SlowUpdateProc.h"
#include "eng/render/Renderers.h"

namespace Game::Character {

namespace CharacterController {
class HitEntity;
}

class CharacterWaterSensor : public WaterSensor {
  ENG_TYPE(CharacterWaterSensor, WaterSensor)

 public:
  static constexpr float slowUpdateTime = 0.25f;
  static constexpr float SplashDepth = 0.2f;

  eng::Ref<eng::ParticleSystem> WaterEffect;
  float DepthForDrowning = 1.6f;

  static void Reflect(eng::TypeBuilder<CharacterWaterSensor>& t);

  using WaterSensor::Init;
  void Init(CharacterController::HitEntity* hitEntity);

  void Awake() override;
  void FixedUpdate() override;

 private:
  void SlowUpdate();

  eng::Ref<CharacterController::HitEntity> currentHitEntity;
  std::optional<GlobalComponent::SlowUpdateProc> slowUpdateProc;
};

}  // namespace Game::Character
