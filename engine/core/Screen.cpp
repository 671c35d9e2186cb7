#include "eng/core/Screen.h"

#include <atomic>

namespace eng {

namespace {
// The window thread may report a resize while game code reads the size.
std::atomic<int> g_width{Screen::kDefaultWidth};
std::atomic<int> g_height{Screen::kDefaultHeight};
std::atomic<float> g_dpi{0.0f};
}  // namespace

int Screen::width() { return g_width.load(std::memory_order_relaxed); }
int Screen::height() { return g_height.load(std::memory_order_relaxed); }
float Screen::dpi() { return g_dpi.load(std::memory_order_relaxed); }

void Screen::SetSize(int width, int height) {
  g_width.store(width > 0 ? width : 0, std::memory_order_relaxed);
  g_height.store(height > 0 ? height : 0, std::memory_order_relaxed);
}

void Screen::SetDpi(float dpi) { g_dpi.store(dpi > 0.0f ? dpi : 0.0f, std::memory_order_relaxed); }

void Screen::Reset() {
  SetSize(kDefaultWidth, kDefaultHeight);
  SetDpi(0.0f);
}

}  // namespace eng
