#pragma once
// The display the game draws to: size in pixels and density. The host sets it; headless runs keep the defaults.
namespace eng {

class Screen {
 public:
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;

  static int width();
  static int height();
  // Dots per inch; 0 when the display does not report it.
  static float dpi();

  static void SetSize(int width, int height);
  static void SetDpi(float dpi);
  // Back to 1280 x 720 with an unknown density.
  static void Reset();
};

}  // namespace eng
