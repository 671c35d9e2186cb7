/*
 * Toggles the played character between PlayerTemplate and the default one. Nothing about the
 * current choice is kept here: each switch asks the player manager which one is in play, so a
 * change made elsewhere cannot put the toggle out of step.
 */
#include "Game/Character/Cheats/PlayerSwitcher.h"

#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/CharacterController/PlayerManager.h"
#include "eng/core/Application.h"
#include "eng/core/Fields.h"
#include "eng/core/Log.h"
#include "eng/input/Input.h"

namespace Game::Character::Cheats {

void PlayerSwitcher::Reflect(eng::TypeBuilder<PlayerSwitcher>& t) {
  t.Field("PlayerTemplate", &PlayerSwitcher::PlayerTemplate).Method("Switch", &PlayerSwitcher::Switch);
}

void PlayerSwitcher::Switch() {
  CharacterController::PlayerManager* players = CharacterController::PlayerManager::Instance();
  if (!players) {
    eng::Log::Error("PlayerSwitcher: no player manager");
    return;
  }
  if (players->IsOriginalPlayer()) {
    players->SwitchPlayer(PlayerTemplate.get());
  } else {
    players->ResetPlayer();
  }
  // Read back from the manager, so the log names the player actually in place after the switch.
  if (CharacterController::Player* now = players->Player.get())
    eng::Log::Info("Debug: the player is " + now->gameObject()->name());
}

void PlayerSwitcher::Update() {
  // The build check guards only the key; Switch itself has none.
  if (eng::Application::isDebugBuild() && eng::Input::GetKeyDown(Key)) Switch();
}

}  // namespace Game::Character::Cheats
