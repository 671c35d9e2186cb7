#pragma once
// An upward kick of the view on a shot, easing back down.
#include "Game/Character/CameraEffects/CameraEffect.h"
#include "Game/Character/CameraEffects/Spring.h"

namespace Game::Character::CameraEffects {

class FireKick : public CameraEffect {
  ENG_TYPE(FireKick, CameraEffect)

 public:
  float KickTime = 0;
  float KickAngle = 0;
  float diff = 0;
  float kickTimeout = 0;
  static void Reflect(eng::TypeBuilder<FireKick>& t);

 protected:
  void OnPlay() override;
  void OnStop() override;
  void OnUpdate() override;
};

}  // namespace Game::Character::CameraEffects
