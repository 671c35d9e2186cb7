// The host's frame loop without a window: frame count, scripted input hand-over, and screenshots.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "eng/host/Host.h"
#include "eng/render/Device.h"
#include "eng/test/Harness.h"

namespace {

// With no loader installed, naming a script is only a warning: the run goes on and returns 0.
// Contrast the next test, where a loader is installed but refuses the file.
TEST(HostLoop, HeadlessRunsTheFramesAndSaysScriptedInputIsMissing) {
  eng::test::Harness h;
  eng::render::Device::Set(nullptr);
  eng::host::SetInputScriptLoader(nullptr);
  eng::host::Options o;
  o.headless = true;
  o.frames = 5;
  o.fixedDt = 0.02f;
  o.inputScript = "taps.json";
  o.screenshot = (h.folder() / "frame2.png").string();
  // Frame 2 lies inside the 5 frames, so the picture must be on disk once RunLoop returns.
  o.atFrame = 2;
  EXPECT_EQ(eng::host::RunLoop(h.engine(), o), 0);
  EXPECT_EQ(h.engine().time().frameCount, 5);
  EXPECT_TRUE(h.log().Contains("scripted input is unavailable", eng::LogLevel::Warning));
  EXPECT_TRUE(std::filesystem::exists(o.screenshot));
}

TEST(HostLoop, AnUnusableInputScriptRunsNothingAndFails) {
  eng::test::Harness h;
  std::string got;
  eng::host::SetInputScriptLoader([&](const std::string& f) {
    got = f;
    return false;
  });
  eng::host::Options o;
  o.headless = true;
  o.frames = 2;
  o.inputScript = "walk.txt";
  EXPECT_EQ(eng::host::RunLoop(h.engine(), o), 1);
  // The loader captures got by reference, so it is taken out before got goes out of scope; a later
  // run would otherwise call into a dead local.
  eng::host::SetInputScriptLoader(nullptr);
  EXPECT_EQ(got, "walk.txt");
  // The refusal comes before the first frame, so no game code has run on missing input.
  EXPECT_EQ(h.engine().time().frameCount, 0);
  EXPECT_TRUE(h.log().Contains("input script walk.txt could not be used", eng::LogLevel::Error));
}

TEST(HostLoop, AScreenshotPastTheEndIsReported) {
  eng::test::Harness h;
  eng::host::SetInputScriptLoader([](const std::string&) { return true; });
  eng::host::Options o;
  o.headless = true;
  o.frames = 2;
  o.inputScript = "walk.txt";
  o.screenshot = (h.folder() / "late.png").string();
  // A run of 2 frames never reaches frame 10. The exit code stays 0, so the log line is the sign
  // that no picture was written.
  o.atFrame = 10;
  EXPECT_EQ(eng::host::RunLoop(h.engine(), o), 0);
  eng::host::SetInputScriptLoader(nullptr);
  EXPECT_TRUE(h.log().Contains("screenshot not taken", eng::LogLevel::Error));
  EXPECT_FALSE(std::filesystem::exists(o.screenshot));
}

// Sends itself a signal in a given frame and notes the quit message.
class Signaller : public eng::Behaviour {
  ENG_TYPE(Signaller, eng::Behaviour)

 public:
  int signo = 0, atFrame = 0, frames = 0;
  bool* quit = nullptr;  // outlives this: the run's end destroys it
  void Update() override {
    // Counting happens before the comparison, so the first Update is frame 1 and an atFrame of 0
    // never fires. std::raise returns only after the handler has run, so the request is already
    // there when this frame ends.
    if (++frames == atFrame) std::raise(signo);
  }
  // There is no null check, so the test must set quit before the run.
  void OnApplicationQuit() override { *quit = true; }
};

// SIGINT and SIGTERM end the frames and quit the normal way, so quit-time saves run.
TEST(HostLoop, SignalsQuitTheNormalWay) {
  for (int signo : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signo);
    eng::test::Harness h;
    auto& s = h.CreateWith<Signaller>("Signaller");
    bool quit = false;
    s.signo = signo;
    s.atFrame = 3;
    s.quit = &quit;
    // Must come before the loop: under the default action the raised signal would end the whole
    // test process.
    eng::host::CatchQuitSignals();
    eng::host::Options o;
    o.headless = true;
    // Only an upper bound. The frame count of 3 below shows that the signal, not this limit, ended
    // the run.
    o.frames = 100;
    o.fixedDt = 0.02f;
    EXPECT_EQ(eng::host::RunLoop(h.engine(), o), 0);
    EXPECT_EQ(h.engine().time().frameCount, 3);
    EXPECT_TRUE(quit);
    EXPECT_TRUE(h.log().Contains(signo == SIGINT ? "quitting on SIGINT" : "quitting on SIGTERM"));
  }
}

TEST(HostListeners, AddAndRemove) {
  int a = eng::host::AddEventListener([](const SDL_Event&) {});
  int b = eng::host::AddEventListener([](const SDL_Event&) {});
  EXPECT_NE(a, b);
  eng::host::RemoveEventListener(a);
  eng::host::RemoveEventListener(b);
}

}  // namespace

#include <SDL.h>

#include "eng/render/Screen.h"
#include "eng/ui/PointerInput.h"

namespace {

TEST(HostEvents, PolledEventsReachListenersAndTheInterfacePointers) {
  eng::test::Harness h;
  // Clears display and pointer state left by earlier tests, since the positions below depend on
  // the screen size and the sample count on an empty queue.
  eng::render::Display::Reset();
  eng::ui::PointerInput::Clear();
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  std::vector<Uint32> seen;
  int id = eng::host::AddEventListener([&](const SDL_Event& e) { seen.push_back(e.type); });
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 100;
  down.button.y = 20;
  SDL_PushEvent(&down);
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 7;
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.25f;
  SDL_PushEvent(&finger);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  // The quit event makes this return false, yet listeners still see it, as the last entry in seen
  // shows.
  bool open = eng::host::PumpEvents(h.engine(), nullptr);
  eng::host::RemoveEventListener(id);
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
  EXPECT_FALSE(open);
  EXPECT_EQ(seen, (std::vector<Uint32>{SDL_MOUSEBUTTONDOWN, SDL_FINGERDOWN, SDL_QUIT}));
  auto samples = eng::ui::PointerInput::Drain();
  ASSERT_EQ(samples.size(), 2u);
  EXPECT_EQ(samples[0].id, 0);  // the mouse
  EXPECT_EQ(samples[0].position, eng::Vector2(100, 700));  // y turned bottom-up
  // Finger 7 arrives as 8: ids move up by one, which keeps 0 for the mouse.
  EXPECT_EQ(samples[1].id, 8);
  // Finger coordinates are fractions of the screen: 0.5 * 1280 = 640, and (1 - 0.25) * 720 = 540
  // once y counts from the bottom.
  EXPECT_EQ(samples[1].position, eng::Vector2(640, 540));
  EXPECT_EQ(samples[1].phase, eng::ui::PointerPhase::Down);
}

}  // namespace
