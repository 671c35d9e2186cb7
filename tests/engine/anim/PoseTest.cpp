// Poses copied between skeletons of the same bone names, snapshots, and the blend from a snapshot into the
// animated pose.
#include <gtest/gtest.h>

#include "eng/anim/Pose.h"
#include "eng/anim/Rig.h"
#include "eng/core/GameObject.h"
#include "eng/test/Harness.h"

using namespace eng;

namespace {

// The rig's own name becomes a node between the body and the hips, so bone paths start with
// "metarig/hips". The thigh branches off beside the spine, which gives the copy more than a single
// chain to follow.
const char* kRig = R"({"name": "metarig", "bones": [
  {"name": "hips", "position": [0, 1, 0], "human": "Hips"},
  {"name": "spine", "parent": "hips", "position": [0, 0.2, 0], "human": "Spine"},
  {"name": "head", "parent": "spine", "position": [0, 0.5, 0], "human": "Head"},
  {"name": "thigh.L", "parent": "hips", "position": [-0.1, 0, 0], "human": "LeftUpperLeg"}]})";

// The rig is parsed once and shared by all bodies, so their bone names and paths match. `at`
// places only the root object.
GameObject& Body(test::Harness& h, const std::string& name, const Vector3& at) {
  static auto rig = anim::RigAsset::FromJson(kRig, "PoseRig");
  GameObject& go = h.Create(name);
  go.transform()->SetPosition(at);
  anim::BuildRig(go, *rig);
  return go;
}

// The callers use the result without checking it, so the path must exist in that body.
Transform* Bone(GameObject& body, const char* path) { return body.transform()->Find(path); }

// Turns three bones locally. The head is not touched itself but is carried along by the hips and
// spine above it.
void Bend(GameObject& body) {
  Bone(body, "metarig/hips")->SetLocalRotation(Quaternion::Euler(80, 0, 0));
  Bone(body, "metarig/hips/spine")->SetLocalRotation(Quaternion::Euler(0, 0, 30));
  Bone(body, "metarig/hips/thigh.L")->SetLocalRotation(Quaternion::Euler(-40, 0, 0));
}

// Compares world values, so an error in a parent bone also shows in the bones below it.
void ExpectSamePose(Transform* a, Transform* b) {
  EXPECT_LT(Vector3::Distance(a->position(), b->position()), 1e-4f) << a->gameObject()->name();
  EXPECT_LT(Quaternion::Angle(a->rotation(), b->rotation()), 0.05f) << a->gameObject()->name();
}

}  // namespace

TEST(Pose, CopyGoesDownByNamesAndLeavesUnmatchedBonesAlone) {
  test::Harness h;
  GameObject& model = Body(h, "Model", {3, 0, 2});
  GameObject& ragdoll = Body(h, "Ragdoll", {0, 0, 0});
  h.Create("cape", Bone(ragdoll, "metarig/hips")->gameObject()).transform()->SetLocalPosition({0, 0, -0.3f});
  // The model stands elsewhere and is turned by 90 degrees. The world comparison below can only
  // hold if the root's placement is copied along with the bones.
  model.transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  Bend(model);
  Vector3 capeLocal = Bone(ragdoll, "metarig/hips/cape")->localPosition();

  int posed = anim::CopyPose(*model.transform(), *ragdoll.transform());
  // The roots are paired although their names differ, "Model" and "Ragdoll". The cape has no
  // partner and is not counted.
  EXPECT_EQ(posed, 6);  // root, metarig, hips, spine, head, thigh
  for (const char* p : {"metarig/hips", "metarig/hips/spine", "metarig/hips/spine/head", "metarig/hips/thigh.L"})
    ExpectSamePose(Bone(model, p), Bone(ragdoll, p));
  // The local position must be exactly unchanged; in the world the cape still moves with the hips.
  EXPECT_EQ(Bone(ragdoll, "metarig/hips/cape")->localPosition(), capeLocal);
}

