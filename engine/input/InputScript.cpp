/*
 * Replays input from a text script in which each line gives a frame number and a command. Parse
 * turns the lines into steps sorted by frame, and Feed queues the steps that are due on the device
 * and passes touches, mouse moves and the left button to a shared hook as pointer samples. next_
 * marks the first step not yet fed. LoadInputScript ties it together for the current engine by
 * loading a file and handing the script to its InputSystem.
 */
#include "eng/input/InputScript.h"

#include <algorithm>
#include <mutex>
#include <sstream>

#include "eng/core/Assets.h"
#include "eng/core/Log.h"
#include "eng/input/InputSystem.h"

namespace eng::input {

namespace {

using Kind = DeviceEvent::Kind;

DeviceEvent Finger(Kind kind, int64_t id) {
  DeviceEvent e;
  e.kind = kind;
  e.finger = id;
  return e;
}

}  // namespace

// All or nothing: a bad line is logged and parsing goes on, so one run reports the errors of every
// line, but after any error the steps already loaded stay in place.
bool InputScript::Parse(const std::string& text, const std::string& origin) {
  std::vector<Step> steps;
  bool ok = true;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // Cuts from the first # to the end of the line, so a comment may follow a command; a line left
    // blank is skipped below.
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string first;
    if (!(words >> first)) continue;
    auto fail = [&](const std::string& why) {
      Log::Error("input script " + origin + ":" + std::to_string(number) + ": " + why);
      ok = false;
    };
    int frame = 0;
    try {
      size_t used = 0;
      frame = std::stoi(first, &used);
      // stoi stops at the first character that is not a digit and would read "12ab" as 12, so the
      // whole word must have been used. The throw lands in the catch below, as do numbers too
      // large for an int.
      if (used != first.size()) throw std::invalid_argument(first);
    } catch (...) {
      fail("the line must start with a frame number, not \"" + first + "\"");
      continue;
    }
    if (frame < 1) {
      fail("frames count from 1");
      continue;
    }
    std::string command;
    words >> command;
    auto number2 = [&](float& x, float& y) { return static_cast<bool>(words >> x >> y); };
    auto key = [&](KeyCode& k) {
      std::string name;
      if (!(words >> name)) return false;
      k = KeyCodeFromName(name);
      // A name that maps to None counts as unknown.
      return k != KeyCode::None;
    };
    // True when another word is left on the line, which lets commands reject trailing text.
    auto extra = [&]() {
      std::string rest;
      return static_cast<bool>(words >> rest);
    };
    // Collects the steps of this line alone, one or two of them; they join the rest only once the
    // line has proved valid.
    std::vector<Step> made;
    if (command == "touch" || command == "move" || command == "tap") {
      long long id;
      float x, y;
      if (!(words >> id) || !number2(x, y) || extra()) {
        fail(command + " needs a finger id and a position: ID X Y");
        continue;
      }
      DeviceEvent e = Finger(command == "move" ? Kind::FingerMove : Kind::FingerDown, id);
      e.position = {x, y};
      e.hasPosition = true;
      made.push_back({frame, e});
      // The release falls on the next frame and has no position, so it lifts where the finger went
      // down: "5 tap 1 100 200" gives a down on frame 5 and an up on frame 6.
      if (command == "tap") made.push_back({frame + 1, Finger(Kind::FingerUp, id)});
    } else if (command == "release") {
      long long id;
      if (!(words >> id)) {
        fail("release needs a finger id");
        continue;
      }
      DeviceEvent e = Finger(Kind::FingerUp, id);
      float x, y;
      if (words >> x) {
        if (!(words >> y) || extra()) {
          fail("release takes a finger id and, optionally, a position: ID [X Y]");
          continue;
        }
        e.position = {x, y};
        e.hasPosition = true;
      }
      made.push_back({frame, e});
    } else if (command == "keydown" || command == "keyup" || command == "key") {
      KeyCode k;
      if (!key(k) || extra()) {
        fail(command + " needs one known key name (Space, W, LeftShift, Return...)");
        continue;
      }
      DeviceEvent e;
      e.kind = command == "keyup" ? Kind::KeyUp : Kind::KeyDown;
      e.key = k;
      made.push_back({frame, e});
      if (command == "key") {
        e.kind = Kind::KeyUp;
        // The same event is reused with its kind changed, so press and release name the same key
        // on consecutive frames.
        made.push_back({frame + 1, e});
      }
    } else if (command == "mouse") {
      float x, y;
      if (!number2(x, y) || extra()) {
        fail("mouse needs a position: X Y");
        continue;
      }
      DeviceEvent e;
      e.kind = Kind::MouseMove;
      e.position = {x, y};
      e.hasPosition = true;
      made.push_back({frame, e});
    } else if (command == "mousedown" || command == "mouseup") {
      int b;
      if (!(words >> b) || b < 0 || b > 2 || extra()) {
        fail(command + " needs a button: 0, 1 or 2");
        continue;
      }
      DeviceEvent e;
      e.kind = command == "mousedown" ? Kind::MouseDown : Kind::MouseUp;
      e.button = b;
      made.push_back({frame, e});
    } else if (command == "wheel") {
      float n;
      if (!(words >> n) || extra()) {
        fail("wheel needs a number of notches");
        continue;
      }
      DeviceEvent e;
      e.kind = Kind::Wheel;
      e.amount = n;
      made.push_back({frame, e});
    } else if (command == "focus") {
      std::string v;
      if (!(words >> v) || (v != "on" && v != "off") || extra()) {
        fail("focus needs on or off");
        continue;
      }
      DeviceEvent e;
      e.kind = Kind::Focus;
      e.focused = v == "on";
      made.push_back({frame, e});
    } else {
      fail(command.empty() ? std::string("a command must follow the frame")
                           : "unknown command \"" + command + "\"");
      continue;
    }
    steps.insert(steps.end(), made.begin(), made.end());
  }
  if (!ok) return false;
  // Lines may come in any order, and the release of a tap or key can land after steps of later
  // lines. A stable sort keeps steps of the same frame in the order they were written.
  std::stable_sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return a.frame < b.frame; });
  steps_ = std::move(steps);
  // Starts the new script from its first step.
  next_ = 0;
  return true;
}

