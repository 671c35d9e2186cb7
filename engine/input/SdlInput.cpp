/*
 * Translates SDL events into calls on the current input system's device, which keeps the state.
 * Positions are turned into pixels with y running up, and mouse and touch events that SDL
 * synthesises from each other are dropped so one gesture isn't counted twice. With no current
 * system the event is ignored.
 */
#include "eng/input/SdlInput.h"

#include <SDL.h>

#include "eng/input/InputSystem.h"

namespace eng::input {

namespace {

// Window coordinates run down from the top; ours run up from the bottom.
Vector2 FromWindow(const DeviceInput& in, float x, float y) {
  // In a window 1080 high, y = 100 from the top becomes 980 from the bottom.
  return {x, static_cast<float>(in.screenHeight()) - y};
}

KeyCode FromSdl(SDL_Keycode k) {
  if (k == SDLK_AC_BACK) return KeyCode::Escape;  // the phone's back key
  return static_cast<KeyCode>(k);
}

// SDL numbers the middle button 2 and the right one 3, so subtracting one would swap them. Other
// buttons give -1, which the caller skips.
int MouseButton(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

}  // namespace

void HandleSdlEvent(const SDL_Event& ev) {
  InputSystem* sys = InputSystem::Current();
  if (!sys) return;
  DeviceInput& in = sys->device();
  switch (ev.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // made up from the mouse, which is a touch already
      // Finger ids are unique per touch device only.
      int64_t finger = static_cast<int64_t>(ev.tfinger.fingerId) * 1000003 + static_cast<int64_t>(ev.tfinger.touchId);
      // SDL gives finger positions as fractions of the window: (0.25, 0.25) in 800 by 600 becomes
      // (200, 450).
      Vector2 p{ev.tfinger.x * static_cast<float>(in.screenWidth()),
                (1.0f - ev.tfinger.y) * static_cast<float>(in.screenHeight())};
      if (ev.type == SDL_FINGERDOWN) in.TouchDown(finger, p);
      else if (ev.type == SDL_FINGERMOTION) in.TouchMove(finger, p);
      else in.TouchUp(finger, p);
      break;
    }
    case SDL_MOUSEMOTION:
      if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
      in.MouseMove(FromWindow(in, static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (ev.button.which == SDL_TOUCH_MOUSEID) break;
      int b = MouseButton(ev.button.button);
      if (b < 0) break;
      // The pointer is moved first, so the press or release is recorded at the event's own
      // position even if no motion event came before it.
      in.MouseMove(FromWindow(in, static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)));
      if (ev.type == SDL_MOUSEBUTTONDOWN) in.MouseDown(b);
      else in.MouseUp(b);
      break;
    }
    case SDL_MOUSEWHEEL: {
      if (ev.wheel.which == SDL_TOUCH_MOUSEID) break;
      float y = static_cast<float>(ev.wheel.y);
      // With flipped scrolling SDL reports the opposite sign; negating restores the usual
      // direction.
      if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
      in.MouseWheel(y);
      break;
    }
    case SDL_KEYDOWN:
      if (ev.key.repeat) break;  // held keys stay held; the edge was the first event
      in.KeyDown(FromSdl(ev.key.keysym.sym));
      break;
    case SDL_KEYUP:
      in.KeyUp(FromSdl(ev.key.keysym.sym));
      break;
    case SDL_WINDOWEVENT:
      switch (ev.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: in.SetFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: in.SetFocus(false); break;
        // Later events are scaled and flipped with this size.
        case SDL_WINDOWEVENT_SIZE_CHANGED: in.SetScreenSize(ev.window.data1, ev.window.data2); break;
        default: break;
      }
      break;
    default:
      break;
  }
}

}  // namespace eng::input
