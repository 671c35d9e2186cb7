#include "Game/Character/Config/Config.h"

namespace Game::Character::Config {

void Config::OnGUI() {
  if (!enableLiveGUI) return;
  GUIWindow();
}

void Config::GUIWindow() {}

}  // namespace Game::Character::Config
