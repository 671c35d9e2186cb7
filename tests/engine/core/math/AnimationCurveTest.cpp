// The curve: end values hold outside the keys, straight lines stay straight, tangents bend a segment, a
// stepped segment holds, and keys given out of order are sorted.
#include <gtest/gtest.h>

#include <cmath>

#include "eng/math/AnimationCurve.h"

using eng::AnimationCurve;
using eng::Keyframe;

TEST(AnimationCurve, EndsHoldAndALineStaysStraight) {
  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(3), 0) << "no keys";
  const AnimationCurve line = AnimationCurve::Linear(0, 4, 40, 1);
  struct Case { float t, v; } cases[] = {{-5, 4}, {0, 4}, {10, 3.25f}, {20, 2.5f}, {40, 1}, {100, 1}};
  for (const Case& c : cases) EXPECT_NEAR(line.Evaluate(c.t), c.v, 1e-5f) << "at " << c.t;
  EXPECT_FLOAT_EQ(line.Evaluate(NAN), 4);
}

TEST(AnimationCurve, TangentsBendAndAStepHolds) {
  // Flat tangents: an ease from 0 to 1, a half at the middle but below a line at the first quarter.
  const AnimationCurve ease({{0, 0, 0, 0}, {1, 1, 0, 0}});
  EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-6f);
  EXPECT_LT(ease.Evaluate(0.25f), 0.25f);
  const AnimationCurve step({{0, 2, 0, INFINITY}, {1, 5, 0, 0}});
  EXPECT_FLOAT_EQ(step.Evaluate(0.9f), 2);
  const AnimationCurve unsorted({{2, 8, 0, 0}, {0, 0, 4, 4}, {1, 4, 4, 4}});
  ASSERT_EQ(unsorted.length(), 3);
  EXPECT_FLOAT_EQ(unsorted.keys().front().time, 0);
  EXPECT_NEAR(unsorted.Evaluate(0.5f), 2, 1e-5f) << "slope 4 both ends: the line";
}