TEST(Pose, ASkeletonOfOtherNamesIsRefusedWithALogLine) {
  test::Harness h;
  GameObject& model = Body(h, "Model", {0, 0, 0});
  GameObject& other = h.Create("Crate");
  h.Create("lid", &other);
  Vector3 before = other.transform()->position();
  EXPECT_EQ(anim::CopyPose(*model.transform(), *other.transform()), 0);
  EXPECT_TRUE(h.log().Contains("no bone names match", LogLevel::Error));
  EXPECT_EQ(other.transform()->position(), before);

  anim::PoseSnapshot snap = anim::PoseSnapshot::Capture(*model.transform());
  GameObject& partial = Body(h, "Partial", {5, 0, 0});
  // The thigh has no children, so exactly one bone of the pose is missing.
  DestroyImmediate(Bone(partial, "metarig/hips/thigh.L")->gameObject());
  Vector3 hips = Bone(partial, "metarig/hips")->position();
  // Applying a snapshot is all or nothing: a single missing bone refuses the whole pose. Extra
  // bones on the target, like the cape above, do not matter to a copy.
  EXPECT_FALSE(snap.ApplyTo(*partial.transform()));
  EXPECT_TRUE(h.log().Contains("lacks 1 bones of the pose (metarig/hips/thigh.L)", LogLevel::Error));
  EXPECT_EQ(Bone(partial, "metarig/hips")->position(), hips) << "nothing posed";
}

TEST(Pose, SnapshotAppliedToARagdollAndBlendedBackInTheGivenTime) {
  test::Harness h;
  GameObject& model = Body(h, "Model", {0, 0, 0});
  GameObject& ragdoll = Body(h, "Ragdoll", {0, 0, 0});
  Bend(model);
  ASSERT_TRUE(anim::PoseSnapshot::Capture(*model.transform()).ApplyTo(*ragdoll.transform()));
  ExpectSamePose(Bone(model, "metarig/hips/spine/head"), Bone(ragdoll, "metarig/hips/spine/head"));

  // The ragdoll lies as it fell; the animation then poses it standing every frame.
  anim::PoseSnapshot lying = anim::PoseSnapshot::Capture(*ragdoll.transform());
  // Stands in for the animator: it overwrites the local pose, with the hips back at the rig's
  // height of 1.
  auto stand = [&] {
    for (const char* p : {"metarig/hips", "metarig/hips/spine", "metarig/hips/thigh.L"})
      Bone(ragdoll, p)->SetLocalRotation(Quaternion::identity());
    Bone(ragdoll, "metarig/hips")->SetLocalPosition({0, 1, 0});
  };
  anim::PoseBlend blend;
  // The weight stays 1 through the delay, then falls in a straight line over the duration. At
  // 10.3, 0.25 s of the 0.5 s have passed after 10.05, which leaves 0.5; it reaches 0 at 10.55.
  blend.Begin(lying, /*start*/ 10.0f, /*duration*/ 0.5f, /*delay*/ 0.05f);
  Transform* head = Bone(ragdoll, "metarig/hips/spine/head");
  // Must be read before stand() overwrites the lying pose.
  Vector3 lyingHead = head->position();
  stand();
  Vector3 standingHead = head->position();
  // If the two poses nearly coincided, the distance checks below would prove nothing.
  ASSERT_GT(Vector3::Distance(lyingHead, standingHead), 0.3f);

  struct Row {
    float now, weight;
  } rows[] = {{10.0f, 1}, {10.05f, 1}, {10.3f, 0.5f}, {10.425f, 0.25f}, {10.55f, 0}};
  for (auto& r : rows) {
    // Apply writes into the same bones, so the animated pose is set again for each row. Otherwise
    // the next blend would start from an already blended pose.
    stand();
    EXPECT_NEAR(blend.WeightAt(r.now), r.weight, 1e-4f) << r.now;
    blend.Apply(r.now);
    if (r.weight == 1) {
      EXPECT_LT(Vector3::Distance(head->position(), lyingHead), 1e-3f);
    }
    if (r.weight == 0) {
      EXPECT_LT(Vector3::Distance(head->position(), standingHead), 1e-4f);
    }
  }
  EXPECT_FALSE(blend.active()) << "a weight of 0 ends the blend";
  stand();
  // An ended blend must leave the animated pose alone, hence the tighter limit.
  blend.Apply(11.0f);
  EXPECT_LT(Vector3::Distance(head->position(), standingHead), 1e-6f);
}

TEST(Pose, BlendSkipsBonesDestroyedSinceTheSnapshot) {
  test::Harness h;
  GameObject& body = Body(h, "Body", {0, 0, 0});
  Bend(body);
  anim::PoseSnapshot snap = anim::PoseSnapshot::Capture(*body.transform());
  // This takes the head along, as it hangs below the spine, so the snapshot now refers to two dead
  // bones.
  DestroyImmediate(Bone(body, "metarig/hips/spine")->gameObject());
  snap.Blend(0.5f);  // reads only what is still alive
  EXPECT_NE(Bone(body, "metarig/hips"), nullptr);
}
