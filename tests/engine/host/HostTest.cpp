// The host's frame loop without a window: frame count, scripted input hand-over, and screenshots.
#include <gtest/gtest.h>

#include <filesystem>

#include "eng/host/Host.h"
#include "eng/render/Device.h"
#include "eng/test/Harness.h"

namespace {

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
  o.atFrame = 2;
  EXPECT_EQ(eng::host::RunLoop(h.engine(), o), 0);
  EXPECT_EQ(h.engine().time().frameCount, 5);
  EXPECT_TRUE(h.log().Contains("scripted input is unavailable", eng::LogLevel::Warning));
  EXPECT_TRUE(std::filesystem::exists(o.screenshot));
}

TEST(HostLoop, RegisteredLoaderGetsTheScriptAndAScreenshotPastTheEndIsReported) {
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
  o.screenshot = (h.folder() / "late.png").string();
  o.atFrame = 10;
  eng::host::RunLoop(h.engine(), o);
  eng::host::SetInputScriptLoader(nullptr);
  EXPECT_EQ(got, "walk.txt");
  EXPECT_TRUE(h.log().Contains("input script walk.txt could not be used", eng::LogLevel::Error));
  EXPECT_TRUE(h.log().Contains("screenshot not taken", eng::LogLevel::Error));
  EXPECT_FALSE(std::filesystem::exists(o.screenshot));
}

TEST(HostListeners, AddAndRemove) {
  int a = eng::host::AddEventListener([](const SDL_Event&) {});
  int b = eng::host::AddEventListener([](const SDL_Event&) {});
  EXPECT_NE(a, b);
  eng::host::RemoveEventListener(a);
  eng::host::RemoveEventListener(b);
}

}  // namespace
