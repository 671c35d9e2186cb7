// Physics-step counts, clocks, time scale, and delayed calls by name.
#include <gtest/gtest.h>

#include "Recorder.h"
#include "eng/core/Time.h"
#include "eng/test/Harness.h"

using namespace eng;
using coretest::Journal;
using coretest::Recorder;
using coretest::Take;

namespace {

struct StepCase {
  const char* name;
  std::vector<float> frames;
  float scale;
  std::vector<int> stepsPerFrame;
};

class StepCounts : public ::testing::TestWithParam<StepCase> {};

// Remembers what the clocks read in each kind of callback.
class ClockProbe : public Behaviour {
  ENG_TYPE(ClockProbe, Behaviour)

 public:
  std::vector<float> stepDt, stepTime, updateDt, lateDt, updateTime;
  void FixedUpdate() override {
    stepDt.push_back(Time::deltaTime());
    stepTime.push_back(Time::time());
  }
  void Update() override {
    updateDt.push_back(Time::deltaTime());
    updateTime.push_back(Time::time());
  }
  void LateUpdate() override { lateDt.push_back(Time::deltaTime()); }
};

class Pauser : public Behaviour {
  ENG_TYPE(Pauser, Behaviour)

 public:
  bool pauseNow = false;
  float dtAfterPause = -1;
  void Update() override {
    if (pauseNow) {
      Time::SetTimeScale(0);
      pauseNow = false;
    }
  }
  void LateUpdate() override { dtAfterPause = Time::deltaTime(); }
};

}  // namespace

