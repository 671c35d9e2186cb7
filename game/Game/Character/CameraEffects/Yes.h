#pragma once
// A nod of the camera (nothing in the game plays it).
#include "Game/Character/CameraEffects/CameraEffect.h"
#include "Game/Character/CameraEffects/Spring.h"

namespace Game::Character::CameraEffects {

class Yes : public CameraEffect {
  ENG_TYPE(Yes, CameraEffect)

 public:
  float Angle = 1;
  float Speed = 10;
  float diff = 0;
  float size = 0;
  eng::Vector3 origPos;
  eng::Vector3 currPos;
  static void Reflect(eng::TypeBuilder<Yes>& t);

 protected:
  void OnPlay() override;
  void OnStop() override;
  void OnUpdate() override;
};

}  // namespace Game::Character::CameraEffects
