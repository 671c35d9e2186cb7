#pragma once
// Scripted device input for tests and headless runs (`overtown --input-script FILE`). The events go into
// the same queue as SDL's, so a script drives exactly the path a player does.
//
// File format: one event per line, "FRAME COMMAND ARGUMENTS"; '#' starts a comment; blank lines are skipped.
// FRAME counts the frames run after the script was loaded, from 1 (loaded at start-up, it is the engine's
// frame count). A frame's events are applied in file order at the start of that frame, before anything
// reads input. Positions are window pixels, origin bottom-left, y up. Commands:
//   FRAME touch ID X Y      finger ID goes down at (X, Y)        (ID: any integer naming the finger)
//   FRAME move ID X Y       finger ID moves to (X, Y)
//   FRAME release ID [X Y]  finger ID lifts (where it is, or at (X, Y))
//   FRAME tap ID X Y        down in FRAME, lifted in the next frame
//   FRAME keydown KEY       KEY is a key code name: Space, W, LeftShift, Return, Escape, Alpha1, Keypad0...
//   FRAME keyup KEY
//   FRAME key KEY           down in FRAME, up in the next frame
//   FRAME mouse X Y         the pointer moves
//   FRAME mousedown B       B: 0 left (also a touch), 1 right, 2 middle
//   FRAME mouseup B
//   FRAME wheel N           N notches, positive away from the user
//   FRAME focus on|off      the window gains or loses focus
// Example:
//   1 touch 0 200 150
//   5 move 0 260 150
//   9 release 0
//   10 key Space
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "eng/input/Input.h"

namespace eng::input {

// A scripted press as the interface's pointer events see it, numbered as the host numbers real ones: the
// mouse (left button) is pointer 0, finger N is pointer 1 + (N mod 1000).
struct ScriptedPointer {
  enum class Phase { Down, Move, Up };
  int id = 0;
  Phase phase = Phase::Move;
  Vector2 position;  // window pixels, origin bottom-left
};
using ScriptedPointerHook = std::function<void(const ScriptedPointer&)>;
// Where scripted touches and left-button presses go besides device input; the bridge points it at the
// interface's pointer queue, so a script can press buttons.
void SetScriptedPointerHook(ScriptedPointerHook hook);

class InputScript {
 public:
  struct Step {
    int frame;
    DeviceEvent event;
  };
  // Parses the text; every bad line is reported with its number and makes the whole script fail.
  bool Parse(const std::string& text, const std::string& origin);
  bool LoadFile(const std::string& path);
  // Queues the events of this frame (counted from 1), and hands their pointer side to the pointer hook.
  void Feed(DeviceInput& device, int frame);
  bool finished() const { return next_ >= steps_.size(); }
  const std::vector<Step>& steps() const { return steps_; }

 private:
  void FeedPointer(const DeviceEvent& e);
  std::vector<Step> steps_;
  size_t next_ = 0;
  std::map<int64_t, Vector2> fingerAt_;  // where each scripted finger is, for lifts without a position
  Vector2 mouseAt_;
};

// Loads a script into the current engine's input; its frame 1 is the next frame run. False (with the
// reason in the log, and nothing loaded) when the file is missing or any line is bad.
bool LoadInputScript(const std::string& path);

}  // namespace eng::input
