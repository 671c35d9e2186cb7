#pragma once
// Raw pointer samples for the user interface: the host turns mouse and touch events into these, and the
// event system takes them once a frame, before the physics steps.
#include <vector>

#include "eng/math/Math.h"

namespace eng::ui {

enum class PointerPhase { Down, Move, Up, Cancel };

struct PointerSample {
  int id = 0;            // touch finger id; the mouse is pointer 0
  PointerPhase phase = PointerPhase::Move;
  Vector2 position;      // screen pixels, origin bottom-left
};

class PointerInput {
 public:
  // Thread-safe; samples wait until the next frame's event pass.
  static void Push(const PointerSample& s);
  static std::vector<PointerSample> Drain();
  static void Clear();
};

}  // namespace eng::ui
