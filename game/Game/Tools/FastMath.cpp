/*
 * Solves segment crossings with 2D cross products and builds the rectangle test on them, trying
 * one edge after another.
 */
#include "Game/Tools/FastMath.h"

namespace Game::Tools {

bool FastMath::Intersects(const eng::Vector3& a1, const eng::Vector3& a2, const eng::Vector3& b1,
                          const eng::Vector3& b2, eng::Vector3& point) {
  point = eng::Vector3::zero();
  const eng::Vector3 d1 = a2 - a1;
  const eng::Vector3 d2 = b2 - b1;
  // With a from (0,0) to (4,0) and b from (2,-1) to (2,1), denom is 8, t and u are both 0.5, and
  // point is (2,0).
  const float denom = d1.x * d2.y - d1.y * d2.x;
  // Zero also covers segments on the same line, so overlapping ones report no crossing; it guards
  // the divisions below too.
  if (denom == 0.0f) return false;
  const eng::Vector3 c = b1 - a1;
  const float t = (c.x * d2.y - c.y * d2.x) / denom;
  if (t < 0.0f || t > 1.0f) return false;
  const float u = (c.x * d1.y - c.y * d1.x) / denom;
  if (u < 0.0f || u > 1.0f) return false;
  point = a1 + t * d1;
  return true;
}

eng::Vector3 FastMath::LineIntersectionRect(const eng::Vector3& start, const eng::Vector3& end, const eng::Rect& rect) {
  const float x0 = rect.xMin(), x1 = rect.xMax(), y0 = rect.yMin(), y1 = rect.yMax();
  const eng::Vector3 edges[4][2] = {
      {{x1, y0, 0}, {x1, y1, 0}},  // right
      {{x0, y0, 0}, {x0, y1, 0}},  // left
      {{x0, y1, 0}, {x1, y1, 0}},  // top
      {{x0, y0, 0}, {x1, y0, 0}},  // bottom
  };
  eng::Vector3 point;
  // Edge order decides, not nearness to start: from (-1,5) to (11,5) across a 0 to 10 square, the
  // result is (10,5).
  for (const auto& e : edges)
    if (Intersects(start, end, e[0], e[1], point)) return point;
  return eng::Vector3::zero();
}

bool FastMath::PointInRect(const eng::Vector2& point, const eng::Rect& rect) {
  return point.x >= rect.xMin() && point.x <= rect.xMax() && point.y >= rect.yMin() && point.y <= rect.yMax();
}

}  // namespace Game::Tools
