// Device input: scripted multi-touch, SDL events, focus, and the script format.
#include <gtest/gtest.h>

#include <SDL_events.h>

#include <fstream>

#include "eng/input/InputSystem.h"
#include "eng/input/SdlInput.h"
#include "eng/test/Harness.h"

using namespace eng;
using namespace eng::input;

namespace {

class FocusWatcher : public Behaviour {
  ENG_TYPE(FocusWatcher, Behaviour)
 public:
  std::vector<bool> seen;
  void OnApplicationFocus(bool focused) override { seen.push_back(focused); }
};

std::string WriteFile(const test::Harness& h, const std::string& name, const std::string& text) {
  auto path = (h.folder() / name).string();
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before a caller opens the path.
  std::ofstream(path) << text;
  return path;
}

// "id phase x y" for each touch, in list order: short to compare whole frames at once.
std::string Describe(const DeviceInput& d) {
  // Indexed by the numeric value of the phase, so the order must match the enum; a phase added
  // there needs a word here.
  static const char* phases[] = {"began", "moved", "still", "ended", "canceled"};
  std::string s;
  for (const Touch& t : d.touches()) {
    if (!s.empty()) s += ", ";
    // Coordinates are cut to whole numbers, so the expected strings suit only positions and deltas
    // that are whole.
    s += std::to_string(t.fingerId) + " " + phases[static_cast<int>(t.phase)] + " " +
         std::to_string(static_cast<int>(t.position.x)) + " " + std::to_string(static_cast<int>(t.position.y));
    // The delta is left out when both parts are zero: a finger dragged by (20, 10) reads "1 moved
    // 320 110 d20,10", a resting one "1 still 320 110".
    if (t.deltaPosition.x != 0 || t.deltaPosition.y != 0)
      s += " d" + std::to_string(static_cast<int>(t.deltaPosition.x)) + "," +
           std::to_string(static_cast<int>(t.deltaPosition.y));
  }
  // An empty string means that no touch is listed in this frame.
  return s;
}

}  // namespace

// Script ids are mapped to the lowest free finger id. 7 becomes 0 and 9 becomes 1; when 7 lifts in
// frame 3, id 0 is free again, so 5 takes it in frame 4 and 3 gets id 2 in frame 5.
TEST(ScriptedTouches, SeveralFingersWithPhasesDeltasAndReusedIds) {
  test::Harness h;
  auto path = WriteFile(h, "touches.txt",
                        "# two fingers, then one lifts and a third takes its id\n"
                        "1 touch 7 100 100\n"
                        "1 touch 9 300 100\n"
                        "2 move 9 320 110   # drag\n"
                        "3 release 7\n"
                        "4 touch 5 50 50\n"
                        "5 tap 3 10 10\n"
                        "7 release 9 330 120\n"
                        "7 release 5\n");
  ASSERT_TRUE(LoadInputScript(path));
  const DeviceInput& d = InputSystem::Of(h.engine()).device();
  // Entry f is the state after frame f + 1. The tap of frame 5 begins there and ends in frame 6. A
  // release with a position moves and ends the touch in one frame, hence "d10,10" in frame 7. An
  // ended touch is listed for that single frame, so frame 8 is empty.
  const std::vector<std::string> expected = {
      "0 began 100 100, 1 began 300 100",
      "0 still 100 100, 1 moved 320 110 d20,10",
      "0 ended 100 100, 1 still 320 110",
      "0 began 50 50, 1 still 320 110",
      "0 still 50 50, 1 still 320 110, 2 began 10 10",
      "0 still 50 50, 1 still 320 110, 2 ended 10 10",
      "0 ended 50 50, 1 ended 330 120 d10,10",
      "",
  };
  for (size_t f = 0; f < expected.size(); ++f) {
    h.Frame();
    EXPECT_EQ(Describe(d), expected[f]) << "frame " << f + 1;
  }
  EXPECT_EQ(h.log().ErrorCount(), 0);
}

