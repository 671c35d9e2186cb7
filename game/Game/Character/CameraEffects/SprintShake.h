#pragma once
// A smooth random rotation shake, played in a loop while the player sprints.
#include "Game/Character/CameraEffects/CameraEffect.h"
#include "Game/Character/CameraEffects/Spring.h"

namespace Game::Character::CameraEffects {

class SprintShake : public CameraEffect {
  ENG_TYPE(SprintShake, CameraEffect)

 public:
  float Size = 1;
  float Speed = 10;
  eng::Vector3 diff;  // the offset applied last frame
  float size = 0;
  static void Reflect(eng::TypeBuilder<SprintShake>& t);

 protected:
  void OnPlay() override;
  void OnStop() override;
  void OnUpdate() override;
};

}  // namespace Game::Character::CameraEffects
