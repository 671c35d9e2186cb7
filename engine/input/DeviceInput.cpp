/*
 * Turns queued touch, key, mouse, wheel and focus events into the state that game code reads
 * during a frame. BeginFrame clears the last frame's edges and deltas, applies the queue in order
 * and publishes the touches. When an event would hide a touch's phase, Apply returns false and the
 * event waits for the next frame, along with the later events of that finger; a quick tap
 * therefore shows Began in one frame and Ended in the next. The static Input reads at the end use
 * the current system's device and return neutral values when there is none.
 */
#include <algorithm>

#include "eng/input/Input.h"
#include "eng/input/InputSystem.h"

namespace eng::input {

using Kind = DeviceEvent::Kind;

// ---------------------------------------------------------------- queueing

void DeviceInput::TouchDown(int64_t finger, Vector2 position) {
  DeviceEvent e;
  e.kind = Kind::FingerDown;
  e.finger = finger;
  e.position = position;
  e.hasPosition = true;
  Queue(e);
}

void DeviceInput::TouchMove(int64_t finger, Vector2 position) {
  DeviceEvent e;
  e.kind = Kind::FingerMove;
  e.finger = finger;
  e.position = position;
  e.hasPosition = true;
  Queue(e);
}

// hasPosition is not set here, so the touch ends at its last known place.
void DeviceInput::TouchUp(int64_t finger) {
  DeviceEvent e;
  e.kind = Kind::FingerUp;
  e.finger = finger;
  Queue(e);
}

void DeviceInput::TouchUp(int64_t finger, Vector2 position) {
  DeviceEvent e;
  e.kind = Kind::FingerUp;
  e.finger = finger;
  e.position = position;
  e.hasPosition = true;
  Queue(e);
}

void DeviceInput::KeyDown(KeyCode key) {
  DeviceEvent e;
  e.kind = Kind::KeyDown;
  e.key = key;
  Queue(e);
}

void DeviceInput::KeyUp(KeyCode key) {
  DeviceEvent e;
  e.kind = Kind::KeyUp;
  e.key = key;
  Queue(e);
}

void DeviceInput::MouseMove(Vector2 position) {
  DeviceEvent e;
  e.kind = Kind::MouseMove;
  e.position = position;
  e.hasPosition = true;
  Queue(e);
}

// Carries no position: the press lands wherever the mouse is when the event is applied, so queue
// the MouseMove first.
void DeviceInput::MouseDown(int button) {
  DeviceEvent e;
  e.kind = Kind::MouseDown;
  e.button = button;
  Queue(e);
}

void DeviceInput::MouseUp(int button) {
  DeviceEvent e;
  e.kind = Kind::MouseUp;
  e.button = button;
  Queue(e);
}

void DeviceInput::MouseWheel(float notches) {
  DeviceEvent e;
  e.kind = Kind::Wheel;
  e.amount = notches;
  Queue(e);
}

void DeviceInput::SetFocus(bool focused) {
  DeviceEvent e;
  e.kind = Kind::Focus;
  e.focused = focused;
  Queue(e);
}

// Takes effect at once, without going through the queue. Negative sizes become 0, which
// DesktopControls treats as no screen to scale by.
void DeviceInput::SetScreenSize(int width, int height) {
  screenWidth_ = std::max(0, width);
  screenHeight_ = std::max(0, height);
}

// ---------------------------------------------------------------- the frame

void DeviceInput::BeginFrame() {
  // Touches that ended last frame leave now, and their ids become free.
  slots_.erase(std::remove_if(slots_.begin(), slots_.end(),
                              [](const Slot& s) {
                                return s.touch.phase == TouchPhase::Ended || s.touch.phase == TouchPhase::Canceled;
                              }),
               slots_.end());
  // Must come before the events are applied: a touch that began last frame leaves Began here,
  // which is what lets its held-back release through this time.
  for (Slot& s : slots_) {
    s.touch.phase = TouchPhase::Stationary;
    s.touch.deltaPosition = Vector2::zero();
  }
  // Edges last one frame. held_ is left alone, since a key stays down until its release or a loss
  // of focus.
  down_.clear();
  up_.clear();
  mouseDelta_ = Vector2::zero();
  wheel_ = 0;
  focusChanged_ = false;

  std::vector<DeviceEvent> events;
  // Taking the whole queue first means that held-back events can go back into pending_ without
  // being visited again in this frame.
  events.swap(pending_);
  std::vector<DeviceEvent> later;
  std::vector<int64_t> waiting;  // fingers with an event held back: the rest of theirs waits too, in order
  for (const DeviceEvent& e : events) {
    // The mouse is one more finger when it drives a touch.
    bool fingerEvent = e.kind == Kind::FingerDown || e.kind == Kind::FingerMove || e.kind == Kind::FingerUp;
    bool mouseEvent = mouseAsTouch_ && (e.kind == Kind::MouseDown || e.kind == Kind::MouseUp || e.kind == Kind::MouseMove);
    bool ordered = fingerEvent || mouseEvent;
    // Mouse events share one stream, the mouse's finger. Keys, wheel and focus get this value too,
    // but it is unused because they are not ordered.
    int64_t stream = fingerEvent ? e.finger : kMouseFinger;
    if (ordered && std::find(waiting.begin(), waiting.end(), stream) != waiting.end()) {
      later.push_back(e);
      continue;
    }
    // Down, up, down of one finger in a single frame spreads over three: the first shows Began
    // while the up is refused and the second down waits; the next shows Ended and refuses the
    // down, as the old slot is still there; the third starts the new touch.
    if (!Apply(e)) {
      later.push_back(e);
      if (ordered) waiting.push_back(stream);
    }
  }
  // Events that arrived while applying (none today) stay behind the held-back ones.
  later.insert(later.end(), pending_.begin(), pending_.end());
  pending_.swap(later);
  // Comes last, so the published list holds the finished state of the frame.
  Publish();
}

// True means the event is used up, even if it was ignored; false asks BeginFrame to offer it again
// next frame.
bool DeviceInput::Apply(const DeviceEvent& e) {
  switch (e.kind) {
    case Kind::FingerDown:
      return FingerDown(e.finger, e.position);
    case Kind::FingerMove:
      return FingerMove(e.finger, e.position);
    case Kind::FingerUp:
      return FingerUp(e.finger, e.hasPosition ? &e.position : nullptr);
    case Kind::KeyDown:
      // The insert succeeds only for a key not yet held, so repeated downs from a held key give a
      // single down edge.
      if (e.key != KeyCode::None && held_.insert(static_cast<int>(e.key)).second) down_.insert(static_cast<int>(e.key));
      return true;
    case Kind::KeyUp:
      // A release of a key that is not held, such as one already dropped by a loss of focus, gives
      // no up edge.
      if (held_.erase(static_cast<int>(e.key))) up_.insert(static_cast<int>(e.key));
      return true;
    case Kind::MouseMove: {
      Vector2 d = e.position - mousePosition_;
      // Adds up over the frame: moves from 0 to 3 and then to 5 give a delta of 5.
      mouseDelta_ = mouseDelta_ + d;
      mousePosition_ = e.position;
      if (mouseAsTouch_ && GetKey(MouseKey(0))) {
        // The mouse touch may be waiting for its release to show; motion then has nothing to move.
        if (Slot* s = Live(kMouseFinger)) {
          s->touch.deltaPosition = s->touch.deltaPosition + (e.position - s->touch.position);
          s->touch.position = e.position;
          if (s->touch.phase != TouchPhase::Began) s->touch.phase = TouchPhase::Moved;
        }
      }
      return true;
    }
    case Kind::MouseDown: {
      if (e.button < 0 || e.button > 2) return true;
      if (e.button == 0 && mouseAsTouch_) {
        // The touch's down must be seen before anything else happens to it.
        Slot* s = Any(kMouseFinger);
        // Checked before held_ changes, so a refused press leaves no trace, and the key edge and
        // the touch show up in the same frame.
        if (s && (s->touch.phase == TouchPhase::Ended || s->touch.phase == TouchPhase::Canceled)) return false;
      }
      int k = static_cast<int>(MouseKey(e.button));
      if (held_.insert(k).second) down_.insert(k);
      if (e.button == 0 && mouseAsTouch_) FingerDown(kMouseFinger, mousePosition_);
      return true;
    }
    case Kind::MouseUp: {
      if (e.button < 0 || e.button > 2) return true;
      if (e.button == 0 && mouseAsTouch_) {
        Slot* s = Live(kMouseFinger);
        // Refused before the key is released, for the same reason: button and touch must end
        // together.
        if (s && s->touch.phase == TouchPhase::Began) return false;
      }
      int k = static_cast<int>(MouseKey(e.button));
      if (held_.erase(k)) up_.insert(k);
      // A touch still in Began was turned back above, so this call cannot ask to wait and its
      // result can be dropped.
      if (e.button == 0 && mouseAsTouch_) FingerUp(kMouseFinger, &mousePosition_);
      return true;
    }
    case Kind::Wheel:
      wheel_ += e.amount;
      return true;
    case Kind::Focus:
      // Repeated reports of the same state do nothing, so held keys are dropped once per loss.
      if (e.focused != focused_) {
        focused_ = e.focused;
        focusChanged_ = true;
        if (!focused_) LoseFocus();
      }
      return true;
  }
  return true;
}

// Finds the finger's running touch. One that has ended or been canceled is skipped, though its
// slot stays until the next BeginFrame.
DeviceInput::Slot* DeviceInput::Live(int64_t finger) {
  for (Slot& s : slots_)
    if (s.finger == finger && s.touch.phase != TouchPhase::Ended && s.touch.phase != TouchPhase::Canceled) return &s;
  return nullptr;
}

// Also finds finished touches. Any without Live means that the finger was lifted or canceled in
// this frame.
DeviceInput::Slot* DeviceInput::Any(int64_t finger) {
  for (Slot& s : slots_)
    if (s.finger == finger) return &s;
  return nullptr;
}

// Gives the lowest id not in use: with 0 and 2 taken, the answer is 1. Finished touches still
// occupy theirs until their slot is erased.
int DeviceInput::FreeId() const {
  for (int id = 0;; ++id) {
    bool used = std::any_of(slots_.begin(), slots_.end(), [&](const Slot& s) { return s.touch.fingerId == id; });
    if (!used) return id;
  }
}

bool DeviceInput::FingerDown(int64_t finger, Vector2 pos) {
  if (Slot* s = Live(finger)) return FingerMove(s->finger, pos);  // a second down of a held finger
  // The same finger ended earlier in this frame: its new touch starts next frame.
  if (Any(finger)) return false;
  Slot s;
  s.finger = finger;
  s.touch.fingerId = FreeId();
  s.touch.position = pos;
  s.touch.startPosition = pos;
  s.touch.phase = TouchPhase::Began;
  // Growing the vector can move its elements, so a Slot pointer from Live or Any must not be kept
  // across this call.
  slots_.push_back(s);
  return true;
}

bool DeviceInput::FingerMove(int64_t finger, Vector2 pos) {
  Slot* s = Live(finger);
  // A move for a finger with no slot at all is used up and dropped.
  if (!s) return !Any(finger);  // moves after a release in this frame belong to a later touch
  s->touch.deltaPosition = s->touch.deltaPosition + (pos - s->touch.position);
  s->touch.position = pos;
  // Began outranks Moved, so a touch that starts and moves in one frame is still seen starting;
  // the motion shows in its delta.
  if (s->touch.phase != TouchPhase::Began) s->touch.phase = TouchPhase::Moved;
  return true;
}

bool DeviceInput::FingerUp(int64_t finger, const Vector2* pos) {
  Slot* s = Live(finger);
  if (!s) return true;  // nothing to lift
  // The release waits a frame, or the touch would go straight to Ended and readers would never see
  // it begin.
  if (s->touch.phase == TouchPhase::Began) return false;
  if (pos) {
    s->touch.deltaPosition = s->touch.deltaPosition + (*pos - s->touch.position);
    s->touch.position = *pos;
  }
  s->touch.phase = TouchPhase::Ended;
  return true;
}

// Running touches become Canceled and leave at the next BeginFrame; those already Ended keep that
// phase.
void DeviceInput::LoseFocus() {
  // Releases never come for what was held when the window lost focus.
  for (Slot& s : slots_)
    if (s.touch.phase != TouchPhase::Ended) s.touch.phase = TouchPhase::Canceled;
  // Every held key gets an up edge, so code waiting for a release is not left hanging. The copy
  // has to precede the clear.
  for (int k : held_) up_.insert(k);
  held_.clear();
}

void DeviceInput::Publish() {
  touches_.clear();
  for (const Slot& s : slots_) touches_.push_back(s.touch);
  // Slot order is not id order once an id is reused: a new touch with id 0 sits behind an older
  // one with id 1. An index into this list is not a fingerId.
  std::stable_sort(touches_.begin(), touches_.end(),
                   [](const Touch& a, const Touch& b) { return a.fingerId < b.fingerId; });
}

const Touch& DeviceInput::GetTouch(int index) const {
  // Static because the method returns a reference, which has to stay valid after a bad index.
  static const Touch none{};
  if (index < 0 || index >= touchCount()) return none;
  return touches_[static_cast<size_t>(index)];
}

}  // namespace eng::input

