/*
 * Hands the camera and the on-screen displays over to another player. Both methods reach the
 * player through its set-up helper and quietly do nothing when the helper or its player is
 * missing. The camera needs only the new helper, while the displays are copied from the default
 * player's helper.
 */
#include "Game/Tools/PlayerSetuper.h"

#include "Game/Character/CameraManager.h"
#include "Game/Character/CharacterController/Player.h"
#include "Game/Tools/PlayerSetuperHelper.h"
#include "Game/Weapons/WeaponController.h"

namespace Game::Tools {

void PlayerSetuper::SetUpManagers(PlayerSetuperHelper* helper, eng::GameObject*) {
  Character::CharacterController::Player* player = helper ? helper->PlayerScript.get() : nullptr;
  if (!player) return;
  if (Character::CameraManager* cameras = Character::CameraManager::Instance())
    cameras->SetCameraTarget(player->transform());
}

void PlayerSetuper::SetUpUI(PlayerSetuperHelper* newHelper, PlayerSetuperHelper* defaultHelper, eng::GameObject*) {
  Character::CharacterController::Player* player = newHelper ? newHelper->PlayerScript.get() : nullptr;
  Character::CharacterController::Player* original = defaultHelper ? defaultHelper->PlayerScript.get() : nullptr;
  // For the default player itself there is nothing to copy, as source and target are the same.
  if (!player || !original || player == original) return;
  // The health display is replaced unconditionally, unlike the weapon links below, which are
  // filled only where empty so that a template's own links survive.
  player->Health.StatDisplay = original->Health.StatDisplay;
  // A player template carries no links into the scene's HUD: it shows its weapon where the default player does.
  Weapons::WeaponController* weapons = newHelper->WeaponController.get();
  const Weapons::WeaponController* hud = defaultHelper->WeaponController.get();
  if (!weapons || !hud) return;
  if (!weapons->AmmoText) weapons->AmmoText = hud->AmmoText;
  if (!weapons->WeaponImage) weapons->WeaponImage = hud->WeaponImage;
}

}  // namespace Game::Tools
