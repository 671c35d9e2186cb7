#pragma once
// Inverse kinematics on transforms: a two-bone limb reaching a goal, and look-at spread over bones.
#include "eng/core/Transform.h"

namespace eng::anim {

// Turns upper and mid so that end reaches target (weight blends from the current pose). The hint pulls the
// bend (knee or elbow) toward a point; with hintWeight 0 the current bend plane is kept.
void SolveTwoBone(Transform& upper, Transform& mid, Transform& end, const Vector3& target, float weight,
                  const Vector3& hint, float hintWeight);

// Turns `bone` so that its look axis (in bone space) points toward target by `weight`, the turn limited to
// maxDegrees away from where it points now.
void TurnToward(Transform& bone, const Vector3& lookAxisLocal, const Vector3& target, float weight, float maxDegrees);

}  // namespace eng::anim
