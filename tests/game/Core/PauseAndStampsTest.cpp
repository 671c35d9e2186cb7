// Pause over the time scale, screenshot names and the cooldown and day tests on an injected clock.
#include <gtest/gtest.h>

#include "Core/GameplayUtils.h"
#include "Core/TimeManager.h"
#include "Game/Managers/SoundManager.h"
#include "eng/render/Screen.h"
#include "eng/render/ScreenCapture.h"
#include "eng/core/Time.h"
#include "eng/test/Harness.h"

namespace {

// Local time = UTC + offset; now is set by the test.
class FixedClock : public TimeManager::Clock {
 public:
  int64_t now = 0;
  int64_t offset = 0;
  int64_t NowFileTime() const override { return now; }
  int64_t LocalOffsetSeconds(int64_t) const override { return offset; }
};

constexpr int64_t kSecond = TimeManager::TicksPerSecond;

// File time of a UTC calendar moment (days from civil, proleptic Gregorian).
int64_t FileTime(int y, int m, int d, int hh, int mm, int ss) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const int64_t days = era * 146097 + doe - 719468;
  return TimeManager::UnixEpochFileTime + ((days * 86400) + hh * 3600 + mm * 60 + ss) * kSecond;
}

class StampsTest : public ::testing::Test {
 protected:
  void SetUp() override { TimeManager::SetClock(clock); }
  void TearDown() override { TimeManager::SetClock(nullptr); }
  std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>();
};

TEST_F(StampsTest, CooldownTable) {
  clock->now = FileTime(2024, 5, 1, 12, 0, 0);
  const int64_t now = clock->now;
  struct Case {
    int64_t start;
    int64_t cooldown;
    bool running;
    int remaining;
  };
  const Case table[] = {
      {now - 30 * kSecond, 60, true, 30},
      {now - 30 * kSecond, 20, false, -10},
      {now - 30 * kSecond, 30, false, 0},               // ends exactly now
      {now + 29 * kSecond / 10 - 60 * kSecond, 60, true, 2},  // 2.9 s left
      {now + 5 * kSecond / 10 - 60 * kSecond, 60, true, 0},   // 0.5 s left, still running
      {now - 5 * kSecond / 10 - 60 * kSecond, 60, false, 0},  // 0.5 s over: cut toward zero
      {0, 60, false, INT32_MIN},                        // never started: long over, not wrapped
      {now, INT64_MAX / 2, true, INT32_MAX},            // no overflow on absurd cooldowns
      // The device clock set back an hour: the cooldown runs on until the clock passes its end again.
      {now + 3600 * kSecond, 60, true, 3660},
  };
  for (const Case& c : table) {
    EXPECT_EQ(TimeManager::OnCoolDown(c.start, c.cooldown), c.running) << c.start << " " << c.cooldown;
    EXPECT_EQ(TimeManager::RemainingCooldawn(c.start, c.cooldown), c.remaining) << c.start << " " << c.cooldown;
  }
}

TEST_F(StampsTest, ADayChangesAtLocalMidnightAndOnlyForward) {
  clock->offset = 8 * 3600;  // local = UTC+8
  const int64_t stamp = FileTime(2024, 4, 30, 15, 59, 0);  // 23:59 local, 30 April
  clock->now = FileTime(2024, 4, 30, 16, 0, 0);             // 00:00 local, 1 May
  EXPECT_TRUE(TimeManager::AnotherDay(stamp));
  clock->now = FileTime(2024, 5, 1, 2, 0, 0);  // 10:00 local
  EXPECT_TRUE(TimeManager::AnotherDay(stamp));
  EXPECT_FALSE(TimeManager::AnotherDay(FileTime(2024, 4, 30, 16, 0, 0)));  // 00:00 local today
  EXPECT_FALSE(TimeManager::AnotherDay(FileTime(2024, 5, 1, 1, 59, 59)));
  // The same UTC moments a zone further west are still the 30th.
  clock->offset = 0;
  clock->now = FileTime(2024, 4, 30, 16, 0, 0);
  EXPECT_FALSE(TimeManager::AnotherDay(stamp));
  // Nothing ever claimed (0) is always a new day; a stamp from a clock set forward is never one, so
  // setting the clock back delays the next day and cannot repeat one.
  EXPECT_TRUE(TimeManager::AnotherDay(0));
  EXPECT_FALSE(TimeManager::AnotherDay(clock->now + 2 * TimeManager::TicksPerDay));
  EXPECT_FALSE(TimeManager::AnotherDay(INT64_MAX));
  EXPECT_TRUE(TimeManager::AnotherDay(INT64_MIN));
}

TEST(PauseTest, PauseTwiceThenResumeRestoresTheFirstScaleAndTheGameSound) {
  using Game::Managers::SoundManager;
  eng::test::Harness h;
  SoundManager::ResetInstance();
  GameplayUtils::_currentTimeScale = 1;  // as at start
  GameplayUtils::ResumeGame();
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);

  eng::Time::SetTimeScale(0.5f);
  GameplayUtils::PauseGame();
  EXPECT_TRUE(GameplayUtils::OnPause());
  GameplayUtils::PauseGame();
  EXPECT_TRUE(SoundManager::Instance().GameSoundMuted());
  EXPECT_FALSE(SoundManager::Instance().MusicMuted());
  h.Frames(3);
  EXPECT_EQ(h.engine().time().deltaTime, 0.0f);
  GameplayUtils::ResumeGame();
  EXPECT_FALSE(GameplayUtils::OnPause());
  EXPECT_FALSE(SoundManager::Instance().GameSoundMuted());
  EXPECT_EQ(eng::Time::timeScale(), 0.5f);
  h.Frame();
  EXPECT_FLOAT_EQ(h.engine().time().deltaTime, 0.5f * h.frameDt());
  SoundManager::ResetInstance();
}

TEST_F(StampsTest, ScreenshotNamesCarryTheSizeAndTheTwelveHourTime) {
  eng::test::Harness h;
  eng::render::Display::Set(1280, 720, 0);
  clock->offset = 3600;
  clock->now = FileTime(2024, 3, 7, 12, 5, 9);  // 13:05:09 local
  const std::string folder = h.folder().string();
  EXPECT_EQ(GameplayUtils::ScreenshotFileName(2), folder + "/screen-2560x1440-240307-010509.png");
  EXPECT_EQ(GameplayUtils::ScreenshotFileName(0), folder + "/screen-1280x720-240307-010509.png");
  clock->now = FileTime(2024, 3, 7, 23, 30, 0);  // 00:30 local on the 8th
  EXPECT_EQ(GameplayUtils::ScreenshotFileName(1), folder + "/screen-1280x720-240308-123000.png");
  GameplayUtils::PerformScreenshot();
  EXPECT_TRUE(h.log().Contains("Screenshot saved to location: " + folder + "/screen-1280x720-240308-123000.png"));
  EXPECT_EQ(eng::ScreenCapture::pending(), 1);
  h.Frame();
  EXPECT_EQ(eng::ScreenCapture::pending(), 0);
  EXPECT_TRUE(std::filesystem::exists(folder + "/screen-1280x720-240308-123000.png"));
  eng::render::Display::Reset();
}

}  // namespace
