/*
 * Keeps the level and menu state in one function-local static that the static accessors reach
 * through instance(); setters store values unchecked.
 */
#include "Core/MApplication.h"

MApplication::MApplication() = default;

MApplication& MApplication::instance() {
  static MApplication app;
  return app;
}

int MApplication::CurrentLevel() { return instance().currentLevel_; }
void MApplication::SetCurrentLevel(int level) { instance().currentLevel_ = level; }
Constants::MenuState MApplication::MenuState() { return instance().menuState_; }
void MApplication::SetMenuState(Constants::MenuState state) { instance().menuState_ = state; }
