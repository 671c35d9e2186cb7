#pragma once
// Rectangles on the ground plane and the small helpers the layout is drawn with.
#include <algorithm>
#include <cmath>
#include <vector>

#include "City.h"

namespace citygen {

struct Rect {
  float x0 = 0, z0 = 0, x1 = 0, z1 = 0;
  float w() const { return x1 - x0; }
  float d() const { return z1 - z0; }
  float cx() const { return (x0 + x1) / 2; }
  float cz() const { return (z0 + z1) / 2; }
  bool Valid(float least = 0.01f) const { return w() > least && d() > least; }
  Rect Inset(float a) const { return {x0 + a, z0 + a, x1 - a, z1 - a}; }
  bool Overlaps(const Rect& o, float pad = 0) const {
    return x0 < o.x1 + pad && o.x0 < x1 + pad && z0 < o.z1 + pad && o.z0 < z1 + pad;
  }
  bool Contains(float x, float z) const { return x >= x0 && x <= x1 && z >= z0 && z <= z1; }
};

inline Rect MakeRect(float ax, float az, float bx, float bz) {
  return {std::min(ax, bx), std::min(az, bz), std::max(ax, bx), std::max(az, bz)};
}

// The parts of r outside the hole (up to four).
inline std::vector<Rect> Subtract(const Rect& r, const Rect& hole) {
  if (!r.Overlaps(hole)) return {r};
  std::vector<Rect> out;
  Rect h{std::max(r.x0, hole.x0), std::max(r.z0, hole.z0), std::min(r.x1, hole.x1), std::min(r.z1, hole.z1)};
  out.push_back({r.x0, r.z0, r.x1, h.z0});
  out.push_back({r.x0, h.z1, r.x1, r.z1});
  out.push_back({r.x0, h.z0, h.x0, h.z1});
  out.push_back({h.x1, h.z0, r.x1, h.z1});
  out.erase(std::remove_if(out.begin(), out.end(), [](const Rect& x) { return !x.Valid(); }), out.end());
  return out;
}

inline std::vector<Rect> Subtract(const std::vector<Rect>& rs, const std::vector<Rect>& holes) {
  std::vector<Rect> cur = rs;
  for (const Rect& h : holes) {
    std::vector<Rect> next;
    for (const Rect& r : cur)
      for (const Rect& piece : Subtract(r, h)) next.push_back(piece);
    cur = std::move(next);
  }
  return cur;
}

// Cut along the sector lines, so that every piece files under one sector.
inline std::vector<Rect> SplitBySector(const Rect& r) {
  std::vector<Rect> out;
  auto cuts = [](float a, float b) {
    std::vector<float> c{a};
    for (float s = std::ceil((a + kGridHalf) / kSectorSize) * kSectorSize - kGridHalf; s < b; s += kSectorSize)
      if (s > a + 0.01f) c.push_back(s);
    c.push_back(b);
    return c;
  };
  std::vector<float> cx = cuts(r.x0, r.x1), cz = cuts(r.z0, r.z1);
  for (size_t i = 0; i + 1 < cx.size(); ++i)
    for (size_t j = 0; j + 1 < cz.size(); ++j) out.push_back({cx[i], cz[j], cx[i + 1], cz[j + 1]});
  return out;
}

inline Quaternion Yaw(float degrees) { return Quaternion::Euler(0, degrees, 0); }
// The yaw that turns +z towards the direction.
inline float YawOf(const Vector3& dir) { return std::atan2(dir.x, dir.z) * 57.29578f; }

// Millimetres are plenty for a city and keep the text short and stable.
inline float Mm(float v) { return std::round(v * 1000.0f) / 1000.0f; }

}  // namespace citygen
