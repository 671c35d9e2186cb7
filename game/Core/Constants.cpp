/*
 * Turns a scene value into its name, with an empty string when no case matches.
 */
#include "Core/Constants.h"

std::string Constants::SceneName(Scenes scene) {
  switch (scene) {
    case Scenes::Menu: return "Menu";
    case Scenes::Game: return "Game";
    case Scenes::PerformanceDetecting: return "PerformanceDetecting";
  }
  return {};
}
