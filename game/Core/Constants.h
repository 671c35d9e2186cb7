#pragma once
// Scene and menu-state names. A scene is loaded by its member's name, so the scene files carry these names.
#include <string>

class Constants {
 public:
  enum class Scenes : int { Menu = 0, Game = 1, PerformanceDetecting = 2 };
  // Which menu panel opens first when the menu scene starts.
  enum class MenuState : int { None = 0, Levels = 1 };

  // The member's name; empty for a value outside the enumeration (broken scene data).
  static std::string SceneName(Scenes scene);
};
