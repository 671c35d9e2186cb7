#pragma once
// A 1280 x 720 GL window on SDL's offscreen driver (Mesa's software renderer) for frame benchmarks; null,
// with the benchmark skipped, where no context can be made.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "eng/host/Host.h"

namespace benchutil {

inline std::unique_ptr<eng::host::Window> OpenOffscreenWindow(benchmark::State& state) {
  if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  std::string why;
  auto window = eng::host::Window::Open(1280, 720, "bench", &why);
  if (!window) state.SkipWithError(("no GL context: " + why).c_str());
  return window;
}

}  // namespace benchutil
