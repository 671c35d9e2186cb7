#include "Game/GlobalComponent/SlowUpdateProc.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <vector>

#include "eng/core/Engine.h"
#include "eng/core/Time.h"
#include "eng/test/Harness.h"

using Game::GlobalComponent::SlowUpdateProc;

namespace {

// An owner that drives its periodic caller from its physics step (or its frame update) and records the
// calls on which the action fired, with the time each firing stood for.
class SlowOwner : public eng::Behaviour {
  ENG_TYPE(SlowOwner, eng::Behaviour)

 public:
  bool FromFrameUpdate = false;
  int ThrowOnFirings = 0;  // the first n firings throw
  int calls = 0;
  std::vector<int> fired;
  std::vector<float> deltas;
  std::optional<SlowUpdateProc> proc;

  void Setup(float period) {
    proc.emplace(
        [this] {
          fired.push_back(calls);
          deltas.push_back(proc->DeltaTime());
          if (static_cast<int>(fired.size()) <= ThrowOnFirings) throw std::runtime_error("slow logic failed");
        },
        period);
  }
  void FixedUpdate() override {
    if (!FromFrameUpdate) Step();
  }
  void Update() override {
    if (FromFrameUpdate) Step();
  }

 private:
  void Step() {
    ++calls;
    proc->ProceedOnFixedUpdate();
  }
};

TEST(SlowUpdateProcTest, FiresAtOnceThenOncePerPeriodWithoutDrift) {
  struct Case {
    float period;
    int steps;
    std::vector<int> fired;
  };
  const Case cases[] = {
      {0.5f, 76, {1, 26, 51, 76}},
      // Shorter than the step: every call, never twice in one.
      {0.01f, 5, {1, 2, 3, 4, 5}},
      {0.6f, 92, {1, 32, 62, 92}},
  };
  for (const Case& c : cases) {
    eng::test::Harness h;
    auto& owner = h.CreateWith<SlowOwner>("Owner");
    owner.Setup(c.period);
    h.FixedSteps(c.steps);
    EXPECT_EQ(owner.fired, c.fired) << "period " << c.period;
  }
}

TEST(SlowUpdateProcTest, DeltaTimeIsThePeriodPlusTheOvershoot) {
  eng::test::Harness h;
  auto& owner = h.CreateWith<SlowOwner>("Owner");
  // 0.05 s over 0.02 s steps: the countdown stands at -0.01 when it fires again on call 4.
  owner.Setup(0.05f);
  h.FixedSteps(4);
  ASSERT_EQ(owner.fired, (std::vector<int>{1, 4}));
  EXPECT_FLOAT_EQ(owner.deltas[0], 0.05f);
  EXPECT_NEAR(owner.deltas[1], 0.06f, 1e-6f);
}

TEST(SlowUpdateProcTest, FromTheFrameUpdateItCountsScaledFrameTime) {
  eng::test::Harness h(0.25f);
  auto& owner = h.CreateWith<SlowOwner>("Owner");
  owner.FromFrameUpdate = true;
  owner.Setup(0.5f);
  h.Frames(5);
  EXPECT_EQ(owner.fired, (std::vector<int>{1, 3, 5}));

  // Paused: the frame time is zero, so the countdown holds.
  eng::Time::SetTimeScale(0);
  h.Frames(10);
  EXPECT_EQ(owner.fired.size(), 3u);
}

TEST(SlowUpdateProcTest, FailingActionIsTriedAgainOnTheNextCall) {
  eng::test::Harness h;
  auto& owner = h.CreateWith<SlowOwner>("Owner");
  owner.ThrowOnFirings = 2;
  owner.Setup(0.5f);
  h.FixedSteps(28);
  EXPECT_EQ(owner.fired, (std::vector<int>{1, 2, 3, 28}));
  EXPECT_EQ(h.log().Count("slow logic failed", eng::LogLevel::Exception), 2);
}

}  // namespace
