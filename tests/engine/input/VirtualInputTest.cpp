// The axis and button registry: one name per control, edges per frame, the desktop on the same names.
#include <gtest/gtest.h>

#include <vector>

#include "eng/input/InputSystem.h"
#include "eng/test/Harness.h"

using namespace eng;
using namespace eng::input;

namespace {

struct ButtonSample {
  bool held, down, up;
};

// Reads "Jump" the way gameplay code does: in the frame and in every physics step.
class JumpReader : public Behaviour {
  ENG_TYPE(JumpReader, Behaviour)
 public:
  std::vector<ButtonSample> frames, steps;
  void Update() override { frames.push_back(Read()); }
  void FixedUpdate() override { steps.push_back(Read()); }
  static ButtonSample Read() {
    auto& r = VirtualInput::Current();
    return {r.GetButton("Jump"), r.GetButtonDown("Jump"), r.GetButtonUp("Jump")};
  }
};

void ExpectSample(const ButtonSample& s, bool held, bool down, bool up, const char* where) {
  EXPECT_EQ(s.held, held) << where;
  EXPECT_EQ(s.down, down) << where;
  EXPECT_EQ(s.up, up) << where;
}

}  // namespace

TEST(VirtualInputRegistry, OneAxisPerNameAndOnlyTheHolderRemovesIt) {
  LogCapture log;
  VirtualInput r;
  auto pad = r.RegisterAxis("Horizontal", false);
  ASSERT_TRUE(pad);
  EXPECT_EQ(r.RegisterAxis("Horizontal"), nullptr);
  EXPECT_EQ(log.Count("\"Horizontal\" is taken", LogLevel::Error), 1);
  pad->Update(0.5f);
  EXPECT_FLOAT_EQ(r.GetAxis("Horizontal"), 0.5f);

  // The layout closes: the pad leaves, the wheel of the next layout takes the name.
  pad->Remove();
  EXPECT_FALSE(r.AxisExists("Horizontal"));
  auto wheel = r.RegisterAxis("Horizontal", true);
  ASSERT_TRUE(wheel);
  EXPECT_FLOAT_EQ(r.GetAxis("Horizontal"), 0.0f);
  // The old pad's handle writes nowhere and cannot remove its successor.
  pad->Update(1.0f);
  pad->Remove();
  EXPECT_TRUE(r.AxisExists("Horizontal"));
  EXPECT_FLOAT_EQ(r.GetAxis("Horizontal"), 0.0f);
  r.SetAxis("Horizontal", -0.25f);
  EXPECT_FLOAT_EQ(wheel->value(), -0.25f);
  EXPECT_EQ(log.ErrorCount(), 1);
}

TEST(VirtualInputRegistry, UnknownNamesReadIdleWithOneLinePerName) {
  LogCapture log;
  VirtualInput r;
  EXPECT_FLOAT_EQ(r.GetAxis("Nope"), 0.0f);
  EXPECT_FLOAT_EQ(r.GetVirtualAxis("Nope"), 0.0f);
  EXPECT_FLOAT_EQ(r.GetAxis("Nope"), 0.0f);
  EXPECT_FALSE(r.GetButton("Nada"));
  EXPECT_FALSE(r.GetButtonDown("Nada"));
  EXPECT_FALSE(r.GetButtonUp("Nada"));
  EXPECT_EQ(log.Count("\"Nope\""), 1);
  EXPECT_EQ(log.Count("\"Nada\""), 1);
  // Writes to names nobody registered are dropped, also reported once.
  r.SetAxis("Ghost", 1);
  r.SetAxis("Ghost", 1);
  r.SetButtonDown("Ghost");
  EXPECT_EQ(log.Count("no axis \"Ghost\"", LogLevel::Error), 1);
  EXPECT_EQ(log.Count("no button \"Ghost\"", LogLevel::Error), 1);
  // A name the desktop serves is known, even with no on-screen control registered.
  VirtualInput known;
  known.DeclareDeviceAxis("Vertical");
  log.Clear();
  EXPECT_FLOAT_EQ(known.GetAxis("Vertical"), 0.0f);
  EXPECT_EQ(log.Lines().size(), 0u);
}

TEST(VirtualInputRegistry, ButtonRemovedWhilePressedLetsGo) {
  LogCapture log;
  VirtualInput r;
  r.BeginFrame(1);
  auto b = r.RegisterButton("Fire");
  ASSERT_TRUE(b);
  EXPECT_EQ(r.RegisterButton("Fire"), nullptr);
  b->Pressed();
  EXPECT_TRUE(r.GetButton("Fire"));
  r.BeginFrame(2);
  b->Remove();
  EXPECT_FALSE(r.GetButton("Fire"));
  EXPECT_TRUE(r.GetButtonUp("Fire"));
  b->Pressed();  // a stale handle presses nothing
  EXPECT_FALSE(r.GetButton("Fire"));
}

