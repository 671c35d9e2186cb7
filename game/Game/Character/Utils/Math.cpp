/*
 * Converts between directions and heading and pitch angles, and flattens or levels orientations
 * against the world's up axis.
 */
#include "Game/Character/Utils/Math.h"

#include <cmath>

namespace Game::Character::Utils {

// The length of dir does not matter: (2, 0, 0) gives heading pi/2 and pitch 0.
void Math::ToSpherical(const eng::Vector3& dir, float& rotX, float& rotZ) {
  rotX = std::atan2(dir.x, dir.z);
  rotZ = std::atan2(dir.y, std::sqrt(dir.x * dir.x + dir.z * dir.z));
}

void Math::ToCartesian(float rotX, float rotZ, eng::Vector3& dir) {
  float c = std::cos(rotZ);
  dir = {c * std::sin(rotX), std::sin(rotZ), c * std::cos(rotX)};
}

eng::Vector3 Math::VectorXZ(const eng::Vector3& v) {
  return eng::Vector3::Normalize({v.x, 0.0f, v.z});
}

void Math::CorrectRotationUp(eng::Quaternion& rot) {
  rot = eng::Quaternion::LookRotation(rot * eng::Vector3::forward(), eng::Vector3::up());
}

}  // namespace Game::Character::Utils
