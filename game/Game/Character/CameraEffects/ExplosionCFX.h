#pragma once
// A shake plus a spring push away from an explosion point (nothing in the game plays it).
#include "Game/Character/CameraEffects/CameraEffect.h"
#include "Game/Character/CameraEffects/Spring.h"

namespace Game::Character::CameraEffects {

class ExplosionCFX : public CameraEffect {
  ENG_TYPE(ExplosionCFX, CameraEffect)

 public:
  float Mass = 0;
  float Distance = 0;
  float Strength = 0;
  float Damping = 0;
  eng::Vector3 position;  // the explosion point
  float Size = 1;
  float Speed = 10;
  float size = 0;
  Spring posSpring;
  eng::Vector3 direction;
  eng::Vector3 diff;
  static void Reflect(eng::TypeBuilder<ExplosionCFX>& t);
  void Init() override;
 protected:
  void OnPlay() override;
  void OnStop() override;
  void OnUpdate() override;
};

}  // namespace Game::Character::CameraEffects
