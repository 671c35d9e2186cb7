/*
 * Checks how rotations are built, read back, measured and blended, mostly by turning known vectors
 * and looking at where they land. Rotations are seldom compared component by component, because q
 * and -q turn vectors alike and many Euler triples describe one rotation. The first test fixes the
 * axis signs and the Euler order; later tests build their inputs with Euler and AngleAxis and so
 * rest on it. Degenerate input such as a zero axis, a zero direction or a zero quaternion is
 * expected to give the identity.
 */
#include <gtest/gtest.h>

#include <random>

#include "MathTestUtil.h"
#include "eng/math/Math.h"

namespace eng {
namespace {
using mathtest::Near;
using mathtest::SameAngle;
using mathtest::SameRotation;

TEST(Quaternion, EulerAxesTurnTheDocumentedWay) {
  struct Case {
    Vector3 euler, in, out;
  };
  // The last row traced: roll 90 takes right to up, then pitch 90 takes up to +Z. Applying pitch
  // first would leave right where it is, and the roll would then end at +Y.
  const Case cases[] = {
      {{90, 0, 0}, Vector3::forward(), {0, -1, 0}},  // pitch down
      {{0, 90, 0}, Vector3::forward(), {1, 0, 0}},   // yaw right
      {{0, 0, 90}, Vector3::right(), {0, 1, 0}},     // roll
      {{0, -90, 0}, Vector3::forward(), {-1, 0, 0}},
      {{0, 180, 0}, Vector3::right(), {-1, 0, 0}},
      // Order: z, then x, then y. Pitch-then-yaw keeps forward pointing down.
      {{90, 90, 0}, Vector3::forward(), {0, -1, 0}},
      // Roll turns up to -X, then yaw takes -X to +Z.
      {{0, 90, 90}, Vector3::up(), {0, 0, 1}},
      {{90, 0, 90}, Vector3::right(), {0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.euler);
    EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.in, c.out));
    EXPECT_TRUE(Near(Quaternion::Euler(c.euler.x, c.euler.y, c.euler.z) * c.in, c.out));
  }
  EXPECT_TRUE(SameRotation(Quaternion::Euler(0, 90, 0), Quaternion::AngleAxis(90, Vector3::up()), 1e-4f));
  EXPECT_TRUE(Near(Quaternion::identity() * Vector3(1, 2, 3), {1, 2, 3}));
  EXPECT_TRUE(SameRotation(Quaternion(), Quaternion::identity(), 0.0f));
}

TEST(Quaternion, EulerAnglesReadBackInCanonicalRange) {
  struct Case {
    Vector3 in, out;
  };
  // Pitch reads back within 90 degrees of level, so 100 becomes 80 with yaw and roll both turned
  // by 180. At a pitch of 90 yaw and roll share an axis and can't be told apart; the expected
  // split gives the whole turn to yaw and leaves roll at 0.
  const Case cases[] = {
      {{-10, 0, 0}, {350, 0, 0}},  {{0, -90, 0}, {0, 270, 0}},  {{30, 40, 50}, {30, 40, 50}},
      {{100, 0, 0}, {80, 180, 180}}, {{0, 0, 360}, {0, 0, 0}},   {{0, 720.5f, 0}, {0, 0.5f, 0}},
      {{-45, -30, -20}, {315, 330, 340}}, {{90, 30, 0}, {90, 30, 0}}, {{270, 0, 0}, {270, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    Vector3 e = Quaternion::Euler(c.in).eulerAngles();
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(e[i], 0.0f);
      // The upper bound is strict, so a roll of 360 may not come back as 360.
      EXPECT_LT(e[i], 360.0f);
      EXPECT_TRUE(SameAngle(e[i], c.out[i], 2e-3f)) << "axis " << i;
    }
  }
}

TEST(Quaternion, EulerAnglesRoundTripAndSupportReadModifyWrite) {
  std::mt19937 rng(1234);
  std::uniform_real_distribution<float> angle(-720.0f, 720.0f);
  for (int i = 0; i < 2000; ++i) {
    // Mix in pitches at and next to the poles, where yaw and roll (nearly) share an axis.
    const float poles[] = {90.0f, -90.0f, 89.995f, -90.003f, 270.0f};
    // Five of every 20 rounds take a fixed pole pitch, which makes 500 of the 2000 cases; the
    // others are random over four full turns.
    float x = (i % 20 < 5) ? poles[i % 20] : angle(rng);
    Quaternion q = Quaternion::Euler(x, angle(rng), angle(rng));
    Vector3 e = q.eulerAngles();
    SCOPED_TRACE(::testing::Message() << "case " << i << " q " << q << " euler " << e);
    ASSERT_TRUE(e.x <= 90.0f || e.x >= 270.0f);
    ASSERT_TRUE(e.y >= 0.0f && e.y < 360.0f && e.z >= 0.0f && e.z < 360.0f);
    // The angles themselves may differ from the ones put in, so the check is that they rebuild the
    // same rotation.
    ASSERT_TRUE(SameRotation(Quaternion::Euler(e), q, 1e-4f));
    // Editing yaw through the angles equals turning the rotation about world up.
    Vector3 edited = e;
    // Yaw is applied last, which is why adding to it equals multiplying by a yaw on the left. The
    // sum can pass 360, and Euler has to accept that.
    edited.y += 25.0f;
    ASSERT_TRUE(SameRotation(Quaternion::Euler(edited), Quaternion::Euler(0, 25, 0) * q, 1e-4f));
  }
}

TEST(Quaternion, LookRotationPointsForwardAlongDirection) {
  // No direction here is vertical, since up would then give no horizontal right axis; that case is
  // tested further down. The lengths vary because only the direction may count.
  const Vector3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {0.3f, -0.5f, 0.8f}, {-2, 0.1f, -3}, {0, 0, 5}};
  for (const Vector3& d : dirs) {
    SCOPED_TRACE(d);
    Quaternion q = Quaternion::LookRotation(d);
    EXPECT_TRUE(Near(q * Vector3::forward(), d.normalized()));
    // No roll: right stays horizontal and up stays on the upper side.
    EXPECT_NEAR((q * Vector3::right()).y, 0.0f, 1e-5f);
    EXPECT_GT((q * Vector3::up()).y, 0.0f);
    EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
  }
  // A custom up rolls the frame.
  Quaternion side = Quaternion::LookRotation(Vector3::forward(), Vector3::right());
  EXPECT_TRUE(Near(side * Vector3::up(), Vector3::right()));

  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity(), 0.0f));
  // Parallel to up: documented fallback is the shortest turn from +Z.
  const Vector3 vertical[] = {Vector3::up(), Vector3::down() * 3.0f};
  for (const Vector3& d : vertical) {
    SCOPED_TRACE(d);
    Quaternion q = Quaternion::LookRotation(d);
    EXPECT_TRUE(Near(q * Vector3::forward(), d.normalized()));
    EXPECT_TRUE(SameRotation(q, Quaternion::FromToRotation(Vector3::forward(), d), 1e-4f));
  }
}

