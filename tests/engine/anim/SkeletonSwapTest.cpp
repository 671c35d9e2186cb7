// Skeletons switched under a running animator: an avatar handed up from the model's animator, a rider's
// skeleton posed by the vehicle's animator and handed back, and the old skeletons destroyed meanwhile.
#include <gtest/gtest.h>

#include "AnimTestUtil.h"
#include "eng/anim/Rig.h"
#include "eng/core/GameObject.h"

using namespace eng;

namespace {

// Holds the left thigh 45 degrees forward and the hips 10 cm up.
const char* kPose = R"({
  "clips": {"Ride": {"length": 1, "curves": [
    {"path": "metarig/hips/thigh.L", "property": "localEulerAngles", "keys": [[0, -45, 0, 0], [1, -45, 0, 0]]},
    {"path": "metarig/hips", "property": "localPosition", "keys": [[0, 0, 1.1, 0], [1, 0, 1.1, 0]]}]}},
  "layers": [{"name": "Base", "states": [{"name": "Ride", "clip": "Ride"}]}]
})";

const char* kRig = R"({"name": "metarig", "bones": [
  {"name": "hips", "position": [0, 1, 0], "human": "Hips"},
  {"name": "spine", "parent": "hips", "position": [0, 0.2, 0], "human": "Spine"},
  {"name": "thigh.L", "parent": "hips", "position": [-0.1, 0, 0], "human": "LeftUpperLeg"}]})";

std::shared_ptr<anim::RigAsset> Rig() {
  static auto rig = anim::RigAsset::FromJson(kRig, "SwapRig");
  return rig;
}

// An animator on `go` with the rig's avatar, bound to what lies below it now.
Animator& Animate(GameObject& go, const char* controller) {
  Animator& a = *go.AddComponent<Animator>();
  a.SetController(anim::ControllerAsset::Parse(controller, "Test"));
  a.SetAvatar(Rig()->avatar);
  a.Rebind();
  return a;
}

const char* kIdle = R"({"layers": [{"name": "Base", "states": [{"name": "Idle"}]}]})";

float ThighPitch(Transform* skeleton) {
  return Quaternion::Angle(skeleton->Find("hips/thigh.L")->localRotation(), Quaternion::identity());
}

}  // namespace

TEST(SkeletonSwap, AnAvatarHandedUpFromTheModelBindsTheBonesBelow) {
  test::Harness h;
  auto& player = h.Create("Player");
  auto& model = h.Create("Model", &player);
  Transform* skeleton = anim::BuildRig(model, *Rig());
  Animator& a = Animate(player, kPose);  // the avatar's paths start at the model, one level down
  EXPECT_EQ(a.GetBoneTransform(HumanBodyBones::Hips), skeleton->Find("hips"));
  h.Frames(2);
  EXPECT_NEAR(ThighPitch(skeleton), 45, 0.1f);
  EXPECT_NEAR(skeleton->Find("hips")->localPosition().y, 1.1f, 1e-5f);
}

TEST(SkeletonSwap, RiderSkeletonGoesToTheVehiclesAnimatorAndBackWhileOldSkeletonsDie) {
  test::Harness h;
  auto& player = h.Create("Player");
  auto& model = h.Create("Model", &player);
  Transform* riderSkeleton = anim::BuildRig(model, *Rig());
  Animator& own = Animate(model, kIdle);

  auto& bike = h.Create("Bike");
  Transform* seatSkeleton = anim::BuildRig(bike, *Rig());
  Animator& bikeAnim = Animate(bike, kPose);
  h.Frames(1);
  EXPECT_NEAR(ThighPitch(seatSkeleton), 45, 0.1f);

  // On: the rider's skeleton joins the bike, ahead of the seat skeleton, and the bike's animator rebinds.
  riderSkeleton->SetParent(bike.transform(), false);
  seatSkeleton->SetParent(player.transform(), false);
  seatSkeleton->SetParent(bike.transform(), false);
  bikeAnim.Rebind();
  EXPECT_EQ(bikeAnim.GetBoneTransform(HumanBodyBones::LeftUpperLeg), riderSkeleton->Find("hips/thigh.L"));
  h.Frames(2);
  EXPECT_NEAR(ThighPitch(riderSkeleton), 45, 0.1f);
  DestroyImmediate(seatSkeleton->gameObject());
  h.Frames(2);  // the player's animator still holds bindings to bones that moved away; nothing breaks

  // Off: back under the model; each animator rebinds to what it now has.
  riderSkeleton->SetParent(model.transform(), false);
  riderSkeleton->SetLocalPosition(Vector3::zero());
  riderSkeleton->SetLocalRotation(Quaternion::identity());
  bikeAnim.Rebind();
  own.Rebind();
  EXPECT_EQ(bikeAnim.GetBoneTransform(HumanBodyBones::Hips), nullptr) << "the bike has no skeleton left";
  EXPECT_EQ(own.GetBoneTransform(HumanBodyBones::Hips), riderSkeleton->Find("hips"));
  riderSkeleton->Find("hips/thigh.L")->SetLocalRotation(Quaternion::identity());
  h.Frames(2);
  EXPECT_NEAR(ThighPitch(riderSkeleton), 0, 0.1f) << "the bike no longer poses the rider";

  // The player's model destroyed with its bones bound in two animators: both read them as absent.
  DestroyImmediate(&model);
  h.Frames(3);
  EXPECT_EQ(bikeAnim.GetBoneTransform(HumanBodyBones::Hips), nullptr);
  DestroyImmediate(&bike);
  h.Frames(1);
}
