#pragma once
// A spring-driven lift of the camera (nothing in the game plays it).
#include "Game/Character/CameraEffects/CameraEffect.h"
#include "Game/Character/CameraEffects/Spring.h"

namespace Game::Character::CameraEffects {

class Stomp : public CameraEffect {
  ENG_TYPE(Stomp, CameraEffect)

 public:
  float Mass = 0;
  float Distance = 0;
  float Strength = 0;
  float Damping = 0;
  Spring spring;
  static void Reflect(eng::TypeBuilder<Stomp>& t);
  void Init() override;
 protected:
  void OnPlay() override;
  void OnUpdate() override;
};

}  // namespace Game::Character::CameraEffects
