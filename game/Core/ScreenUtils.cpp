/*
 * Turns the screen's pixel size and density into multipliers, queried afresh on each call.
 */
#include "Core/ScreenUtils.h"

#include "eng/core/Screen.h"

float ScreenUtils::ScaleRatio() {
  return static_cast<float>(eng::Screen::height() + eng::Screen::width()) / 3000.0f;
}

float ScreenUtils::DpxRatio() {
  float dpi = eng::Screen::dpi();
  return dpi == 0.0f ? 1.0f : dpi / 160.0f;
}
