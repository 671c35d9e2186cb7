#pragma once
// Primitive rigs: bone transforms with a box or capsule each, built from a rig asset. The renderer draws the
// shapes; a ragdoll copies bones and shapes.
#include <memory>
#include <string>
#include <vector>

#include "eng/anim/Avatar.h"
#include "eng/core/Component.h"
#include "eng/core/Layers.h"
#include "eng/math/Math.h"

namespace eng {

enum class RigShape : int { Box = 0, Capsule = 1 };

// Marks a bone of a primitive rig and describes its shape in the bone's local frame.
class RigBone : public Behaviour {
  ENG_TYPE(RigBone, Behaviour)

 public:
  RigShape Shape = RigShape::Box;
  Vector3 Size{0.1f, 0.1f, 0.1f};  // box extents; capsule: x = diameter, y = height along local y
  Vector3 Center{0, 0, 0};
  float Mass = 1;
  int HumanBone = -1;  // HumanBodyBones, -1 for none

  static void Reflect(TypeBuilder<RigBone>& t);
};

namespace anim {

struct RigBoneDef {
  std::string name;
  int parent = -1;  // index of an earlier bone; -1 for a child of the rig root
  Vector3 position{0, 0, 0};
  Quaternion rotation;
  RigShape shape = RigShape::Box;
  Vector3 size{0.1f, 0.1f, 0.1f};
  Vector3 center{0, 0, 0};
  float mass = 1;
  HumanBodyBones human = HumanBodyBones::LastBone;
};

class RigAsset {
 public:
  std::string name;      // also the rig root object's name ("metarig")
  std::vector<RigBoneDef> bones;
  std::shared_ptr<const Avatar> avatar;  // paths from the animator's object

  // Path of bone i from the animator's object ("metarig/hips/spine").
  std::string PathOf(int i) const;

  static std::shared_ptr<RigAsset> FromJson(const std::string& text, const std::string& assetName);
  // "Animation/Rigs/Humanoid" -> data/Animation/Rigs/Humanoid.json, cached.
  static std::shared_ptr<const RigAsset> Load(const std::string& path);
};

// Builds the rig root and its bones under `owner`; returns the rig root.
Transform* BuildRig(GameObject& owner, const RigAsset& rig);

}  // namespace anim
}  // namespace eng
