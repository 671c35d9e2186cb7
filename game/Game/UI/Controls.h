#pragma once
// The one way game code reads the player's controls: named virtual axes and buttons, written by the
// on-screen widgets and by the desktop keyboard and mouse. Switching the on-screen layouts joins later.
#include <string>

namespace Game::UI {

class Controls {
 public:
  // The axis' current value; an unknown name reads 0.
  static float GetAxis(const std::string& axeName);
  // Held this frame.
  static bool GetButton(const std::string& btnName);
  // Went down (up) this frame.
  static bool GetButtonDown(const std::string& btnName);
  static bool GetButtonUp(const std::string& btnName);
};

}  // namespace Game::UI
