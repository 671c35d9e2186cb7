#pragma once
// Run-wide application state: the level picked in the level select and the menu panel to open first on
// the way back to the menu. Static, so it outlives every scene.
#include "Core/Constants.h"

class MApplication {
 public:
  MApplication(const MApplication&) = delete;
  MApplication& operator=(const MApplication&) = delete;

  // Made on first use.
  static MApplication& instance();

  static int CurrentLevel();
  static void SetCurrentLevel(int level);
  static Constants::MenuState MenuState();
  static void SetMenuState(Constants::MenuState state);

 private:
  MApplication();
  int currentLevel_ = 0;
  Constants::MenuState menuState_ = Constants::MenuState::None;
};
