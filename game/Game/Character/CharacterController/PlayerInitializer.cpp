/*
 * Fills whichever of the four references are still empty from the player object, then initialises
 * each part that was found, so an object lacking one still gets the rest set up.
 */
#include "Game/Character/CharacterController/PlayerInitializer.h"

#include "Game/Character/CharacterController/AnimationController.h"
#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/SurfaceSensor.h"
#include "Game/Weapons/WeaponController.h"
#include "eng/core/Fields.h"

namespace Game::Character::CharacterController {

void PlayerInitializer::Reflect(eng::TypeBuilder<PlayerInitializer>& t) {
  t.Field("PlayerAm", &PlayerInitializer::PlayerAm)
      .Field("PlayerWc", &PlayerInitializer::PlayerWc)
      .Field("PlayerStatus", &PlayerInitializer::PlayerStatus)
      .Field("WaterSensor", &PlayerInitializer::WaterSensor);
}

void PlayerInitializer::Initialaize() {
  eng::GameObject* self = gameObject();
  // A reference that is already set wins over the lookup. What was found stays for later runs, as
  // when PlayerManager::ResetPlayer initialises the default player a second time.
  if (!PlayerAm) PlayerAm = self->GetComponent<AnimationController>();
  if (!PlayerWc) PlayerWc = self->GetComponent<Weapons::WeaponController>();
  if (!PlayerStatus) PlayerStatus = self->GetComponent<CharacterController::Player>();
  if (!WaterSensor) WaterSensor = self->GetComponentInChildren<Character::SurfaceSensor>();
  if (AnimationController* controller = PlayerAm.get()) controller->Initialization();
  if (Weapons::WeaponController* weapons = PlayerWc.get()) weapons->Initialization();
  if (CharacterController::Player* player = PlayerStatus.get()) player->Initialization(true);
  if (Character::SurfaceSensor* sensor = WaterSensor.get()) sensor->Init();
}

}  // namespace Game::Character::CharacterController
