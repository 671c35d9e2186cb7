#pragma once
// A smooth random rotation shake (nothing in the game plays it).
#include "Game/Character/CameraEffects/CameraEffect.h"
#include "Game/Character/CameraEffects/Spring.h"

namespace Game::Character::CameraEffects {

class Earthquake : public CameraEffect {
  ENG_TYPE(Earthquake, CameraEffect)

 public:
  float Size = 1;
  float Speed = 10;
  eng::Vector3 diff;
  float size = 0;
  static void Reflect(eng::TypeBuilder<Earthquake>& t);

 protected:
  void OnPlay() override;
  void OnStop() override;
  void OnUpdate() override;
};

}  // namespace Game::Character::CameraEffects