// All four calls come before the first frame, yet no phase may be lost: each begin and each end
// gets a frame of its own, so two taps take four frames and the fifth is empty.
TEST(ScriptedTouches, DownAndUpWithinOneFrameIsSeenAsATap) {
  test::Harness h;
  DeviceInput& d = InputSystem::Of(h.engine()).device();
  d.TouchDown(1, {5, 6});
  d.TouchUp(1);
  d.TouchDown(1, {7, 8});  // the same finger again: a second tap, after the first
  d.TouchUp(1);
  const std::vector<std::string> expected = {"0 began 5 6", "0 ended 5 6", "0 began 7 8", "0 ended 7 8", ""};
  for (size_t f = 0; f < expected.size(); ++f) {
    h.Frame();
    EXPECT_EQ(Describe(d), expected[f]) << "frame " << f + 1;
  }
}

TEST(SdlEvents, TouchesMouseAndKeysArriveInOurCoordinates) {
  test::Harness h;
  DeviceInput& d = InputSystem::Of(h.engine()).device();
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  e.window.data1 = 800;
  e.window.data2 = 600;
  // The size must be known first, because finger positions arrive as fractions of the window.
  HandleSdlEvent(e);
  EXPECT_EQ(d.screenHeight(), 600);

  e = {};
  e.type = SDL_FINGERDOWN;
  e.tfinger.touchId = 3;
  e.tfinger.fingerId = 42;
  e.tfinger.x = 0.25f;
  e.tfinger.y = 0.25f;
  HandleSdlEvent(e);
  // SDL's copy of the touch as a mouse click is not a second finger.
  e = {};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.which = SDL_TOUCH_MOUSEID;
  e.button.button = SDL_BUTTON_LEFT;
  HandleSdlEvent(e);
  h.Frame();
  // 0.25 * 800 = 200, and y counted from the bottom is (1 - 0.25) * 600 = 450.
  EXPECT_EQ(Describe(d), "0 began 200 450");

  // The real mouse is a touch of its own, from the top-left window origin to our bottom-left one.
  e = {};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 10;
  e.button.y = 20;
  HandleSdlEvent(e);
  e = {};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 30;
  e.motion.y = 20;
  HandleSdlEvent(e);
  e = {};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_SPACE;
  HandleSdlEvent(e);
  h.Frame();
  // Press and motion fall in the same frame, so the touch still says "began" but already stands at
  // the new place: x 30, y 600 - 20 = 580, with the 20 moved since the press as its delta.
  EXPECT_EQ(Describe(d), "0 still 200 450, 1 began 30 580 d20,0");
  EXPECT_TRUE(d.GetMouseButtonDown(0));
  EXPECT_TRUE(d.GetKeyDown(KeyCode::Space));
  EXPECT_EQ(d.mousePosition(), Vector2(30, 580));

  // Auto-repeat adds no edge; the phone's back key is Escape.
  e = {};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_SPACE;
  e.key.repeat = 1;
  HandleSdlEvent(e);
  e = {};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_AC_BACK;
  HandleSdlEvent(e);
  h.Frame();
  EXPECT_TRUE(d.GetKey(KeyCode::Space));
  EXPECT_FALSE(d.GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(d.GetKeyDown(KeyCode::Escape));

  e = {};
  e.type = SDL_FINGERUP;
  // The same touchId and fingerId as in the press, so the event ends that touch.
  e.tfinger.touchId = 3;
  e.tfinger.fingerId = 42;
  e.tfinger.x = 0.5f;
  e.tfinger.y = 0.5f;
  HandleSdlEvent(e);
  e = {};
  e.type = SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 30;
  e.button.y = 20;
  HandleSdlEvent(e);
  h.Frame();
  // The lift-off position counts too: the finger ends at (400, 300), which is (200, -150) away
  // from its last place at (200, 450).
  EXPECT_EQ(Describe(d), "0 ended 400 300 d200,-150, 1 ended 30 580");
  EXPECT_TRUE(d.GetMouseButtonUp(0));
}

// A window without focus gets no further key or touch releases to rely on, so losing it must end
// everything held: the touch is canceled rather than ended, and the key gets a normal up edge.
TEST(SdlEvents, LosingFocusCancelsTouchesReleasesKeysAndTellsComponents) {
  test::Harness h;
  DeviceInput& d = InputSystem::Of(h.engine()).device();
  auto& watcher = h.CreateWith<FocusWatcher>("Pad");
  d.TouchDown(0, {10, 10});
  d.KeyDown(KeyCode::W);
  h.Frame();
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  HandleSdlEvent(e);
  h.Frame();
  EXPECT_EQ(Describe(d), "0 canceled 10 10");
  EXPECT_TRUE(d.GetKeyUp(KeyCode::W));
  EXPECT_FALSE(d.GetKey(KeyCode::W));
  EXPECT_FALSE(Input::isFocused());
  EXPECT_FLOAT_EQ(InputSystem::Of(h.engine()).registry().GetAxis("Vertical"), 0.0f);
  // Only the window event changes; e still holds the SDL_WINDOWEVENT type from above.
  e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  HandleSdlEvent(e);
  h.Frame();
  // Regaining focus does not bring the canceled touch back.
  EXPECT_EQ(d.touchCount(), 0);
  EXPECT_TRUE(Input::isFocused());
  // One call per change, in the order lost, gained.
  EXPECT_EQ(watcher.seen, (std::vector<bool>{false, true}));
}

TEST(InputScriptFormat, BadLinesAreReportedWithTheirNumbersAndNothingLoads) {
  test::Harness h;
  struct Case {
    const char* line;
    const char* message;
  };
  // Each line breaks a different rule, and message is a piece of the text expected in the log. The
  // parser has to go on after a bad line for all of them to be reported.
  const Case cases[] = {
      {"go touch 0 1 2", "must start with a frame number"},
      {"0 key Space", "frames count from 1"},
      {"3 key Spacebar", "known key name"},
      {"4 jump", "unknown command \"jump\""},
      {"5 touch 0 1", "ID X Y"},
      {"6 release 0 1", "ID [X Y]"},
      {"7 mousedown 4", "0, 1 or 2"},
      {"8 focus maybe", "on or off"},
      {"9", "a command must follow"},
  };
  std::string text = "1 key Space\n";
  for (const Case& c : cases) text += std::string(c.line) + "\n";
  auto path = WriteFile(h, "bad.txt", text);
  EXPECT_FALSE(LoadInputScript(path));
  for (size_t i = 0; i < std::size(cases); ++i) {
    std::string where = "bad.txt:" + std::to_string(i + 2) + ": ";
    EXPECT_TRUE(h.log().Contains(where + "")) << cases[i].line;
    EXPECT_TRUE(h.log().Contains(cases[i].message, LogLevel::Error)) << cases[i].line;
  }
  EXPECT_FALSE(InputSystem::Of(h.engine()).scriptRunning());
  h.Frame();
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));  // the good first line did not run either

  EXPECT_FALSE(LoadInputScript((h.folder() / "missing.txt").string()));
  EXPECT_TRUE(h.log().Contains("cannot be read", LogLevel::Error));
}

