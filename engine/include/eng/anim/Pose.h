#pragma once
// Poses of skeletons: copied between two skeletons of the same bone names (an animated body and its
// ragdoll), kept as a snapshot, and blended from that snapshot into whatever pose the animation makes.
#include <string>
#include <vector>

#include "eng/core/Object.h"
#include "eng/core/Transform.h"

namespace eng::anim {

// Copies the world pose of `from` onto `to`, then child by child by name, as deep as the names match;
// children without a match keep their pose. Returns the bones posed. When no child of `to` matches one of
// `from` although both have children (another skeleton), logs it and poses nothing.
int CopyPose(const Transform& from, Transform& to);

// World positions and rotations of a skeleton's transforms, by path under its root.
class PoseSnapshot {
 public:
  struct Bone {
    std::string path;  // "" for the root, "hips/spine"
    Ref<Transform> transform;
    Vector3 position;
    Quaternion rotation;
  };

  // Every transform at and below root whose object is not tagged `skipTag` (none when empty).
  static PoseSnapshot Capture(Transform& root, const std::string& skipTag = "Untweakable");
  bool empty() const { return bones_.empty(); }
  const std::vector<Bone>& bones() const { return bones_; }
  const Bone* Find(const std::string& path) const;

  // Puts the snapshot's pose on another skeleton at `root` by the same paths. When the skeleton lacks one
  // of the paths, logs the missing ones and changes nothing.
  bool ApplyTo(Transform& root) const;
  // Turns every captured bone still alive from its present rotation towards the stored one by weight
  // (0 keeps the present pose, 1 shows the snapshot); the bones named in `movedBones` (the hips) also move
  // towards their stored position. The root stays where it is.
  void Blend(float weight, const std::vector<std::string>& movedBones = {"hips"}) const;

 private:
  std::vector<Bone> bones_;
};

// The get-up: from a lying snapshot into the animated pose, the snapshot's weight falling from 1 to 0 over
// `duration` seconds after `delay`. Call Apply each frame after the animation has posed the skeleton.
class PoseBlend {
 public:
  void Begin(PoseSnapshot snapshot, float startTime, float duration, float delay = 0);
  bool active() const { return active_; }
  // The snapshot's weight at time `now`: 1 until the delay is over, then falling linearly to 0.
  float WeightAt(float now) const;
  // Blends at `now`; returns the weight used. Once it reaches 0 the blend ends (active() turns false).
  float Apply(float now, const std::vector<std::string>& movedBones = {"hips"});
  void Cancel() { active_ = false; }

 private:
  PoseSnapshot snapshot_;
  float start_ = 0, duration_ = 0, delay_ = 0;
  bool active_ = false;
};

}  // namespace eng::anim
