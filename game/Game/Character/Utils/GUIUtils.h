#pragma once
// Rows of the parameter sets' live editing window: a label column 130 wide, then the editor. Each
// returns whether the value changed. They draw only inside a window body of the immediate layer.
#include <string>
#include <vector>

#include "eng/math/Math.h"

namespace Game::Character::Utils {

class GUIUtils {
 public:
  static inline float labelMaxWidth = 130.0f;

  // The value is clamped to [min, max].
  static bool SliderEdit(const std::string& label, float min, float max, float& value);
  static bool Toggle(const std::string& label, bool& value);
  static bool String(const std::string& label, std::string& input);
  // One text field per component, parsed back as a number (text that is no number keeps the value).
  static bool Vector2(const std::string& label, eng::Vector2& input);
  static bool Vector3(const std::string& label, eng::Vector3& input);
  // Draws nothing and reports no change.
  static bool Selection(const std::string& label, const std::vector<std::string>& labels, int& index);
  // A full-width label row of that height.
  static void Separator(const std::string& label, float height);

  // A float as the field shows it, and the number a field's text gives (false when it gives none).
  static std::string FloatText(float v);
  static bool ParseFloat(const std::string& text, float& out);
};

}  // namespace Game::Character::Utils