TEST(InputScriptFormat, KeysMouseAndWheelFromAScript) {
  test::Harness h;
  auto path = WriteFile(h, "keys.txt",
                        "1 key space\n"
                        "1 keydown LeftShift\n"
                        "2 mouse 640 360\n"
                        "2 wheel -2\n"
                        "3 keyup LeftShift\n");
  ASSERT_TRUE(LoadInputScript(path));
  auto& r = InputSystem::Of(h.engine()).registry();
  h.Frame();
  // "key" presses in its own frame and releases in the next, so Jump goes down in frame 1 and up
  // in frame 2. "keydown" holds until its "keyup", which keeps Sprint down until frame 3.
  EXPECT_TRUE(r.GetButtonDown("Jump"));
  EXPECT_TRUE(r.GetButton("Sprint"));
  h.Frame();
  EXPECT_TRUE(r.GetButtonUp("Jump"));
  EXPECT_EQ(Input::mousePosition(), Vector2(640, 360));
  // A wheel value of -2 reads as 40 on this axis: 20 per step, with the sign turned.
  EXPECT_FLOAT_EQ(r.GetAxis("MapZoom"), 40.0f);
  h.Frame();
  EXPECT_TRUE(r.GetButtonUp("Sprint"));
  // The last command belongs to frame 3, so the script is over once that frame has run.
  EXPECT_FALSE(InputSystem::Of(h.engine()).scriptRunning());
}