// ---------------------------------------------------------------- static reads for game code

namespace eng {

namespace {
// Null while no input system is current, so each read below tests it first.
input::DeviceInput* Dev() {
  using input::InputSystem;
  InputSystem* s = InputSystem::Current();
  return s ? &s->device() : nullptr;
}
}  // namespace

int Input::touchCount() { return Dev() ? Dev()->touchCount() : 0; }
Touch Input::GetTouch(int index) { return Dev() ? Dev()->GetTouch(index) : Touch{}; }
bool Input::GetKey(KeyCode k) { return Dev() && Dev()->GetKey(k); }
bool Input::GetKeyDown(KeyCode k) { return Dev() && Dev()->GetKeyDown(k); }
bool Input::GetKeyUp(KeyCode k) { return Dev() && Dev()->GetKeyUp(k); }
bool Input::anyKey() { return Dev() && Dev()->anyKey(); }
bool Input::anyKeyDown() { return Dev() && Dev()->anyKeyDown(); }
Vector2 Input::mousePosition() { return Dev() ? Dev()->mousePosition() : Vector2::zero(); }
float Input::mouseWheel() { return Dev() ? Dev()->mouseWheel() : 0.0f; }
bool Input::GetMouseButton(int b) { return Dev() && Dev()->GetMouseButton(b); }
bool Input::GetMouseButtonDown(int b) { return Dev() && Dev()->GetMouseButtonDown(b); }
bool Input::GetMouseButtonUp(int b) { return Dev() && Dev()->GetMouseButtonUp(b); }
// Without a device the answer is true, unlike the other reads, so the game does not behave as if
// it had lost focus.
bool Input::isFocused() { return !Dev() || Dev()->focused(); }
int Input::screenWidth() { return Dev() ? Dev()->screenWidth() : 0; }
int Input::screenHeight() { return Dev() ? Dev()->screenHeight() : 0; }

}  // namespace eng
