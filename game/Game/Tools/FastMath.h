#pragma once
// 2D segment and rectangle geometry for on-screen marks (x-y plane).
#include "eng/math/Math.h"

namespace Game::Tools {

class FastMath {
 public:
  // Segments a1-a2 and b1-b2 in the x-y plane; on a crossing, point is on a1-a2 (z interpolated too).
  // Parallel or apart: false and the zero vector.
  static bool Intersects(const eng::Vector3& a1, const eng::Vector3& a2, const eng::Vector3& b1,
                         const eng::Vector3& b2, eng::Vector3& point);
  // Where the segment first crosses the rectangle's border, edges tried x = xMax, x = xMin, y = yMax,
  // y = yMin; the zero vector when it crosses none.
  static eng::Vector3 LineIntersectionRect(const eng::Vector3& start, const eng::Vector3& end, const eng::Rect& rect);
  // Edges included.
  static bool PointInRect(const eng::Vector2& point, const eng::Rect& rect);
  static bool PointInRect(const eng::Vector3& point, const eng::Rect& rect) {
    return PointInRect(eng::Vector2(point.x, point.y), rect);
  }
  // The vector normalised and scaled to length; too short to normalise gives the zero vector.
  static eng::Vector3 SetVectorLength(const eng::Vector3& v, float length) { return v.normalized() * length; }
  static eng::Vector2 SetVectorLength(const eng::Vector2& v, float length) { return v.normalized() * length; }
};

}  // namespace Game::Tools
