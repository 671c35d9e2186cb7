/*
 * Checks boxes, rays, planes, rectangles, colours and the text form of the math types, using small
 * shapes whose answers can be worked out by hand. Much of it settles borderline cases: touching
 * boxes intersect and a box contains its corners, whereas rectangles leave out their far edges and
 * don't overlap along a shared one. Queries that write a distance are checked together with their
 * return value, as the number alone doesn't tell a hit from a miss.
 */
#include <gtest/gtest.h>

#include <limits>

#include "MathTestUtil.h"
#include "eng/math/Math.h"

namespace eng {
namespace {
using mathtest::Near;

TEST(Bounds, SizeMinMaxAndGrowth) {
  // The arguments are centre and full size, so size (2, 4, 6) gives extents (1, 2, 3) and a
  // minimum of (0, 0, 0).
  Bounds b({1, 2, 3}, {2, 4, 6});
  EXPECT_TRUE(Near(b.extents, {1, 2, 3}));
  EXPECT_TRUE(Near(b.size(), {2, 4, 6}));
  EXPECT_TRUE(Near(b.min(), {0, 0, 0}));
  EXPECT_TRUE(Near(b.max(), {2, 4, 6}));

  // Only the faces the point lies beyond may move: min x goes to -1 and max z to 10, which also
  // shifts the centre.
  b.Encapsulate(Vector3(-1, 1, 10));
  EXPECT_TRUE(Near(b.min(), {-1, 0, 0}));
  EXPECT_TRUE(Near(b.max(), {2, 4, 10}));
  b.Encapsulate(Vector3(1, 1, 1));  // already inside: unchanged
  EXPECT_TRUE(Near(b.min(), {-1, 0, 0}));
  // This box reaches down to -5.5 in y and -0.5 in z, but only to -0.5 in x, so the old -1 stays.
  b.Encapsulate(Bounds({0, -5, 0}, {1, 1, 1}));
  EXPECT_TRUE(Near(b.min(), {-1, -5.5f, -0.5f}));
  EXPECT_TRUE(Near(b.max(), {2, 4, 10}));

  Bounds e(Vector3::zero(), {2, 2, 2});
  // The amount is added to the full size, half on either side, so 2 becomes 3 and not 4.
  e.Expand(1.0f);
  EXPECT_TRUE(Near(e.size(), {3, 3, 3}));
}

TEST(Bounds, ContainmentOverlapAndDistance) {
  Bounds b(Vector3::zero(), {2, 2, 2});
  struct Case {
    Vector3 p;
    bool inside;
    Vector3 closest;
    float sqrDistance;
  };
  const Case cases[] = {
      {{0, 0, 0}, true, {0, 0, 0}, 0},       {{1, 1, 1}, true, {1, 1, 1}, 0},  // corner counts
      {{2, 0, 0}, false, {1, 0, 0}, 1},      {{3, 3, 0}, false, {1, 1, 0}, 8},
      {{0, -0.5f, -4}, false, {0, -0.5f, -1}, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.p);
    EXPECT_EQ(b.Contains(c.p), c.inside);
    EXPECT_TRUE(Near(b.ClosestPoint(c.p), c.closest));
    // The result is squared: (3, 3, 0) is 2 away on two axes, giving 4 + 4 = 8.
    EXPECT_FLOAT_EQ(b.SqrDistance(c.p), c.sqrDistance);
  }

  struct Pair {
    Bounds other;
    bool intersects;
  };
  const Pair pairs[] = {
      {Bounds({1.5f, 0, 0}, {1, 1, 1}), true},
      {Bounds({2, 0, 0}, {2, 2, 2}), true},  // touching faces
      {Bounds({2.01f, 0, 0}, {2, 2, 2}), false},
      {Bounds({0, 0, 0}, {10, 10, 10}), true},  // contains b
      {Bounds({0, 5, 0}, {1, 1, 1}), false},
  };
  for (const Pair& p : pairs) {
    SCOPED_TRACE(p.other);
    EXPECT_EQ(b.Intersects(p.other), p.intersects);
    // Asked both ways round, since a test based only on corners could miss the box that contains
    // b.
    EXPECT_EQ(p.other.Intersects(b), p.intersects);
  }
}

TEST(Bounds, IntersectRay) {
  Bounds b({0, 0, 10}, {2, 2, 2});
  struct Case {
    Ray ray;
    bool hit;
    float distance;
  };
  // The box covers z from 9 to 11. In the last row the ray reaches x = -1 and z = 9 together after
  // 4 units on both axes, so the distance is 4 times the square root of 2.
  const Case cases[] = {
      {Ray({0, 0, 0}, {0, 0, 1}), true, 9},
      {Ray({0, 0, 0}, {0, 0, 7}), true, 9},       // direction length does not matter
      {Ray({0, 0, 0}, {0, 0, -1}), false, 0},     // box behind
      {Ray({0, 5, 0}, {0, 0, 1}), false, 0},      // passes above
      {Ray({0, 0, 10}, {1, 0, 0}), true, 0},      // starts inside
      {Ray({-5, 1, 10}, {1, 0, 0}), true, 4},     // grazes the top face
      {Ray({-5, 0, 5}, {1, 0, 1}), true, 5.656854f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ray);
    float d = -1.0f;
    EXPECT_EQ(b.IntersectRay(c.ray, d), c.hit);
    if (c.hit) {
      EXPECT_NEAR(d, c.distance, 1e-4f);
      // Rounding can leave the hit point just outside the face, so a point slightly further along
      // the ray is accepted as well.
      EXPECT_TRUE(b.Contains(c.ray.GetPoint(d + 1e-4f)) || b.Contains(c.ray.GetPoint(d)));
    }
  }
}

TEST(Ray, NormalisesDirection) {
  Ray r({1, 1, 1}, {0, 3, 4});
  EXPECT_TRUE(Near(r.direction, {0, 0.6f, 0.8f}));
  // The direction has length 5 before normalising, so 5 units along it add exactly (0, 3, 4) to
  // the origin.
  EXPECT_TRUE(Near(r.GetPoint(5), {1, 4, 5}));
}

TEST(Plane, FromPointsAndQueries) {
  // Clockwise seen from above in left-handed space: normal points up.
  Plane p({0, 2, 0}, {0, 2, 1}, {1, 2, 0});
  EXPECT_TRUE(Near(p.normal, Vector3::up()));
  // Points on the plane satisfy dot(normal, point) + distance = 0, hence -2 for a plane at height
  // 2.
  EXPECT_FLOAT_EQ(p.distance, -2.0f);
  EXPECT_TRUE(Near(Plane({0, 2, 0}, {1, 2, 0}, {0, 2, 1}).normal, Vector3::down()));
  EXPECT_TRUE(Near(Plane(Vector3::up() * 5.0f, Vector3(7, 2, 7)).normal, Vector3::up()));

  struct Case {
    Vector3 point;
    float distance;
    bool side;
  };
  // A point exactly on the plane has distance 0 and doesn't count as being on the positive side.
  const Case cases[] = {{{0, 5, 0}, 3, true}, {{9, -1, 3}, -3, false}, {{4, 2, 4}, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.point);
    EXPECT_FLOAT_EQ(p.GetDistanceToPoint(c.point), c.distance);
    EXPECT_EQ(p.GetSide(c.point), c.side);
    Vector3 onPlane = p.ClosestPointOnPlane(c.point);
    EXPECT_TRUE(Near(onPlane, {c.point.x, 2, c.point.z}));
  }

  float enter = 0;
  EXPECT_TRUE(p.Raycast(Ray({1, 10, 1}, {0, -1, 0}), enter));
  EXPECT_FLOAT_EQ(enter, 8.0f);
  EXPECT_FALSE(p.Raycast(Ray({1, 10, 1}, {0, 1, 0}), enter));  // plane behind
  // The distance is written even when the call returns false: negative for a plane behind the ray,
  // 0 for a parallel one. Callers must go by the return value.
  EXPECT_FLOAT_EQ(enter, -8.0f);
  EXPECT_FALSE(p.Raycast(Ray({1, 10, 1}, {1, 0, 0}), enter));  // parallel
  EXPECT_EQ(enter, 0.0f);

  Plane f = p;
  f.Flip();
  EXPECT_TRUE(Near(f.normal, Vector3::down()));
  // Flipping negates normal and distance together, so the surface stays put and only the sign of
  // the measured side changes, here from 3 to -3.
  EXPECT_FLOAT_EQ(f.GetDistanceToPoint({0, 5, 0}), -3.0f);
}

TEST(Rect, EdgesContainmentAndOverlap) {
  Rect r(10, 20, 30, 40);
  EXPECT_EQ(r.xMin(), 10.0f);
  EXPECT_EQ(r.xMax(), 40.0f);
  EXPECT_EQ(r.yMin(), 20.0f);
  EXPECT_EQ(r.yMax(), 60.0f);
  EXPECT_TRUE(Near(r.center(), {25, 40}));
  EXPECT_TRUE(Near(r.position(), {10, 20}));
  EXPECT_TRUE(Near(r.size(), {30, 40}));
  EXPECT_TRUE(Rect::MinMaxRect(10, 20, 40, 60) == r);

  struct Case {
    Vector2 p;
    bool inside;
  };
  // Near edges belong to the rectangle and far edges don't, so a point on the border between two
  // neighbours falls in just one.
  const Case cases[] = {{{10, 20}, true}, {{25, 40}, true}, {{40, 40}, false}, {{25, 60}, false}, {{9.9f, 30}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.p);
    EXPECT_EQ(r.Contains(c.p), c.inside);
  }
  // Negative sizes extend backwards from (40, 60), covering the same area as r.
  EXPECT_TRUE(Rect(40, 60, -30, -40).Contains({25, 40}));

  EXPECT_TRUE(r.Overlaps(Rect(35, 55, 10, 10)));
  EXPECT_FALSE(r.Overlaps(Rect(40, 20, 10, 10)));  // shared edge
  EXPECT_FALSE(r.Overlaps(Rect(0, 0, 5, 5)));
}

TEST(Color, ArithmeticLerpAndBytes) {
  EXPECT_TRUE(Color() == Color::clear());
  EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1.0f);
  EXPECT_TRUE(Color::grey() == Color::gray());
  EXPECT_TRUE(Color::Lerp(Color::black(), Color::white(), 0.5f) == Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_TRUE(Color::Lerp(Color::black(), Color::white(), 3.0f) == Color::white());
  // The operators include alpha and don't clamp, so two opaque colours add up to an alpha of 2.
  EXPECT_TRUE(Color::red() + Color::green() == Color(1, 1, 0, 2));
  EXPECT_TRUE(Color::white() - Color::red() == Color(0, 1, 1, 0));
  EXPECT_TRUE(Color::white() * Color(0.5f, 0.25f, 1, 1) == Color(0.5f, 0.25f, 1, 1));
  EXPECT_TRUE(2.0f * Color::gray() == Color(1, 1, 1, 2));

  struct Case {
    Color in;
    Color32 out;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Channels are clamped to 0..1, scaled by 255 and rounded: 0.5 gives 127.5 and so 128, 0.2 gives
  // 51. NaN has to end up as 0.
  const Case cases[] = {
      {Color::white(), {255, 255, 255, 255}},
      {Color(0.5f, 0, 1, 0), {128, 0, 255, 0}},
      {Color(1.5f, -0.5f, 0.2f, 1), {255, 0, 51, 255}},
      {Color(nan, 0, 0, 1), {0, 0, 0, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    Color32 b = c.in;
    EXPECT_EQ(b, c.out);
  }
  // Tries all 256 byte values, because a conversion that cut off instead of rounding could lose
  // one on the way back.
  for (int v = 0; v < 256; ++v) {
    Color32 b(static_cast<std::uint8_t>(v), 0, 0, 255);
    Color32 back = Color(b);
    ASSERT_EQ(back, b) << v;
  }
}

TEST(MathToString, PrintsEnoughDigitsToReadBack) {
  EXPECT_EQ(ToString(Vector3(1, 2, 3)), "(1, 2, 3)");
  EXPECT_EQ(ToString(Vector2(-0.5f, 4)), "(-0.5, 4)");
  EXPECT_EQ(ToString(Quaternion::identity()), "(0, 0, 0, 1)");
  EXPECT_EQ(ToString(Color32(1, 2, 3, 4)), "RGBA(1, 2, 3, 4)");
  std::string s = ToString(Vector3(0.1f, 0, 0));
  // Skips the opening bracket; stof then stops at the comma, and the parsed value must equal the
  // original float exactly.
  EXPECT_EQ(std::stof(s.substr(1)), 0.1f);
}

}  // namespace
}  // namespace eng
