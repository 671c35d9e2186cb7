#pragma once
// Ragdolls of the primitive humanoid rig: a body per main bone with the colliders of the rig's shapes, joints
// with swing and twist limits between them, and the bodies found again by bone name.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "eng/core/GameObject.h"
#include "eng/physics/Rigidbody.h"

namespace eng {

enum class RagdollJoint { None, Character, Hinge };

// A bone that gets a body, the body it hangs from, and how it may turn there (degrees, bone-local axes).
struct RagdollBoneDef {
  std::string bone;
  std::string parent;  // empty for the root body
  RagdollJoint joint = RagdollJoint::None;
  Vector3 axis{0, 1, 0};       // twist axis of a character joint, turning axis of a hinge
  Vector3 swingAxis{1, 0, 0};  // character joints
  float low = 0, high = 0;     // twist limits, or the hinge's min and max
  float swing1 = 0, swing2 = 0;
};

struct RagdollSettings {
  int layer = -1;  // -1 keeps every object's layer
  Vector3 velocity{0, 0, 0};
  float drag = 0;
  float angularDrag = 2.0f;
  // Kinetic energy per kilogram below which a limb sleeps: a lying body settles in a second or two instead of
  // trembling on its joint limits for ever.
  float sleepThreshold = 0.05f;
  // Limbs of one ragdoll pass through each other; true lets them collide (joined pairs never do).
  bool selfCollision = false;
  const std::vector<RagdollBoneDef>* bones = nullptr;  // nullptr: Ragdoll::HumanoidBones()
};

class Ragdoll {
 public:
  // Makes the ragdoll on the skeleton "metarig" found at or under `root`, whose bones carry RigBone shapes.
  // Each body weighs what its bone and the body-less bones below it weigh. A skeleton that lacks a bone of
  // the table gets a log line naming it and no change; a skeleton that has bodies already (a copy of a ragdoll
  // template) is only found, given the settings' velocity, layer and collision rule.
  static Ragdoll Build(GameObject& root, const RagdollSettings& settings = {});
  // The bodies of a ragdoll built before or loaded from a template, by the table's bone names.
  static Ragdoll Find(GameObject& root, const std::vector<RagdollBoneDef>* bones = nullptr);
  // hips, spine, chest, head, upper arms, forearms, thighs and shins of the "metarig" rig.
  static const std::vector<RagdollBoneDef>& HumanoidBones();

  bool valid() const { return !bodies_.empty(); }
  // The body of a bone ("hips", "head", "upper_arm.L", ...); nullptr when it has none or it is gone.
  Rigidbody* Body(std::string_view bone) const;
  const std::vector<std::pair<std::string, Ref<Rigidbody>>>& bodies() const { return bodies_; }
  Transform* skeleton() const { return skeleton_.get(); }
  float totalMass() const;
  // The fastest body's speed, m/s.
  float maxSpeed() const;
  // Every body at once; a velocity that is not finite is refused with a log line.
  void SetVelocity(const Vector3& v) const;
  void SetKinematic(bool kinematic) const;
  // The layer of the skeleton and every object under it.
  void SetLayer(int layer) const;
  // Keeps the ragdoll's colliders from colliding with each other (copies of a template need it again: the
  // rule belongs to the colliders, not to the file).
  void IgnoreOwnCollisions() const;

 private:
  Ref<Transform> skeleton_;
  std::vector<std::pair<std::string, Ref<Rigidbody>>> bodies_;
};

}  // namespace eng
