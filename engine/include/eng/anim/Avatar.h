#pragma once
// The humanoid bone table: which transform under the animator plays each standard bone.
#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

enum class HumanBodyBones : int {
  Hips = 0,
  LeftUpperLeg,
  RightUpperLeg,
  LeftLowerLeg,
  RightLowerLeg,
  LeftFoot,
  RightFoot,
  Spine,
  Chest,
  Neck,
  Head,
  LeftShoulder,
  RightShoulder,
  LeftUpperArm,
  RightUpperArm,
  LeftLowerArm,
  RightLowerArm,
  LeftHand,
  RightHand,
  LeftToes,
  RightToes,
  LeftEye,
  RightEye,
  LastBone
};

constexpr int kHumanBoneCount = static_cast<int>(HumanBodyBones::LastBone);

// "Hips", "LeftUpperArm"...; LastBone when unknown.
HumanBodyBones HumanBoneFromName(std::string_view name);
const char* HumanBoneName(HumanBodyBones bone);

class Avatar {
 public:
  std::string name;
  // Paths relative to the animator's object ("metarig/hips/spine"); empty when the rig lacks the bone.
  std::array<std::string, kHumanBoneCount> bonePaths;

  bool isHuman() const { return !bonePaths[0].empty(); }
  const std::string& Path(HumanBodyBones b) const { return bonePaths[static_cast<int>(b)]; }
};

}  // namespace eng
