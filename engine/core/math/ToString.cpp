/*
 * Writes the math types as text, with ToString as a thin layer over the stream operators, so both
 * give the same output. Operators that print floats directly hold a Digits guard, which raises the
 * stream's precision for one call and then puts back the caller's setting. Bounds and Ray leave
 * that to the vector operators they call.
 */
#include "eng/math/ToString.h"

#include <limits>
#include <ostream>
#include <sstream>

namespace eng {
namespace {
// Enough digits that a logged value reads back bit-exact.
struct Digits {
  // precision() returns the previous value as it sets the new one. For float this means 9 digits,
  // so 0.1f prints as 0.100000001. The guard has to be a named local: an unnamed temporary would
  // restore the old precision before anything was printed.
  explicit Digits(std::ostream& os) : os_(os), old_(os.precision(std::numeric_limits<float>::max_digits10)) {}
  ~Digits() { os_.precision(old_); }
  Digits(const Digits&) = delete;
  Digits& operator=(const Digits&) = delete;
  std::ostream& os_;
  std::streamsize old_;
};

template <typename T>
std::string Str(const T& v) {
  // A fresh stream keeps formatting set on other streams out of the result.
  std::ostringstream os;
  os << v;
  return os.str();
}
}  // namespace

std::ostream& operator<<(std::ostream& os, const Vector2& v) {
  Digits d(os);
  return os << '(' << v.x << ", " << v.y << ')';
}
std::ostream& operator<<(std::ostream& os, const Vector3& v) {
  Digits d(os);
  return os << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}
std::ostream& operator<<(std::ostream& os, const Vector4& v) {
  Digits d(os);
  return os << '(' << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ')';
}
std::ostream& operator<<(std::ostream& os, const Quaternion& q) {
  Digits d(os);
  return os << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}
// One line per matrix row, tabs between columns; later rows start with a space to line up with the
// bracket.
std::ostream& operator<<(std::ostream& os, const Matrix4x4& m) {
  Digits d(os);
  for (int r = 0; r < 4; ++r) {
    os << (r == 0 ? "[" : " ");
    for (int c = 0; c < 4; ++c) os << m(r, c) << (c < 3 ? "\t" : "");
    os << (r == 3 ? "]" : "\n");
  }
  return os;
}
std::ostream& operator<<(std::ostream& os, const Color& c) {
  Digits d(os);
  return os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}
// The casts make channels print as numbers; a character type holding 65 would otherwise come out
// as A.
std::ostream& operator<<(std::ostream& os, const Color32& c) {
  return os << "RGBA(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ')';
}
std::ostream& operator<<(std::ostream& os, const Bounds& b) {
  return os << "Center: " << b.center << ", Extents: " << b.extents;
}
std::ostream& operator<<(std::ostream& os, const Rect& r) {
  Digits d(os);
  return os << "(x:" << r.x << ", y:" << r.y << ", width:" << r.width << ", height:" << r.height << ')';
}
std::ostream& operator<<(std::ostream& os, const Ray& r) {
  return os << "Origin: " << r.origin << ", Dir: " << r.direction;
}
// The nested vector operator restores the precision it found, which is the raised one, so distance
// still gets full digits.
std::ostream& operator<<(std::ostream& os, const Plane& p) {
  Digits d(os);
  return os << "(normal:" << p.normal << ", distance:" << p.distance << ')';
}

std::string ToString(const Vector2& v) { return Str(v); }
std::string ToString(const Vector3& v) { return Str(v); }
std::string ToString(const Vector4& v) { return Str(v); }
std::string ToString(const Quaternion& q) { return Str(q); }
std::string ToString(const Matrix4x4& m) { return Str(m); }
std::string ToString(const Color& c) { return Str(c); }
std::string ToString(const Color32& c) { return Str(c); }
std::string ToString(const Bounds& b) { return Str(b); }
std::string ToString(const Rect& r) { return Str(r); }
std::string ToString(const Ray& r) { return Str(r); }
std::string ToString(const Plane& p) { return Str(p); }

}  // namespace eng