bool InputScript::LoadFile(const std::string& path) {
  auto text = Assets::ReadFile(path);
  if (!text) {
    Log::Error("input script " + path + " cannot be read");
    return false;
  }
  return Parse(*text, path);
}

namespace {
std::mutex g_hookMutex;
// A static inside a function is built on first use, so the hook can be set even while other
// globals are being initialized.
ScriptedPointerHook& Hook() {
  static ScriptedPointerHook hook;
  return hook;
}
}  // namespace

void SetScriptedPointerHook(ScriptedPointerHook hook) {
  std::lock_guard lock(g_hookMutex);
  Hook() = std::move(hook);
}

void InputScript::Feed(DeviceInput& device, int frame) {
  // Uses <= so that steps of skipped frames are caught up, in order, instead of being lost.
  while (next_ < steps_.size() && steps_[next_].frame <= frame) {
    const DeviceEvent& e = steps_[next_++].event;
    // The device applies the event at its next BeginFrame, whereas the hook hears of it right
    // away.
    device.Queue(e);
    FeedPointer(e);
  }
}

void InputScript::FeedPointer(const DeviceEvent& e) {
  ScriptedPointer p;
  switch (e.kind) {
    case Kind::FingerDown:
    case Kind::FingerMove:
    case Kind::FingerUp: {
      // Remembers each finger's last place, so that a release written without a position can
      // report where the finger was.
      Vector2& at = fingerAt_[e.finger];
      if (e.hasPosition) at = e.position;
      // Folds any id into 1..1000, negative ones included: 2 becomes 3, 1234 becomes 235 and -1
      // becomes 1000. Ids 1000 apart share a pointer.
      p.id = static_cast<int>(((e.finger % 1000) + 1000) % 1000) + 1;
      p.phase = e.kind == Kind::FingerDown ? ScriptedPointer::Phase::Down
                : e.kind == Kind::FingerMove ? ScriptedPointer::Phase::Move
                                             : ScriptedPointer::Phase::Up;
      p.position = at;
      // Erased only after the position has been copied into p, because at refers into this map
      // entry.
      if (e.kind == Kind::FingerUp) fingerAt_.erase(e.finger);
      break;
    }
    case Kind::MouseMove:
      mouseAt_ = e.position;
      p.phase = ScriptedPointer::Phase::Move;
      p.position = mouseAt_;
      break;
    case Kind::MouseDown:
    case Kind::MouseUp:
      if (e.button != 0) return;  // the interface hears the left button only, as from the window
      p.phase = e.kind == Kind::MouseDown ? ScriptedPointer::Phase::Down : ScriptedPointer::Phase::Up;
      p.position = mouseAt_;
      break;
    default: return;
  }
  // The hook is copied under the lock and called outside it, so it may itself call
  // SetScriptedPointerHook without deadlock.
  ScriptedPointerHook hook;
  {
    std::lock_guard lock(g_hookMutex);
    hook = Hook();
  }
  if (hook) hook(p);
}

bool LoadInputScript(const std::string& path) {
  Engine* e = Engine::CurrentOrNull();
  if (!e) {
    Log::Error("input script " + path + ": no engine to drive");
    return false;
  }
  // Loads into a local object, so a script that fails to load leaves the engine's current one
  // untouched.
  InputScript s;
  if (!s.LoadFile(path)) return false;
  // The count is read here because the next statement moves the script away.
  Log::Info("input script " + path + ": " + std::to_string(s.steps().size()) + " events");
  InputSystem::Of(*e).SetScript(std::move(s));
  return true;
}

}  // namespace eng::input