TEST_P(StepCounts, StepsFollowTheScaledAccumulatorWithACap) {
  const StepCase& c = GetParam();
  test::Harness h;
  Time::SetTimeScale(c.scale);
  std::vector<int> got;
  for (float f : c.frames) {
    h.Frame(f);
    got.push_back(h.engine().lastFrame().physicsSteps);
  }
  EXPECT_EQ(got, c.stepsPerFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, StepCounts,
    ::testing::Values(StepCase{"carry", {0.05f, 0.05f}, 1.f, {2, 3}}, StepCase{"cap", {0.5f}, 1.f, {16}},
                      StepCase{"half_speed", {0.02f, 0.02f, 0.02f, 0.02f}, 0.5f, {0, 1, 0, 1}},
                      StepCase{"paused", {0.02f, 0.02f, 0.02f}, 0.f, {0, 0, 0}}),
    [](const ::testing::TestParamInfo<StepCase>& i) { return std::string(i.param.name); });

TEST(Clocks, StepTimeIsTheFixedStepAndFrameTimeIsScaled) {
  test::Harness h;
  auto* p = h.Create("p").AddComponent<ClockProbe>();
  Time::SetTimeScale(0.5f);
  h.Frames(4, 0.04f);
  ASSERT_FALSE(p->stepDt.empty());
  for (float d : p->stepDt) EXPECT_EQ(d, 0.02f);
  for (float d : p->updateDt) EXPECT_FLOAT_EQ(d, 0.02f);
  for (float d : p->lateDt) EXPECT_FLOAT_EQ(d, 0.02f);
  // Step times rise and never pass the frame's game time.
  for (size_t i = 1; i < p->stepTime.size(); ++i) EXPECT_GT(p->stepTime[i], p->stepTime[i - 1]);
  EXPECT_LE(p->stepTime.back(), p->updateTime.back());
}

TEST(Clocks, PausedFramesStillUpdateWithZeroDeltaAndCount) {
  test::Harness h;
  auto* p = h.Create("p").AddComponent<ClockProbe>();
  h.Frame();
  Time::SetTimeScale(0);
  int before = Time::frameCount();
  float t = Time::time();
  p->updateDt.clear();
  p->stepDt.clear();
  h.Frames(3);
  EXPECT_EQ(p->stepDt.size(), 0u);
  EXPECT_EQ(p->updateDt, (std::vector<float>{0, 0, 0}));
  EXPECT_EQ(Time::frameCount(), before + 3);
  EXPECT_EQ(Time::time(), t);
  EXPECT_GT(Time::unscaledTime(), 0.05f);
}

TEST(Clocks, TimeScaleWrittenMidFrameActsFromTheNextFrameAndSurvivesALoad) {
  test::Harness h;
  auto* p = h.Create("p").AddComponent<Pauser>();
  h.Frame();
  p->pauseNow = true;
  h.Frame();
  EXPECT_FLOAT_EQ(p->dtAfterPause, 0.02f);
  EXPECT_EQ(Time::timeScale(), 0.f);
  h.Frame();
  EXPECT_EQ(p->dtAfterPause, 0.f);
  h.engine().CreateScene("Other");
  h.Frame();
  EXPECT_EQ(Time::timeScale(), 0.f);
}

TEST(Clocks, SingleFloatSumsStayExact) {
  float sum = 0;
  for (int i = 0; i < 10; ++i) sum += 0.02f;
  EXPECT_EQ(sum, 0.19999997f);
  EXPECT_LT(sum, 0.2f);
  volatile float twenty = 20.f, tenth = 0.1f;
  EXPECT_EQ(static_cast<int>(twenty / tenth), 200);
  volatile float tiny = 1e-44f;
  EXPECT_GT(tiny, std::numeric_limits<float>::denorm_min());
}

class InvokeTest : public ::testing::Test {
 protected:
  void SetUp() override { Journal().clear(); }
  test::Harness h;
  int Pings() {
    auto j = Take();
    return static_cast<int>(std::count(j.begin(), j.end(), "R:Ping"));
  }
};

TEST_F(InvokeTest, ZeroDelayRunsNextFrameEvenWhilePaused) {
  auto* r = h.Create("a").AddComponent<Recorder>();
  h.Frame();
  Take();
  Time::SetTimeScale(0);
  h.Frame();
  r->Invoke("Ping", 0);
  EXPECT_EQ(r->Counter, 0);
  h.Frame();
  EXPECT_EQ(r->Counter, 1);
}

TEST_F(InvokeTest, DelayedCallFiresOnInactiveObjectsAndIsHeldByAPause) {
  auto& go = h.Create("a");
  auto* r = go.AddComponent<Recorder>();
  h.Frame();
  r->Invoke("Ping", 0.1f);
  go.SetActive(false);
  h.Frames(4);
  EXPECT_EQ(r->Counter, 0);
  h.Frames(2);
  EXPECT_EQ(r->Counter, 1);  // inactive, still called

  r->Invoke("Ping", 0.1f);
  Time::SetTimeScale(0);
  h.Frames(50);
  EXPECT_EQ(r->Counter, 1);
  Time::SetTimeScale(1);
  h.Frames(4);
  EXPECT_EQ(r->Counter, 1);
  h.Frames(3);
  EXPECT_EQ(r->Counter, 2);
}

TEST_F(InvokeTest, RepeatingCallsCatchUpInLongFramesWithoutDrift) {
  auto* r = h.Create("a").AddComponent<Recorder>();
  h.Frame(0.02f);
  r->InvokeRepeating("Ping", 0.5f, 0.1f);
  Take();
  h.Frame(0.3f);  // t = 0.32: not due yet
  EXPECT_EQ(Pings(), 0);
  h.Frame(0.3f);  // 0.62: 0.52, 0.62
  EXPECT_EQ(Pings(), 2);
  h.Frame(0.3f);  // 0.92: 0.72, 0.82, 0.92
  EXPECT_EQ(Pings(), 3);
  h.Frame(0.3f);
  EXPECT_EQ(Pings(), 3);
}

TEST_F(InvokeTest, StartingTwiceAddsASeriesAndCancelByNameStopsBoth) {
  auto* r = h.Create("a").AddComponent<Recorder>();
  h.Frame();
  r->InvokeRepeating("Ping", 0.1f, 0.1f);
  r->InvokeRepeating("Ping", 0.1f, 0.1f);
  EXPECT_TRUE(r->IsInvoking("Ping"));
  h.Frames(6);  // 0.12 s of game time after scheduling
  EXPECT_EQ(Pings(), 2);
  r->CancelInvoke("Ping");
  EXPECT_FALSE(r->IsInvoking());
  h.Frames(20);
  EXPECT_EQ(Pings(), 0);
}

// Many pending calls, most of them cancelled: the rest still run in due order, each when due, and the
// cancelled ones never.
TEST_F(InvokeTest, ManyCallsRunInDueOrderAndCancelledOnesNever) {
  std::vector<Recorder*> rs;
  for (int i = 0; i < 60; ++i) {
    auto* r = h.Create("r" + std::to_string(i)).AddComponent<Recorder>();
    r->Tag = std::to_string(i);
    // Later objects are due sooner: the order of scheduling is not the order of running.
    r->Invoke("Ping", 0.5f - 0.005f * static_cast<float>(i));
    r->InvokeRepeating("Ping", 2, 1);
    rs.push_back(r);
  }
  for (int i = 0; i < 60; ++i)
    if (i % 3 != 0) rs[i]->CancelInvoke();
  EXPECT_FALSE(rs[1]->IsInvoking());
  EXPECT_TRUE(rs[3]->IsInvoking("Ping"));
  Take();
  h.Frames(30);  // 0.6 s: every one-shot call is due
  std::vector<std::string> pings = Take();
  pings.erase(std::remove_if(pings.begin(), pings.end(),
                             [](const std::string& e) { return e.find(":Ping") == std::string::npos; }),
              pings.end());
  ASSERT_EQ(pings.size(), 20u);
  for (size_t k = 0; k < pings.size(); ++k) EXPECT_EQ(pings[k], std::to_string(57 - 3 * static_cast<int>(k)) + ":Ping");
  h.Frames(75);  // 2.1 s: the first repeat of each kept series
  pings = Take();
  EXPECT_EQ(std::count_if(pings.begin(), pings.end(),
                          [](const std::string& e) { return e.find(":Ping") != std::string::npos; }),
            20);
}

TEST_F(InvokeTest, UnknownMethodIsAnErrorAndDestroyEndsCalls) {
  auto& go = h.Create("a");
  auto* r = go.AddComponent<Recorder>();
  r->Invoke("NoSuchMethod", 0.1f);
  EXPECT_TRUE(h.log().Contains("NoSuchMethod", LogLevel::Error));
  r->InvokeRepeating("Ping", 0, 0.02f);
  h.Frames(3);
  EXPECT_GT(Pings(), 0);
  Destroy(&go);
  h.Frame();  // still there until the end of this frame
  Take();
  h.Frames(5);
  EXPECT_EQ(Pings(), 0);
}

namespace {
// Asks for a 1 s delayed call from a physics step when told to, and notes the game times of both ends.
class StepScheduler : public Behaviour {
  ENG_TYPE(StepScheduler, Behaviour)

 public:
  bool armed = false;
  float askedAt = -1, firedAt = -1;
  static void Reflect(TypeBuilder<StepScheduler>& t) { t.Method("Fire", &StepScheduler::Fire); }
  void FixedUpdate() override {
    if (!armed) return;
    armed = false;
    askedAt = Time::time();
    firedAt = -1;
    Invoke("Fire", 1.0f);
  }
  void Fire() { firedAt = Time::time(); }
};
}  // namespace

// Two hours of 60 frames a second: the step clock stays within one step behind the frame clock, never
// ahead, and a delayed call made in a step fires one second later (within a frame) at any hour.
TEST(Clocks, StepAndFrameClocksAgreeOverTwoHours) {
  test::Harness h;
  auto* s = h.Create("s").AddComponent<StepScheduler>();
  const float frame = 1.0f / 60.0f;
  const int hour = 60 * 60 * 60;
  double worstLead = 0, worstLag = 0;
  std::vector<float> delays;
  for (int i = 1; i <= 2 * hour; ++i) {
    h.Frame(frame);
    double lead = h.engine().time().fixedTime - h.engine().time().time;
    worstLead = std::max(worstLead, lead);
    worstLag = std::max(worstLag, -lead);
    if (i == 60 || i == hour || i == 2 * hour - 300) s->armed = true;
    if (s->firedAt >= 0) {
      delays.push_back(s->firedAt - s->askedAt);
      s->firedAt = -1;
    }
  }
  EXPECT_LE(worstLead, 0.0);
  EXPECT_LT(worstLag, 0.02);
  // What the game reads agrees too: the frame's time against the sum of its frames.
  EXPECT_NEAR(Time::time(), 7200.0f, 0.01f);
  EXPECT_NEAR(Time::fixedTime(), 7200.0f, 0.021f);
  ASSERT_EQ(delays.size(), 3u);
  for (float d : delays) {
    EXPECT_GE(d, 1.0f - 1e-3f);
    EXPECT_LE(d, 1.0f + frame + 1e-3f);
  }
}
