/*
 * Checks the geometry helpers of FastMath: segment crossing, leaving a rectangle, point in
 * rectangle and rescaling a vector. Each test calls static functions on fixed inputs, mostly from
 * a table of cases, and shares no state with the others. Results are compared with ==, so the
 * inputs are chosen to give round numbers.
 */
#include "Game/Tools/FastMath.h"

#include <gtest/gtest.h>

using Game::Tools::FastMath;
using eng::Rect;
using eng::Vector2;
using eng::Vector3;

namespace {

TEST(FastMathTest, SegmentIntersection) {
  struct Case {
    const char* what;
    Vector3 a1, a2, b1, b2;
    bool hit;
    Vector3 point;
  };
  // The z comes from the first segment: they cross halfway along it, where 0 to 8 gives 4,
  // although the second lies at z 0.
  const Case cases[] = {
      {"crossing, z interpolated", {0, 0, 0}, {4, 4, 8}, {0, 4, 0}, {4, 0, 0}, true, {2, 2, 4}},
      {"parallel", {0, 0, 0}, {4, 0, 0}, {0, 1, 0}, {4, 1, 0}, false, {0, 0, 0}},
      {"lines cross beyond a's end", {0, 0, 0}, {1, 1, 0}, {0, 4, 0}, {4, 0, 0}, false, {0, 0, 0}},
      {"lines cross beyond b's end", {0, 0, 0}, {4, 4, 0}, {0, 4, 0}, {1, 3, 0}, false, {0, 0, 0}},
      {"touching at an end point", {0, 0, 0}, {2, 2, 0}, {2, 2, 0}, {4, 0, 0}, true, {2, 2, 0}},
  };
  for (const Case& c : cases) {
    // The starting value is deliberately not zero: a miss must overwrite the output with zero, not
    // leave it as it was.
    Vector3 p(9, 9, 9);
    EXPECT_EQ(FastMath::Intersects(c.a1, c.a2, c.b1, c.b2, p), c.hit) << c.what;
    EXPECT_EQ(p, c.point) << c.what;
  }
}

TEST(FastMathTest, LineIntersectionRectTriesRightLeftTopBottom) {
  const Rect r(0, 0, 10, 10);
  struct Case {
    const char* what;
    Vector3 start, end, expected;
  };
  // In the third case the line x + y = 19 meets the top at (9, 10) and the right at (10, 9).
  // Bottom means y = 0, the low edge. No crossing gives zero.
  const Case cases[] = {
      {"out through the right", {5, 5, 0}, {20, 8, 0}, {10, 6, 0}},
      {"out through the bottom", {5, 5, 0}, {5, -5, 0}, {5, 0, 0}},
      // Crosses the top edge first along the segment, but the right edge is tried first.
      {"meets top and right", {7, 12, 0}, {13, 6, 0}, {10, 9, 0}},
      {"through the top-right corner", {5, 5, 0}, {15, 15, 0}, {10, 10, 0}},
      {"inside, crosses nothing", {2, 2, 0}, {8, 8, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(FastMath::LineIntersectionRect(c.start, c.end, r), c.expected) << c.what;
}

TEST(FastMathTest, PointInRectIncludesEdges) {
  const Rect r(-1, -2, 3, 4);  // x -1..2, y -2..2
  struct Case {
    Vector2 p;
    bool inside;
  };
  const Case cases[] = {{{0, 0}, true},  {{-1, -2}, true}, {{2, 2}, true},
                        {{2.01f, 0}, false}, {{0, -2.01f}, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(FastMath::PointInRect(c.p, r), c.inside) << c.p;
    // The Vector3 overload must ignore z, so 5 changes nothing.
    EXPECT_EQ(FastMath::PointInRect(Vector3(c.p.x, c.p.y, 5), r), c.inside) << c.p;
  }
}

TEST(FastMathTest, SetVectorLength) {
  EXPECT_EQ(FastMath::SetVectorLength(Vector3(3, 4, 0), 10), Vector3(6, 8, 0));
  // A vector this short has no usable direction and gives zero instead of being scaled up.
  EXPECT_EQ(FastMath::SetVectorLength(Vector3(1e-6f, 0, 0), 10), Vector3::zero());
  EXPECT_EQ(FastMath::SetVectorLength(Vector2(0, -2), 3), Vector2(0, -3));
}

}  // namespace
