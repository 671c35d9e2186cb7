#include "eng/render/Screen.h"

#include "eng/core/Screen.h"

// One screen size for the whole game: the renderer's view of it is the core's.
namespace eng::render {

int Display::width() { return Screen::width(); }
int Display::height() { return Screen::height(); }
float Display::dpi() { return Screen::dpi(); }

void Display::Set(int width, int height, float dpi) {
  if (width >= 1 && height >= 1) Screen::SetSize(width, height);
  Screen::SetDpi(dpi);
}

void Display::Reset() { Screen::Reset(); }

}  // namespace eng::render
