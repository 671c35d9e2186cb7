/*
 * Declares a camera effect that pairs its own Spring with the tuning values a Spring needs, and
 * hooks in through Init, OnPlay and OnUpdate without overriding OnStop.
 */
#pragma once
// A spring-driven dip of the camera after a hard landing.
#include "Game/Character/CameraEffects/CameraEffect.h"
#include "Game/Character/CameraEffects/Spring.h"

namespace Game::Character::CameraEffects {

class Fall : public CameraEffect {
  ENG_TYPE(Fall, CameraEffect)

 public:
  float Mass = 0;
  float Distance = 0;
  float Strength = 0;
  float Damping = 0;
  float Force = 0;
  int ForceFrames = 0;
  float ImpactVelocity = 0;
  float frameCounter = 0;
  float DistanceMax = 0;
  // Does not move unless its mass is above zero.
  Spring spring;
  static void Reflect(eng::TypeBuilder<Fall>& t);
  void Init() override;
 protected:
  void OnPlay() override;
  void OnUpdate() override;
};

}  // namespace Game::Character::CameraEffects