TEST(VirtualInputFrames, EdgesLastOneFrameAndHeldCoversEveryStep) {
  test::Harness h(0.01f);
  auto& sys = InputSystem::Of(h.engine());
  auto& reader = h.CreateWith<JumpReader>("Reader");

  // Pressed and released between two frames, no physics step: down and up, never held.
  sys.device().KeyDown(KeyCode::Space);
  sys.device().KeyUp(KeyCode::Space);
  h.Frame(0.01f);
  ASSERT_EQ(h.engine().lastFrame().physicsSteps, 0);
  ASSERT_EQ(reader.frames.size(), 1u);
  ExpectSample(reader.frames[0], false, true, true, "tap frame");
  h.Frame(0.005f);
  ExpectSample(reader.frames[1], false, false, false, "frame after the tap");

  // Held over two frames that run three steps: held in all of them, down only in the first frame.
  reader.steps.clear();
  sys.device().KeyDown(KeyCode::Space);
  h.Frame(0.03f);
  int firstSteps = h.engine().lastFrame().physicsSteps;
  h.Frame(0.03f);
  ASSERT_EQ(reader.steps.size(), 3u);
  for (size_t i = 0; i < reader.steps.size(); ++i) {
    bool inFirst = static_cast<int>(i) < firstSteps;
    ExpectSample(reader.steps[i], true, inFirst, false, inFirst ? "step of the press frame" : "later step");
  }
  sys.device().KeyUp(KeyCode::Space);
  h.Frame(0.01f);
  ExpectSample(reader.frames.back(), false, false, true, "release frame");
}

TEST(VirtualInputFrames, PressBetweenFramesBelongsToTheNextFrame) {
  test::Harness h;
  auto& r = InputSystem::Of(h.engine()).registry();
  auto& reader = h.CreateWith<JumpReader>("Reader");
  auto jump = r.RegisterButton("Jump");
  h.Frame();
  jump->Pressed();
  h.Frame();
  ExpectSample(reader.frames.back(), true, true, false, "press frame");
  h.Frame();
  ExpectSample(reader.frames.back(), true, false, false, "held");
}

TEST(DesktopControls, KeysAndMouseDriveTheNamesTheOnScreenControlsWrite) {
  test::Harness h;
  auto& sys = InputSystem::Of(h.engine());
  auto& r = sys.registry();
  auto& dev = sys.device();

  // Axes: the larger of the on-screen value and the keys wins, so neither blocks the other.
  auto pad = r.RegisterAxis("Horizontal", false);
  auto wheel = r.RegisterAxis("Vertical", true);
  pad->Update(0.3f);
  dev.KeyDown(KeyCode::D);
  dev.KeyDown(KeyCode::W);
  h.Frame();
  EXPECT_FLOAT_EQ(r.GetAxis("Horizontal"), 1.0f);
  EXPECT_FLOAT_EQ(r.GetVirtualAxis("Horizontal"), 0.3f);  // unmatched: the pad alone
  EXPECT_FLOAT_EQ(r.GetVirtualAxis("Vertical"), 1.0f);    // matched: the keys too
  pad->Update(-0.8f);
  EXPECT_FLOAT_EQ(r.GetAxis("Horizontal"), 1.0f);
  dev.KeyUp(KeyCode::D);
  dev.KeyDown(KeyCode::LeftArrow);
  h.Frame();
  EXPECT_FLOAT_EQ(r.GetAxis("Horizontal"), -1.0f);
  dev.KeyUp(KeyCode::LeftArrow);
  dev.KeyUp(KeyCode::W);
  h.Frame();
  EXPECT_FLOAT_EQ(r.GetAxis("Horizontal"), -0.8f);
  EXPECT_FLOAT_EQ(r.GetAxis("Vertical"), 0.0f);

  // Buttons: held while either the on-screen button or the key holds it; one down, one up.
  auto jump = r.RegisterButton("Jump");
  jump->Pressed();
  dev.KeyDown(KeyCode::Space);
  h.Frame();
  EXPECT_TRUE(r.GetButtonDown("Jump"));
  jump->Released();
  h.Frame();
  EXPECT_TRUE(r.GetButton("Jump"));
  EXPECT_FALSE(r.GetButtonUp("Jump"));
  EXPECT_FALSE(r.GetButtonDown("Jump"));
  dev.KeyUp(KeyCode::Space);
  h.Frame();
  EXPECT_TRUE(r.GetButtonUp("Jump"));

  // With no on-screen control at all the keys alone play.
  dev.KeyDown(KeyCode::F);
  h.Frame();
  EXPECT_TRUE(r.GetButtonDown("Action"));

  // Dragging with the right button looks around by a share of the screen and aims.
  dev.SetScreenSize(1280, 720);
  dev.MouseMove({600, 300});
  h.Frame();
  dev.MouseDown(1);
  dev.MouseMove({728, 336});
  h.Frame();
  EXPECT_FLOAT_EQ(r.GetAxis("Horizontal_R"), 0.1f);
  EXPECT_FLOAT_EQ(r.GetAxis("Vertical_R"), 36.0f / 1280.0f);
  EXPECT_TRUE(r.GetButton("Aim"));
  EXPECT_EQ(dev.touchCount(), 0);  // the right button is no touch
  dev.MouseMove({800, 336});
  dev.MouseUp(1);
  h.Frame();
  EXPECT_FLOAT_EQ(r.GetAxis("Horizontal_R"), 0.0f);  // motion counts only while the button is held
  EXPECT_FALSE(r.GetButton("Aim"));
  EXPECT_FLOAT_EQ(r.GetAxis("Mouse X"), 7.2f);
  EXPECT_EQ(h.log().ErrorCount(), 0);
}
