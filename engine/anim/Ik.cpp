/*
 * Bends joints toward goals by writing rotations straight onto the transforms. SolveTwoBone finds
 * where the middle joint of a limb must sit, then turns the upper and middle joints to match,
 * while TurnToward swings one bone's axis toward a point. Neither keeps state between calls, so
 * both start from the pose the bones hold.
 */
#include "eng/anim/Ik.h"

#include <cmath>

namespace eng::anim {

void SolveTwoBone(Transform& upper, Transform& mid, Transform& end, const Vector3& target, float weight,
                  const Vector3& hint, float hintWeight) {
  if (weight <= 0) return;
  Vector3 a = upper.position(), b = mid.position(), c = end.position();
  Vector3 t = Vector3::Lerp(c, target, weight);
  float lab = (b - a).magnitude(), lbc = (c - b).magnitude();
  if (lab < 1e-5f || lbc < 1e-5f) return;
  Vector3 at = t - a;
  float lat = at.magnitude();
  if (lat < 1e-5f) return;
  Vector3 d = at / lat;
  // Out of reach: stretch straight toward the goal; too close: fold as far as the bones allow.
  float reach = Mathf::Clamp(lat, std::fabs(lab - lbc) + 1e-4f, lab + lbc - 1e-4f);
  // Law of cosines at the upper joint. With both bones 1 long and a reach of 1, cosA is 0.5 and
  // sinA 0.866, so the middle joint goes 0.5 along d and 0.866 to the side.
  float cosA = Mathf::Clamp((lab * lab + reach * reach - lbc * lbc) / (2 * lab * reach), -1.0f, 1.0f);
  float sinA = std::sqrt(std::max(0.0f, 1 - cosA * cosA));
  // The bend keeps its plane unless a hint pulls the middle joint toward a point.
  Vector3 pole = b;
  if (hintWeight > 0) pole = Vector3::Lerp(b, hint, hintWeight);
  Vector3 bend = Vector3::ProjectOnPlane(pole - a, d);
  // A pole in line with d projects to nothing, so other directions stand in until one gives a side
  // to bend to.
  if (bend.sqrMagnitude() < 1e-10f) bend = Vector3::ProjectOnPlane(b - a, d);
  if (bend.sqrMagnitude() < 1e-10f) bend = Vector3::ProjectOnPlane(Vector3::forward(), d);
  if (bend.sqrMagnitude() < 1e-10f) bend = Vector3::ProjectOnPlane(Vector3::up(), d);
  bend = bend.normalized();
  Vector3 b2 = a + d * (cosA * lab) + bend * (sinA * lab);
  upper.SetRotation(Quaternion::FromToRotation(b - a, b2 - a) * upper.rotation());
  // Turning the upper joint moved the joints below it, so their positions are read again.
  Vector3 bNow = mid.position(), cNow = end.position();
  mid.SetRotation(Quaternion::FromToRotation(cNow - bNow, t - bNow) * mid.rotation());
}

void TurnToward(Transform& bone, const Vector3& lookAxisLocal, const Vector3& target, float weight, float maxDegrees) {
  if (weight <= 0) return;
  Vector3 cur = (bone.rotation() * lookAxisLocal).normalized();
  Vector3 want = target - bone.position();
  if (want.sqrMagnitude() < 1e-8f || cur.sqrMagnitude() < 1e-8f) return;
  want = want.normalized();
  float angle = Vector3::Angle(cur, want);
  if (angle < 1e-3f) return;
  // The cap comes before the weight: 90 degrees off with maxDegrees 30 slerps a third of the way,
  // and a weight of 0.5 then turns 15 degrees.
  if (angle > maxDegrees) want = Vector3::Slerp(cur, want, maxDegrees / angle);
  Quaternion turn = Quaternion::FromToRotation(cur, want);
  bone.SetRotation(Quaternion::Slerp(Quaternion::identity(), turn, weight) * bone.rotation());
}

}  // namespace eng::anim
