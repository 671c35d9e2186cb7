/*
 * Pins down the numeric behaviour of Mathf: rounding, clamping, tolerance, angle wrapping and
 * damped motion. The first test checks the float arithmetic of the build itself, which the exact
 * comparisons in the others rely on. Tables cover the edge cases of pure functions, while the
 * SmoothDamp tests feed each result and its velocity back into the next call, as a frame loop
 * would.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MathTestUtil.h"
#include "eng/math/Mathf.h"

namespace eng {
namespace {

// Gameplay timers and grid snapping depend on plain IEEE single precision (no fast-math, no FMA).
TEST(Mathf, FloatArithmeticIsPlainSinglePrecision) {
  // volatile makes the operands be read at run time, so the compiler cannot fold the sums with
  // other precision.
  volatile float step = 0.02f;
  float sum = 0.0f;
  for (int i = 0; i < 10; ++i) sum += step;
  EXPECT_EQ(sum, 0.19999997f);
  EXPECT_NE(sum, 0.2f);

  volatile float twenty = 20.0f, tenth = 0.1f;
  // 0.1f is slightly above 0.1, so the exact quotient is about 199.999997. Single precision rounds
  // it to 200; a wider intermediate would truncate to 199.
  EXPECT_EQ(static_cast<int>(twenty / tenth), 200);

  volatile float negative = -2.7f;
  // The cast truncates toward zero, unlike FloorToInt, which gives -3 for the same input.
  EXPECT_EQ(static_cast<int>(negative), -2);

  // Denormals are not flushed to zero.
  volatile float tiny = 1e-44f;
  EXPECT_GT(tiny, Mathf::Epsilon);
  EXPECT_GT(Mathf::Epsilon, 0.0f);
  // Half of the smallest subnormal is a tie between it and zero, and ties go to even, hence zero.
  EXPECT_EQ(Mathf::Epsilon / 2.0f, 0.0f);
}

// A tie goes to the even neighbour: 2.5 gives 2 but 3.5 gives 4. Rounding halves up would turn
// 112.5 into 113.
TEST(Mathf, RoundingHalvesGoToEven) {
  struct Case {
    float in;
    float round;
    int roundToInt, floorToInt, ceilToInt;
  };
  const Case cases[] = {
      {112.5f, 112.0f, 112, 112, 113}, {121.5f, 122.0f, 122, 121, 122}, {2.5f, 2.0f, 2, 2, 3},
      {3.5f, 4.0f, 4, 3, 4},           {-2.5f, -2.0f, -2, -3, -2},      {-2.7f, -3.0f, -3, -3, -2},
      {2.4f, 2.0f, 2, 2, 3},           {0.5f, 0.0f, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(Mathf::Round(c.in), c.round);
    EXPECT_EQ(Mathf::RoundToInt(c.in), c.roundToInt);
    EXPECT_EQ(Mathf::FloorToInt(c.in), c.floorToInt);
    EXPECT_EQ(Mathf::CeilToInt(c.in), c.ceilToInt);
  }
}

TEST(Mathf, InterpolationClampsWhereItShould) {
  EXPECT_EQ(Mathf::Lerp(0.0f, 10.0f, 1.5f), 10.0f);
  EXPECT_EQ(Mathf::Lerp(0.0f, 10.0f, -1.0f), 0.0f);
  EXPECT_EQ(Mathf::LerpUnclamped(0.0f, 10.0f, 1.5f), 15.0f);
  EXPECT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
  EXPECT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 30.0f), 1.0f);
  EXPECT_EQ(Mathf::InverseLerp(5.0f, 5.0f, 7.0f), 0.0f);  // no division by zero
  EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
  EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 2.0f), 10.0f);
  EXPECT_LT(Mathf::SmoothStep(0.0f, 1.0f, 0.1f), 0.1f);  // eases in
  EXPECT_EQ(Mathf::MoveTowards(0.0f, 1.0f, 0.3f), 0.3f);
  // A full step would reach 1.2, so the result stops at the target.
  EXPECT_EQ(Mathf::MoveTowards(0.9f, 1.0f, 0.3f), 1.0f);
  EXPECT_EQ(Mathf::MoveTowards(0.0f, -1.0f, 0.3f), -0.3f);
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  // Negative zero compares equal to zero, so the sign bit alone must not yield -1.
  EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
}

// The same relative gap decides at any size: 0.5 apart at a million is equal, 10 apart is not.
// Near zero a tiny absolute tolerance takes over, which accepts 1e-44 but not 1e-30.
TEST(Mathf, ApproximatelyScalesWithMagnitude) {
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
  EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
  EXPECT_FALSE(Mathf::Approximately(1e6f, 1e6f + 10.0f));
  EXPECT_TRUE(Mathf::Approximately(0.0f, 1e-44f));
  EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

TEST(Mathf, AnglesWrapTheShortWay) {
  struct Case {
    float a, b, delta;
  };
  // Differences are signed and a half turn counts as +180. From 0 to -190 the short way is -190 +
  // 360 = 170.
  const Case deltas[] = {{350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {0, 540, 180},
                         {0, -190, 170}, {720, 45, 45}, {-30, 30, 60}};
  for (const Case& c : deltas) {
    SCOPED_TRACE(::testing::Message() << c.a << " -> " << c.b);
    float d = Mathf::DeltaAngle(c.a, c.b);
    EXPECT_NEAR(d, c.delta, 1e-4f);
    EXPECT_GE(d, -180.0f);
    EXPECT_LE(d, 180.0f);
  }
  EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 360.0f), 359.0f);
  EXPECT_FLOAT_EQ(Mathf::Repeat(725.0f, 360.0f), 5.0f);
  EXPECT_FLOAT_EQ(Mathf::PingPong(3.0f, 2.0f), 1.0f);
  // The value rises to 2 and falls back over a period of 4, so 5 folds to 1.
  EXPECT_FLOAT_EQ(Mathf::PingPong(5.0f, 2.0f), 1.0f);
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
  // The factor is clamped to 1, and the result is not wrapped: 350 + 20 = 370, not 10.
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 3.0f), 370.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
  // With the target in reach, the target itself is returned as given, 10 rather than 370.
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
}

// vel carries the spring's state between calls, so the same variable must be passed at each step.
TEST(Mathf, SmoothDampRisesMonotonicallyWithoutOvershoot) {
  float cur = 0.0f, vel = 0.0f;
  for (int i = 0; i < 60; ++i) {
    float next = Mathf::SmoothDamp(cur, 1.0f, vel, 0.5f, 0.02f);
    ASSERT_GT(next, cur) << "step " << i;
    ASSERT_LE(next, 1.0f) << "step " << i;
    cur = next;
  }
  EXPECT_GT(cur, 0.9f);  // critically damped: ~95% after 2.4 time constants
}

TEST(Mathf, SmoothDampFollowsTheFormulaAndStopsOnTarget) {
  // First step by hand: omega 4, x 0.08, e = 1/(1 + x + 0.48x^2 + 0.235x^3).
  float vel = 0.0f;
  float out = Mathf::SmoothDamp(0.0f, 1.0f, vel, 0.5f, 0.02f);
  float e = 1.0f / (1.0f + 0.08f + 0.48f * 0.08f * 0.08f + 0.235f * 0.08f * 0.08f * 0.08f);
  // With x = 4 * 0.02 = 0.08, e is about 0.9232, so the position is about 0.00295 and the velocity
  // about 0.295.
  EXPECT_FLOAT_EQ(out, 1.0f + (-1.0f - 0.08f) * e);
  EXPECT_FLOAT_EQ(vel, (0.0f - 4.0f * -0.08f) * e);

  // Fast enough to pass the target in one step: lands on it and stops.
  vel = 100.0f;
  EXPECT_EQ(Mathf::SmoothDamp(0.9f, 1.0f, vel, 0.5f, 0.1f), 1.0f);
  EXPECT_EQ(vel, 0.0f);
  vel = -100.0f;
  EXPECT_EQ(Mathf::SmoothDamp(1.1f, 1.0f, vel, 0.5f, 0.1f), 1.0f);
  EXPECT_EQ(vel, 0.0f);

  // No speed limit: a far target is approached at whatever speed the spring gives.
  vel = 0.0f;
  Mathf::SmoothDamp(0.0f, 1e4f, vel, 0.1f, 0.02f);
  // By the formula above the velocity is about 53600 after this single step, so a cap near 1e4
  // would show.
  EXPECT_GT(vel, 1e4f);

  // smoothTime 0 is clamped rather than dividing by zero.
  vel = 0.0f;
  EXPECT_NEAR(Mathf::SmoothDamp(0.0f, 5.0f, vel, 0.0f, 0.02f), 5.0f, 1e-3f);
  EXPECT_TRUE(std::isfinite(vel));
}

TEST(Mathf, SmoothDampPausedFrameChangesNothing) {
  struct Case {
    float cur, target, vel;
  };
  // The 1e8 target catches a position recomputed as target + (cur - target), where 0.1 would be
  // lost to rounding. The moving case already on target checks that its velocity survives.
  const Case cases[] = {{2.0f, 2.0f, 0.0f}, {2.0f, 2.0f, 3.5f}, {0.1f, 1e8f, -2.0f}, {5.0f, 1.0f, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.cur << " -> " << c.target << " v " << c.vel);
    float vel = c.vel;
    EXPECT_EQ(Mathf::SmoothDamp(c.cur, c.target, vel, 0.3f, 0.0f), c.cur);
    EXPECT_EQ(vel, c.vel);
    EXPECT_EQ(Mathf::SmoothDampAngle(c.cur, c.target, vel, 0.3f, 0.0f), c.cur);
    EXPECT_EQ(vel, c.vel);
  }
}

TEST(Mathf, SmoothDampAngleGoesTheShortWay) {
  float cur = 350.0f, vel = 0.0f;
  for (int i = 0; i < 100; ++i) {
    // The target 10 is approached as 370, so the angle climbs through 360 without wrapping;
    // SameAngle then compares modulo 360.
    float next = Mathf::SmoothDampAngle(cur, 10.0f, vel, 0.3f, 0.02f);
    ASSERT_GE(next, cur) << "step " << i;
    ASSERT_LE(next, 370.0f) << "step " << i;
    cur = next;
  }
  EXPECT_GT(cur, 360.0f);
  EXPECT_TRUE(mathtest::SameAngle(cur, 10.0f, 0.5f));
}

}  // namespace
}  // namespace eng
