#pragma once
// Points the game's managers and displays at a player that has just become current. The minimap and the
// upgrade panels join with the HUD and the shop; the camera and the stat displays are handed over now.
#include "eng/core/Engine.h"

namespace Game::Tools {

class PlayerSetuperHelper;

class PlayerSetuper {
 public:
  // The camera follows the helper's player. `ui` is the interface root (found in the scene when none).
  static void SetUpManagers(PlayerSetuperHelper* helper, eng::GameObject* ui = nullptr);
  // The new player takes over the default player's displays.
  static void SetUpUI(PlayerSetuperHelper* newHelper, PlayerSetuperHelper* defaultHelper, eng::GameObject* ui = nullptr);
};

}  // namespace Game::Tools
