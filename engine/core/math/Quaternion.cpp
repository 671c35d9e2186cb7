/*
 * Creates rotations from angles, axes and directions, converts them back and blends between them.
 * Angles cross the interface in degrees and are halved in radians inside, since a quaternion
 * stores the sine and cosine of half the turn. Euler and eulerAngles must keep the same axis
 * order, or round trips break. LookRotation goes through FromBasis, or FromToRotation when up
 * gives no usable side axis, and RotateTowards measures with Angle before it calls SlerpUnclamped.
 * Degenerate directions give the identity.
 */
#include "eng/math/Quaternion.h"

namespace eng {
namespace {
// Into [0, 360); -tiny + 360 rounds to 360, so fold that back to 0.
float WrapDegrees(float a) {
  // fmod keeps the sign of its input: -30 stays -30 and becomes 330, while 725 becomes 5.
  a = std::fmod(a, 360.0f);
  if (a < 0.0f) a += 360.0f;
  if (a >= 360.0f) a -= 360.0f;
  return a;
}
}  // namespace

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
  Vector3 n = axis.normalized();
  if (n == Vector3::zero()) return identity();
  float half = angle * Mathf::Deg2Rad * 0.5f;
  float s = Mathf::Sin(half);
  return {n.x * s, n.y * s, n.z * s, Mathf::Cos(half)};
}

// The rightmost factor acts first: roll about z, then pitch about x, then yaw about y, all about
// fixed axes.
Quaternion Quaternion::Euler(float x, float y, float z) {
  float hx = x * Mathf::Deg2Rad * 0.5f, hy = y * Mathf::Deg2Rad * 0.5f, hz = z * Mathf::Deg2Rad * 0.5f;
  Quaternion qx(Mathf::Sin(hx), 0.0f, 0.0f, Mathf::Cos(hx));
  Quaternion qy(0.0f, Mathf::Sin(hy), 0.0f, Mathf::Cos(hy));
  Quaternion qz(0.0f, 0.0f, Mathf::Sin(hz), Mathf::Cos(hz));
  return qy * qx * qz;
}

