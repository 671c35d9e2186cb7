#pragma once
// Device input: touches, keys, mouse and focus. Events (from SDL or a script) queue up between frames and
// are applied in order at the start of the next frame, so every reader sees one state for the whole frame.
// Positions are window pixels with the origin at the bottom-left, y up.
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "eng/input/KeyCode.h"
#include "eng/math/Vector2.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = -1;  // the lowest id free when the finger went down: 0 for the first finger (or the mouse)
  Vector2 position;
  Vector2 deltaPosition;  // movement since the previous frame
  Vector2 startPosition;
  TouchPhase phase = TouchPhase::Canceled;
};

}  // namespace eng

namespace eng::input {

struct DeviceEvent {
  enum class Kind { FingerDown, FingerMove, FingerUp, KeyDown, KeyUp, MouseMove, MouseDown, MouseUp, Wheel, Focus };
  Kind kind = Kind::KeyDown;
  int64_t finger = 0;  // the device's own finger id
  Vector2 position;
  bool hasPosition = false;
  KeyCode key = KeyCode::None;
  int button = 0;  // mouse: 0 left, 1 right, 2 middle
  float amount = 0;  // wheel notches, positive away from the user
  bool focused = true;
};

class DeviceInput {
 public:
  // ---- queueing: applied at the start of the next frame ----
  void Queue(const DeviceEvent& e) { pending_.push_back(e); }
  void TouchDown(int64_t finger, Vector2 position);
  void TouchMove(int64_t finger, Vector2 position);
  void TouchUp(int64_t finger);
  void TouchUp(int64_t finger, Vector2 position);
  void KeyDown(KeyCode key);
  void KeyUp(KeyCode key);
  void MouseMove(Vector2 position);
  void MouseDown(int button);
  void MouseUp(int button);
  void MouseWheel(float notches);
  void SetFocus(bool focused);

  // The left mouse button drives a touch (on by default, so desktop players can use the on-screen controls).
  void SetMouseAsTouch(bool on) { mouseAsTouch_ = on; }
  bool mouseAsTouch() const { return mouseAsTouch_; }
  void SetScreenSize(int width, int height);
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }

  // Applies the queued events. A finger that goes down and up within one frame shows Began in this frame
  // and Ended in the next, so a quick tap is never lost; keys show down and up in the same frame.
  void BeginFrame();

  // ---- reads ----
  int touchCount() const { return static_cast<int>(touches_.size()); }
  // Out of range: a touch with finger id -1 at the origin.
  const Touch& GetTouch(int index) const;
  const std::vector<Touch>& touches() const { return touches_; }

  bool GetKey(KeyCode k) const { return held_.count(static_cast<int>(k)) != 0; }
  bool GetKeyDown(KeyCode k) const { return down_.count(static_cast<int>(k)) != 0; }
  bool GetKeyUp(KeyCode k) const { return up_.count(static_cast<int>(k)) != 0; }
  bool anyKey() const { return !held_.empty(); }
  bool anyKeyDown() const { return !down_.empty(); }

  Vector2 mousePosition() const { return mousePosition_; }
  Vector2 mouseDelta() const { return mouseDelta_; }
  float mouseWheel() const { return wheel_; }
  bool GetMouseButton(int b) const { return GetKey(MouseKey(b)); }
  bool GetMouseButtonDown(int b) const { return GetKeyDown(MouseKey(b)); }
  bool GetMouseButtonUp(int b) const { return GetKeyUp(MouseKey(b)); }

  bool focused() const { return focused_; }
  // The focus changed in this frame's events.
  bool focusChanged() const { return focusChanged_; }

  static KeyCode MouseKey(int button) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
  }

 private:
  struct Slot {
    Touch touch;
    int64_t finger;
  };
  // Returns false when the event must wait for the next frame.
  bool Apply(const DeviceEvent& e);
  bool FingerDown(int64_t finger, Vector2 pos);
  bool FingerMove(int64_t finger, Vector2 pos);
  bool FingerUp(int64_t finger, const Vector2* pos);
  Slot* Live(int64_t finger);
  Slot* Any(int64_t finger);
  int FreeId() const;
  void LoseFocus();
  void Publish();

  static constexpr int64_t kMouseFinger = INT64_MIN;

  std::vector<DeviceEvent> pending_;
  std::vector<Slot> slots_;
  std::vector<Touch> touches_;  // slots_ sorted by finger id, as readers see them
  std::unordered_set<int> held_, down_, up_;
  Vector2 mousePosition_, mouseDelta_;
  float wheel_ = 0;
  bool focused_ = true;
  bool focusChanged_ = false;
  bool mouseAsTouch_ = true;
  int screenWidth_ = 1280, screenHeight_ = 720;
};

}  // namespace eng::input

namespace eng {

// Device input of the current engine, for game code (all reads are safe without an engine: nothing pressed).
class Input {
 public:
  static int touchCount();
  static Touch GetTouch(int index);
  static bool GetKey(KeyCode k);
  static bool GetKeyDown(KeyCode k);
  static bool GetKeyUp(KeyCode k);
  static bool anyKey();
  static bool anyKeyDown();
  static Vector2 mousePosition();
  static float mouseWheel();
  static bool GetMouseButton(int b);
  static bool GetMouseButtonDown(int b);
  static bool GetMouseButtonUp(int b);
  static bool isFocused();
  static int screenWidth();
  static int screenHeight();
};

}  // namespace eng
