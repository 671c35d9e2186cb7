#include "eng/render/Screen.h"

#include <atomic>

namespace eng::render {
namespace {
constexpr int kDefaultWidth = 1280, kDefaultHeight = 720;
std::atomic<int> g_width{kDefaultWidth}, g_height{kDefaultHeight};
std::atomic<float> g_dpi{0.0f};
}  // namespace

int Display::width() { return g_width.load(); }
int Display::height() { return g_height.load(); }
float Display::dpi() { return g_dpi.load(); }

void Display::Set(int width, int height, float dpi) {
  if (width >= 1 && height >= 1) {
    g_width = width;
    g_height = height;
  }
  g_dpi = dpi > 0 ? dpi : 0.0f;
}

void Display::Reset() {
  g_width = kDefaultWidth;
  g_height = kDefaultHeight;
  g_dpi = 0.0f;
}

}  // namespace eng::render