Vector3 Quaternion::eulerAngles() const {
  Quaternion q = normalized();
  // Entries of the rotation matrix Ry * Rx * Rz.
  float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
  float m01 = 2.0f * (q.x * q.y - q.z * q.w);
  float m02 = 2.0f * (q.x * q.z + q.y * q.w);
  float m10 = 2.0f * (q.x * q.y + q.z * q.w);
  float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
  float m12 = 2.0f * (q.y * q.z - q.x * q.w);  // -sin(x)
  float m20 = 2.0f * (q.x * q.z - q.y * q.w);
  float m21 = 2.0f * (q.y * q.z + q.x * q.w);
  float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
  // The root is not negative, so x stays within -90 to 90 before wrapping; a pitch of -30 is
  // returned as 330.
  float cosX = Mathf::Sqrt(m10 * m10 + m11 * m11);
  float x = Mathf::Atan2(-m12, cosX);
  // The entry pairs below equal (1 + sin x) times the sine and cosine of y - z, or (1 - sin x)
  // times those of y + z. Choosing by the sign of the pitch keeps that factor at 1 or more, so
  // Atan2 never gets two tiny arguments.
  bool pitchDown = m12 <= 0.0f;
  // Near +-90 pitch only y - z (pitching down) or y + z (pitching up) is well defined. Read that sum from
  // entries that stay well conditioned there, so round trips keep float precision right up to the pole.
  float known = pitchDown ? Mathf::Atan2(m01 - m20, m00 + m21) : Mathf::Atan2(-(m01 + m20), m00 - m21);
  float y, z;
  if (cosX < 1e-6f) {
    // At the pole yaw and roll share an axis: fold everything into yaw.
    y = known;
    // Pitch 90, yaw 50, roll 20 comes back as yaw 30, roll 0, which is the same rotation.
    z = 0.0f;
  } else {
    y = Mathf::Atan2(m02, m22);
    z = Mathf::Atan2(m10, m11);
    float rough = pitchDown ? y - z : y + z;
    float fix = known - rough;
    // y and z wrap separately, so their sum can be a full turn off: 170 - (-170) is 340 where
    // known says -20. Dropping whole turns leaves only the rounding error, which is then split
    // evenly between the two angles.
    fix -= 2.0f * Mathf::PI * Mathf::Round(fix / (2.0f * Mathf::PI));
    y += 0.5f * fix;
    z += pitchDown ? -0.5f * fix : 0.5f * fix;
  }
  return {WrapDegrees(x * Mathf::Rad2Deg), WrapDegrees(y * Mathf::Rad2Deg), WrapDegrees(z * Mathf::Rad2Deg)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
  Quaternion q = normalized();
  float w = Mathf::Clamp(q.w, -1.0f, 1.0f);
  angle = 2.0f * Mathf::Acos(w) * Mathf::Rad2Deg;
  float s = Mathf::Sqrt(1.0f - w * w);
  // With no turn, or a full one, the sine of the half angle vanishes and the axis is undefined, so
  // a fixed axis stands in and the division is skipped.
  if (s < 1e-6f) {
    angle = 0.0f;
    axis = Vector3::right();
  } else {
    axis = Vector3(q.x / s, q.y / s, q.z / s);
  }
}

// The columns must be perpendicular unit vectors without mirroring. In each branch s is four times
// the component being solved for, so it must not be near zero. A half turn about y has trace -1,
// where the first branch would divide by zero; m11 = 1 is largest instead, s = 4 and q = (0, 1, 0,
// 0).
Quaternion Quaternion::FromBasis(const Vector3& r, const Vector3& u, const Vector3& f) {
  // Matrix columns are r, u, f; pick the largest diagonal term to stay well conditioned.
  float m00 = r.x, m10 = r.y, m20 = r.z;
  float m01 = u.x, m11 = u.y, m21 = u.z;
  float m02 = f.x, m12 = f.y, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  if (trace > 0.0f) {
    float s = Mathf::Sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = Mathf::Sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = Mathf::Sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = Mathf::Sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 f = forward.normalized();
  if (f == Vector3::zero()) return identity();
  Vector3 r = Vector3::Cross(up, f);
  // up is only a hint and need not be perpendicular to forward; when parallel to it, or zero, it
  // gives no side axis.
  if (r.sqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward(), f);
  r.Normalize();
  Vector3 u = Vector3::Cross(f, r);
  return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
  Vector3 a = from.normalized(), b = to.normalized();
  if (a == Vector3::zero() || b == Vector3::zero()) return identity();
  float d = Vector3::Dot(a, b);
  if (d >= 1.0f - 1e-6f) return identity();
  // For opposite directions the half-way quaternion shrinks to zero, so make a half turn (w = 0)
  // about a perpendicular axis; right replaces up when a itself lies along up.
  if (d <= -1.0f + 1e-6f) {
    Vector3 axis = Vector3::Cross(Vector3::up(), a);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::right(), a);
    axis.Normalize();
    return {axis.x, axis.y, axis.z, 0.0f};
  }
  // Half-way quaternion: (a x b, 1 + a.b) normalised is the rotation by the angle between them.
  Vector3 c = Vector3::Cross(a, b);
  return Quaternion(c.x, c.y, c.z, 1.0f + d).normalized();
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
  // Dividing by the squared length inverts non-unit input too: (0, 0, 0, 2) gives w = 2 / 4 = 0.5.
  float n = Dot(q, q);
  if (n < 1e-30f) return identity();
  return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  // q and -q are the same rotation, so the sign is dropped and the result lies in 0 to 180.
  // Differences below about 0.16 degrees count as 0.
  float d = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
  return d > 1.0f - 1e-6f ? 0.0f : Mathf::Acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
  float mag = Mathf::Sqrt(Dot(q, q));
  if (mag < Mathf::Epsilon) return identity();
  return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  float s = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
  float u = 1.0f - t;
  return Quaternion(a.x * u + b.x * s * t, a.y * u + b.y * s * t, a.z * u + b.z * s * t, a.w * u + b.w * s * t)
      .normalized();
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  Quaternion c = b;
  float d = Dot(a, b);
  if (d < 0.0f) {  // the short way round
    c = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  if (d > 0.9995f) return LerpUnclamped(a, c, t);  // sin(theta) too small to divide by
  float theta = Mathf::Acos(Mathf::Min(d, 1.0f));
  float sinTheta = Mathf::Sin(theta);
  // t is not clamped, so values outside 0 to 1 turn past the ends. For rotations 90 degrees apart
  // theta is 45, and t = 0.5 gives both weights 0.541.
  float wa = Mathf::Sin((1.0f - t) * theta) / sinTheta;
  float wb = Mathf::Sin(t * theta) / sinTheta;
  return Quaternion(a.x * wa + c.x * wb, a.y * wa + c.y * wb, a.z * wa + c.z * wb, a.w * wa + c.w * wb).normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
  float angle = Angle(from, to);
  // The zero test also guards the division below. With 90 degrees to go and a limit of 30, t is
  // 1/3.
  if (angle == 0.0f || maxDegreesDelta >= angle) return to;
  return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

}  // namespace eng