TEST(Quaternion, FromToRotationMapsDirections) {
  struct Case {
    Vector3 from, to;
  };
  // Three pairs point in opposite directions, where the cross product vanishes and an axis must be
  // chosen some other way. (1, 2, 3) to (2, 4, 6) differs only in length and must give no turn.
  const Case cases[] = {
      {Vector3::forward(), Vector3::right()}, {Vector3::forward(), Vector3::back()},
      {Vector3::up(), Vector3::down()},       {{1, 2, 3}, {-3, 0.5f, 2}},
      {{1, 2, 3}, {2, 4, 6}},                 {{0.2f, -1, 0}, {-0.2f, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to);
    Quaternion q = Quaternion::FromToRotation(c.from, c.to);
    EXPECT_TRUE(Near(q * c.from.normalized(), c.to.normalized()));
    // Many rotations map one direction to the other, but extra twist would make the angle larger,
    // so equality proves the shortest turn.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), Vector3::Angle(c.from, c.to), 1e-2f);
  }
  EXPECT_TRUE(SameRotation(Quaternion::FromToRotation(Vector3::zero(), Vector3::up()), Quaternion::identity(), 0.0f));
}

TEST(Quaternion, AngleBetweenRotations) {
  Quaternion q = Quaternion::Euler(10, 20, 30);
  // Exact zero is required. A dot product rounded to just below 1 would give about 0.04 degrees
  // through a plain arccosine.
  EXPECT_EQ(Quaternion::Angle(q, q * Quaternion::AngleAxis(0.0001f, Vector3::up())), 0.0f);
  EXPECT_EQ(Quaternion::Angle(q, Quaternion(-q.x, -q.y, -q.z, -q.w)), 0.0f);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
  EXPECT_NEAR(Quaternion::Angle(q, Quaternion::AngleAxis(170, {1, 1, 0}) * q), 170.0f, 1e-2f);

  // Equality has a tolerance: 0.01 degrees apart still counts as equal, 1 degree doesn't.
  EXPECT_TRUE(q == q * Quaternion::AngleAxis(0.01f, Vector3::up()));
  EXPECT_FALSE(q == q * Quaternion::AngleAxis(1.0f, Vector3::up()));
}

TEST(Quaternion, RotateTowardsStepsWithoutOvershoot) {
  Quaternion from = Quaternion::Euler(0, 10, 0), to = Quaternion::Euler(20, 110, 5);
  float total = Quaternion::Angle(from, to);
  Quaternion cur = from;
  // The total is a little over 100 degrees, so steps of 30 arrive on the fourth round and the
  // remaining five must leave cur on the target.
  for (int i = 1; i < 10; ++i) {
    cur = Quaternion::RotateTowards(cur, to, 30.0f);
    float expectedLeft = Mathf::Max(0.0f, total - 30.0f * static_cast<float>(i));
    ASSERT_NEAR(Quaternion::Angle(cur, to), expectedLeft, 0.05f) << "step " << i;
    // Together with the check above, this shows that cur stays on the direct arc: the angle
    // covered and the angle left add up to the total.
    ASSERT_NEAR(Quaternion::Angle(from, cur), total - expectedLeft, 0.05f) << "step " << i;
  }
  // Compared exactly, because arriving must return the target's own components, sign included, and
  // not a blend close to them.
  EXPECT_EQ(cur.x, to.x);
  EXPECT_EQ(cur.w, to.w);
  // A step larger than the remaining angle lands exactly on the target.
  Quaternion last = Quaternion::RotateTowards(from, to, 1000.0f);
  EXPECT_EQ(last.y, to.y);
}

TEST(Quaternion, AngleAxisRoundTrips) {
  struct Case {
    float angle;
    Vector3 axis;
  };
  // The 300 degree case must come back as 300 about the same axis, not as 60 about the opposite
  // one, so the negative w of cos(150) has to survive.
  const Case cases[] = {{90, Vector3::up()}, {45, {1, 1, 0}}, {179, {0, 0, -1}}, {300, {1, 2, 3}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    float angle = 0;
    Vector3 axis;
    Quaternion::AngleAxis(c.angle, c.axis).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, c.angle, 1e-3f);
    EXPECT_TRUE(Near(axis, c.axis.normalized(), 1e-4f));
  }
  // Starts at -1 so that the zero below can only come from the call. The identity has no axis of
  // its own, and +X is the expected stand-by.
  float angle = -1;
  Vector3 axis;
  Quaternion::identity().ToAngleAxis(angle, axis);
  EXPECT_EQ(angle, 0.0f);
  EXPECT_TRUE(Near(axis, Vector3::right()));
  EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(30, Vector3::zero()), Quaternion::identity(), 0.0f));
}

