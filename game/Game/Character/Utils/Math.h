#pragma once
// Direction and angle helpers of the camera modes. Angles in radians, pitch positive upward.
#include "eng/math/Math.h"

namespace Game::Character::Utils {

class Math {
 public:
  // Heading rotX = atan2(x, z), pitch rotZ = atan2(y, |xz|).
  static void ToSpherical(const eng::Vector3& dir, float& rotX, float& rotZ);
  // The unit direction of a heading and a pitch.
  static void ToCartesian(float rotX, float rotZ, eng::Vector3& dir);
  // The horizontal part, normalised; zero for a vertical or zero vector.
  static eng::Vector3 VectorXZ(const eng::Vector3& v);
  // Removes roll, keeping heading and pitch.
  static void CorrectRotationUp(eng::Quaternion& rot);
};

}  // namespace Game::Character::Utils
