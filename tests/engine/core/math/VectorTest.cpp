/*
 * Checks the two, three and four component vectors, with most of the weight on the three component
 * one. Expected values are small enough to work out by hand, and the degenerate inputs tried here
 * must give a defined result: zero length, opposite directions, a zero time step. Later tests tie
 * the vector code to its neighbours, comparing signed angles with AngleAxis and the damped
 * movement with the scalar version in Mathf.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MathTestUtil.h"
#include "eng/math/Math.h"

namespace eng {
namespace {
using mathtest::Near;

TEST(Vector, NormalizeNeverProducesNaN) {
  struct Case {
    Vector3 in, out;
  };
  // Lengths of 1e-6 count as zero while 1e-3 is still normalised, so the cutoff lies between them.
  // Squaring 1e20 overflows a float, so the last row fails if the length is computed purely in
  // single precision.
  const Case cases[] = {
      {{1e-6f, 0, 0}, Vector3::zero()},
      {{0, 0, 0}, Vector3::zero()},
      {{3, 4, 0}, {0.6f, 0.8f, 0}},
      {{0, -1e-3f, 0}, {0, -1, 0}},
      {{1e20f, 0, 0}, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    Vector3 n = Vector3::Normalize(c.in);
    EXPECT_TRUE(Near(n, c.out));
    EXPECT_TRUE(Near(c.in.normalized(), c.out));
    // The member form changes the vector in place, so it works on a copy and leaves the table row
    // alone.
    Vector3 m = c.in;
    m.Normalize();
    EXPECT_TRUE(Near(m, c.out));
    EXPECT_FALSE(std::isnan(n.x) || std::isnan(n.y) || std::isnan(n.z));
  }
  EXPECT_EQ(Vector2::Normalize({1e-6f, 0}).x, 0.0f);
  EXPECT_EQ(Vector4::Normalize({0, 0, 1e-6f, 0}).z, 0.0f);
}

TEST(Vector, EqualityIsWithinTenMicrons) {
  Vector3 a(100, 200, 300);
  // Floats near 3 are about 2.4e-7 apart, so both offsets survive the addition and really test the
  // tolerance.
  EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1, 2, 3 + 5e-6f));
  EXPECT_FALSE(Vector3(1, 2, 3) == Vector3(1, 2, 3 + 2e-5f));
  EXPECT_TRUE(Vector3(1, 2, 3) != Vector3(1, 2, 3 + 2e-5f));
  EXPECT_TRUE(Vector2(1, 2) == Vector2(1 + 5e-6f, 2));
  EXPECT_FALSE(Vector4(1, 2, 3, 4) == Vector4(1, 2, 3, 4.001f));
}

TEST(Vector, ArithmeticAndIndexing) {
  Vector3 a(1, 2, 3), b(4, 5, 6);
  EXPECT_TRUE(Near(a + b, {5, 7, 9}));
  EXPECT_TRUE(Near(a - b, {-3, -3, -3}));
  EXPECT_TRUE(Near(-a, {-1, -2, -3}));
  EXPECT_TRUE(Near(2.0f * a, a * 2.0f));
  EXPECT_TRUE(Near(a / 2.0f, {0.5f, 1, 1.5f}));
  // Indexing must return a reference, as the write has to show up in z below.
  a[2] = 7;
  EXPECT_EQ(a[0], 1.0f);
  EXPECT_EQ(a.z, 7.0f);
  EXPECT_EQ(Vector3().sqrMagnitude(), 0.0f);
  // 4 + 9 + 36 = 49, whose root is 7. The distance below uses the same (2, 3, 6) as a difference.
  EXPECT_FLOAT_EQ(Vector3(2, 3, 6).magnitude(), 7.0f);
  EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {3, 4, 7}), 7.0f);

  Vector3 fromFlat(Vector2(1, 2));
  EXPECT_TRUE(Near(fromFlat, {1, 2, 0}));
  Vector2 flat(Vector3(1, 2, 3));
  EXPECT_TRUE(Near(flat, {1, 2}));
  Vector4 point(Vector3(1, 2, 3), 1.0f);
  EXPECT_EQ(point.w, 1.0f);
  // Without an explicit w the vector is treated as a direction, which a matrix won't translate.
  // Points need the 1 passed in above.
  EXPECT_EQ(Vector4(Vector3(1, 2, 3)).w, 0.0f);
}

TEST(Vector, CrossFollowsLeftHandedAxes) {
  struct Case {
    Vector3 a, b, cross;
  };
  // The first three rows go round the axes in cyclic order. Swapping the operands flips the sign,
  // and parallel vectors give zero.
  const Case cases[] = {
      {Vector3::right(), Vector3::up(), Vector3::forward()},
      {Vector3::up(), Vector3::forward(), Vector3::right()},
      {Vector3::forward(), Vector3::right(), Vector3::up()},
      {Vector3::up(), Vector3::right(), Vector3::back()},
      {{2, 0, 0}, {2, 0, 0}, Vector3::zero()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.a << " x " << c.b);
    EXPECT_TRUE(Near(Vector3::Cross(c.a, c.b), c.cross));
  }
}

TEST(Vector, AnglesAreDegreesAndSignFollowsAxis) {
  EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward(), Vector3::right()), 90.0f);
  EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward(), Vector3::back()), 180.0f);
  EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {1, 1, 0}), 45.0f, 1e-4f);
  // A zero vector has no direction, so the angle is defined as 0 instead of the NaN a division
  // would give.
  EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::right()), 0.0f);
  // Same direction as a +Y turn, which takes +Z toward +X.
  EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f);
  EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::right(), Vector3::forward(), Vector3::up()), -90.0f);
  // Ties the sign to the quaternion code: a turn of +37 about an axis must measure as +37 about
  // that axis.
  Vector3 turned = Quaternion::AngleAxis(37.0f, Vector3::up()) * Vector3::forward();
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), turned, Vector3::up()), 37.0f, 1e-3f);
  // In two dimensions a positive angle runs from +X towards +Y.
  EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f);
  EXPECT_FLOAT_EQ(Vector2::Angle(Vector2::right(), Vector2::left()), 180.0f);
}

TEST(Vector, ProjectionsAndReflection) {
  Vector3 v(3, 4, 5);
  // The target needn't be unit length: dot 8 over squared length 4 gives 2, and 2 * (0, 2, 0) =
  // (0, 4, 0).
  EXPECT_TRUE(Near(Vector3::Project(v, {0, 2, 0}), {0, 4, 0}));
  EXPECT_TRUE(Near(Vector3::Project(v, Vector3::zero()), Vector3::zero()));
  EXPECT_TRUE(Near(Vector3::ProjectOnPlane(v, {0, 2, 0}), {3, 0, 5}));
  // The dot with the normal is -1, so twice the normal is added and y goes from -1 to 1.
  EXPECT_TRUE(Near(Vector3::Reflect({1, -1, 0}, Vector3::up()), {1, 1, 0}));
  EXPECT_TRUE(Near(Vector3::Scale(v, {2, 0, -1}), {6, 0, -5}));
  EXPECT_TRUE(Near(Vector3::Min(v, {4, 0, 5}), {3, 0, 5}));
  EXPECT_TRUE(Near(Vector3::Max(v, {4, 0, 5}), {4, 4, 5}));
  EXPECT_TRUE(Near(Vector2::Reflect({1, -1}, Vector2::up()), {1, 1}));
}

TEST(Vector, MovementHelpersNeverOvershoot) {
  Vector3 target(10, 0, 0);
  Vector3 cur;
  for (int i = 0; i < 4; ++i) cur = Vector3::MoveTowards(cur, target, 3.0f);
  // Compared exactly, because the last step must return the target itself and not a sum close to
  // it.
  EXPECT_EQ(cur.x, 10.0f);  // 3, 6, 9, then exactly 10
  EXPECT_TRUE(Near(Vector3::MoveTowards({}, {0, 0, 4}, 1.5f), {0, 0, 1.5f}));
  EXPECT_TRUE(Near(Vector3::ClampMagnitude({0, 6, 8}, 5.0f), {0, 3, 4}));
  // The limit only shortens; a vector of length 1 isn't stretched to 5.
  EXPECT_TRUE(Near(Vector3::ClampMagnitude({0, 0.6f, 0.8f}, 5.0f), {0, 0.6f, 0.8f}));
  EXPECT_TRUE(Near(Vector3::Lerp({}, target, 2.0f), target));
  EXPECT_TRUE(Near(Vector3::LerpUnclamped({}, target, 2.0f), {20, 0, 0}));
  EXPECT_TRUE(Near(Vector2::MoveTowards({}, {0, 1}, 5.0f), {0, 1}));
}

TEST(Vector, SlerpTurnsAndInterpolatesLength) {
  const float h = std::sqrt(0.5f);
  struct Case {
    Vector3 a, b;
    float t;
    Vector3 expected;
  };
  // Direction and length blend separately. In the second row the direction is halfway between the
  // axes and the length halfway from 2 to 4, hence 3. The last row has no angle to turn through,
  // so only the length changes.
  const Case cases[] = {
      {Vector3::forward(), Vector3::right(), 0.5f, {h, 0, h}},
      {Vector3::forward() * 2.0f, Vector3::right() * 4.0f, 0.5f, Vector3(h, 0, h) * 3.0f},
      {Vector3::forward(), Vector3::right(), 2.0f, Vector3::right()},  // clamped
      {Vector3::forward(), Vector3::right(), 0.0f, Vector3::forward()},
      {Vector3::up(), Vector3::up() * 3.0f, 0.5f, Vector3::up() * 2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.a << " -> " << c.b << " t " << c.t);
    EXPECT_TRUE(Near(Vector3::Slerp(c.a, c.b, c.t), c.expected));
  }
  // Opposite vectors have no unique plane but must still turn through a perpendicular.
  Vector3 mid = Vector3::Slerp(Vector3::forward(), Vector3::back(), 0.5f);
  // Only the length and the right angle are checked, since any perpendicular direction is a valid
  // midpoint.
  EXPECT_NEAR(mid.magnitude(), 1.0f, 1e-5f);
  EXPECT_NEAR(Vector3::Dot(mid, Vector3::forward()), 0.0f, 1e-5f);
}

TEST(Vector, SmoothDampMatchesTheScalarSpringPerAxis) {
  Vector3 cur, vel;
  float sx = 0.0f, vx = 0.0f;
  for (int i = 0; i < 60; ++i) {
    // The velocity is carried from one call to the next, so vel and vx must belong to one spring
    // each and never be reset in the loop. With the target on the x axis, the vector version has
    // to follow the scalar one.
    cur = Vector3::SmoothDamp(cur, {1, 0, 0}, vel, 0.5f, 0.02f);
    sx = Mathf::SmoothDamp(sx, 1.0f, vx, 0.5f, 0.02f);
    ASSERT_FLOAT_EQ(cur.x, sx) << "step " << i;
    ASSERT_LE(cur.x, 1.0f);
  }
  Vector3 v(1, 2, 3);
  // A zero time step must leave position and velocity as they were, without dividing by the step.
  EXPECT_TRUE(Near(Vector3::SmoothDamp(cur, cur, v, 0.5f, 0.0f), cur));
  EXPECT_TRUE(Near(v, {1, 2, 3}));
  // Passing the target stops on it.
  vel = Vector3(0, 0, 1000);
  // A speed of 1000 over 0.1 seconds would shoot far past the remaining 0.1. The result is held at
  // the target and the velocity cleared, or the next step would move away again.
  EXPECT_TRUE(Near(Vector3::SmoothDamp({0, 0, 0.9f}, {0, 0, 1}, vel, 0.5f, 0.1f), {0, 0, 1}));
  EXPECT_TRUE(Near(vel, Vector3::zero()));
}

}  // namespace
}  // namespace eng
