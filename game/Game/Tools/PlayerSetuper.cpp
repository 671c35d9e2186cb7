#include "Game/Tools/PlayerSetuper.h"

#include "Game/Character/CameraManager.h"
#include "Game/Character/CharacterController/Player.h"
#include "Game/Tools/PlayerSetuperHelper.h"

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
  if (!player || !original || player == original) return;
  player->Health.StatDisplay = original->Health.StatDisplay;
}

}  // namespace Game::Tools
