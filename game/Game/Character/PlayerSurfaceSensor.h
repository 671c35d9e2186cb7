#pragma once
// The player's surface sensor: also drowns a player seated in a sinking vehicle and tells the underwater
// look where the water surface is.
#include "Game/Character/SurfaceSensor.h"

namespace Game::Character {

namespace CharacterController {
class Player;
}
class UnderwaterEffect;

class PlayerSurfaceSensor : public SurfaceSensor {
  ENG_TYPE(PlayerSurfaceSensor, SurfaceSensor)

 public:
  eng::Ref<CharacterController::Player> player;

  static void Reflect(eng::TypeBuilder<PlayerSurfaceSensor>& t);

  void Init() override;
  void Awake() override;
  void FixedUpdate() override;

 private:
  void OnPlayerResurrect(float) {}

  eng::Ref<UnderwaterEffect> underwaterEffect;
};

}  // namespace Game::Character
