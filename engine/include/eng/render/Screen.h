#pragma once
// The size of the screen the game draws to. The host sets it from the window; headless runs keep a
// virtual 1280 x 720 screen so layout and camera maths still have something to work with.
namespace eng::render {

class Display {
 public:
  static int width();
  static int height();
  // Dots per inch; 0 when the platform does not say (headless, offscreen).
  static float dpi();
  // Set by the host on start, resize and restore. Sizes below 1 (a minimised window) are ignored, so the
  // user interface keeps the layout of the last real size.
  static void Set(int width, int height, float dpi);
  static void Reset();
};

}  // namespace eng::render
