#pragma once
// SDL events into the current engine's device input. The host passes every event it polls.
#include <SDL_events.h>

namespace eng::input {

// Touches, mouse, keys, window focus and size. Mouse events SDL makes up from touches are skipped (the
// touches come on their own), so a touch screen gives each finger once.
void HandleSdlEvent(const SDL_Event& event);

}  // namespace eng::input