TEST(Quaternion, CompositionInverseAndInterpolation) {
  Quaternion a = Quaternion::Euler(10, 50, -20), b = Quaternion::Euler(-35, 5, 70);
  Vector3 v(1, -2, 3);
  // In a product the right-hand rotation acts first, as with matrices.
  EXPECT_TRUE(Near((a * b) * v, a * (b * v), 1e-4f));
  EXPECT_TRUE(Near(Quaternion::Inverse(a) * (a * v), v, 1e-4f));
  EXPECT_TRUE(SameRotation(a * Quaternion::Inverse(a), Quaternion::identity(), 1e-3f));
  EXPECT_NEAR((a * v).magnitude(), v.magnitude(), 1e-4f);

  Quaternion yaw90 = Quaternion::Euler(0, 90, 0);
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::identity(), yaw90, 0.5f), Quaternion::Euler(0, 45, 0)));
  // Slerp clamps t to 1 and stops at 90 degrees, while the unclamped form carries on to 180.
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::identity(), yaw90, 2.0f), yaw90));
  EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(Quaternion::identity(), yaw90, 2.0f), Quaternion::Euler(0, 180, 0)));
  // Halfway, a normalised straight blend meets the arc exactly by symmetry; at other values of t
  // the two would differ slightly.
  EXPECT_TRUE(SameRotation(Quaternion::Lerp(Quaternion::identity(), yaw90, 0.5f), Quaternion::Euler(0, 45, 0)));
  // Both take the short way even when the target has the opposite sign.
  Quaternion negated(-yaw90.x, -yaw90.y, -yaw90.z, -yaw90.w);
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::identity(), negated, 0.5f), Quaternion::Euler(0, 45, 0)));
  EXPECT_TRUE(SameRotation(Quaternion::Lerp(Quaternion::identity(), negated, 0.5f), Quaternion::Euler(0, 45, 0)));
  // Blending components shortens the quaternion, so unit length here means that Lerp normalises
  // its result.
  EXPECT_NEAR(Quaternion::Dot(Quaternion::Lerp(a, b, 0.3f), Quaternion::Lerp(a, b, 0.3f)), 1.0f, 1e-5f);

  // Dividing by the length gives 0.7071 for y and w, the sine and cosine of 45 degrees, hence a
  // yaw of 90.
  Quaternion n = Quaternion(0, 2, 0, 2).normalized();
  EXPECT_TRUE(SameRotation(n, Quaternion::Euler(0, 90, 0), 1e-4f));
  EXPECT_TRUE(SameRotation(Quaternion(0, 0, 0, 0).normalized(), Quaternion::identity(), 0.0f));
}

}  // namespace
}  // namespace eng
