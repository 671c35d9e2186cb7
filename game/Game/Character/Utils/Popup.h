#pragma once
// A drop-down list for immediate-mode debug panels.
#include <functional>
#include <string>
#include <vector>

#include "eng/math/Math.h"

namespace Game::Character::Utils {

class Popup {
 public:
  static const int popupListHash;

  // Draws the button as a label; a press inside opens the list of one 20-high row per item below the
  // rectangle's top-left, whose rows set listEntry; the release after opening calls back, closes and
  // gives true.
  static bool List(const eng::Rect& position, bool& showList, int& listEntry, const std::string& buttonContent,
                   const std::vector<std::string>& list, const std::function<void()>& callBack);
};

}  // namespace Game::Character::Utils
