#include <gtest/gtest.h>

#include "eng/anim/Animator.h"
#include "eng/anim/Ik.h"
#include "eng/anim/Rig.h"
#include "eng/core/GameObject.h"
#include "eng/test/Harness.h"

using namespace eng;

namespace {

// Sets its goals in every IK pass, the way a character's look and hand IK do.
class Reacher : public Behaviour {
  ENG_TYPE(Reacher, Behaviour)
 public:
  Vector3 hand{0, 0, 0}, hint{0, 0, 0}, look{0, 0, 0};
  float handWeight = 0, hintWeight = 0, lookWeight = 0, clamp = 0;
  int passes = 0;
  void OnAnimatorIK(int layer) override {
    Animator* a = GetComponent<Animator>();
    ++passes;
    a->SetIKPosition(AvatarIKGoal::LeftHand, hand);
    a->SetIKPositionWeight(AvatarIKGoal::LeftHand, handWeight);
    a->SetIKHintPosition(AvatarIKHint::LeftElbow, hint);
    a->SetIKHintPositionWeight(AvatarIKHint::LeftElbow, hintWeight);
    a->SetLookAtWeight(lookWeight, 0, 1, 0, clamp);
    a->SetLookAtPosition(look);
  }
};

struct Rigged {
  test::Harness h;
  Animator* a = nullptr;
  Reacher* r = nullptr;
  Rigged() {
    auto& go = h.Create("Hero");
    auto rig = anim::RigAsset::Load("Animation/Rigs/Humanoid");
    EXPECT_TRUE(rig);
    anim::BuildRig(go, *rig);
    a = go.AddComponent<Animator>();
    a->SetAvatar(rig->avatar);
    a->SetController(anim::ControllerAsset::Parse(
        R"({"layers": [{"name": "Base", "ikPass": true, "states": [{"name": "Stand"}]}]})", "Stand"));
    r = go.AddComponent<Reacher>();
  }
  Transform* Bone(HumanBodyBones b) { return a->GetBoneTransform(b); }
};

}  // namespace

TEST(Ik, HandReachesAGoalWithinReach) {
  Rigged s;
  Transform* hand = s.Bone(HumanBodyBones::LeftHand);
  Transform* shoulder = s.Bone(HumanBodyBones::LeftUpperArm);
  Vector3 goal = shoulder->position() + Vector3(-0.1f, -0.2f, 0.35f);
  s.r->hand = goal;
  s.r->handWeight = 1;
  s.h.Frames(1);
  EXPECT_EQ(s.r->passes, 1);
  EXPECT_LT(Vector3::Distance(hand->position(), goal), 0.005f);
  // The bones keep their lengths.
  Transform* elbow = s.Bone(HumanBodyBones::LeftLowerArm);
  EXPECT_NEAR(Vector3::Distance(shoulder->position(), elbow->position()), 0.28f, 1e-3f);
  EXPECT_NEAR(Vector3::Distance(elbow->position(), hand->position()), 0.26f, 1e-3f);
}

TEST(Ik, HintPicksTheBendAndWeightBlends) {
  Rigged s;
  Transform* hand = s.Bone(HumanBodyBones::LeftHand);
  Transform* shoulder = s.Bone(HumanBodyBones::LeftUpperArm);
  Transform* elbow = s.Bone(HumanBodyBones::LeftLowerArm);
  Vector3 goal = shoulder->position() + Vector3(0, 0, 0.4f);
  s.r->hand = goal;
  s.r->handWeight = 1;
  s.r->hint = shoulder->position() + Vector3(-0.5f, 0, 0.2f);  // elbow out to the side
  s.r->hintWeight = 1;
  s.h.Frames(1);
  EXPECT_LT(Vector3::Distance(hand->position(), goal), 0.005f);
  EXPECT_LT(elbow->position().x, shoulder->position().x - 0.1f);
  s.r->hint = shoulder->position() + Vector3(0, -0.5f, 0.2f);  // elbow down
  s.h.Frames(1);
  EXPECT_LT(Vector3::Distance(hand->position(), goal), 0.005f);
  EXPECT_LT(elbow->position().y, shoulder->position().y - 0.1f);

  // Out of reach: the arm points straight at the goal.
  Vector3 far = shoulder->position() + Vector3(0, 0, 3);
  s.r->hand = far;
  s.h.Frames(1);
  Vector3 dir = (hand->position() - shoulder->position()).normalized();
  EXPECT_GT(Vector3::Dot(dir, Vector3::forward()), 0.999f);

  // Weight 0: the rest pose returns.
  s.r->handWeight = 0;
  s.h.Frames(1);
  EXPECT_GT(Vector3::Distance(hand->position(), far), 2.0f);
}

TEST(Ik, LookAtTurnsTheHeadWithinItsClamp) {
  Rigged s;
  Transform* head = s.Bone(HumanBodyBones::Head);
  Quaternion rest = head->rotation();
  s.r->look = head->position() + Vector3(2, 0, 2);  // 45 degrees to the right
  s.r->lookWeight = 1;
  s.h.Frames(1);
  Vector3 facing = head->rotation() * (Quaternion::Inverse(rest) * Vector3::forward());
  EXPECT_LT(Vector3::Angle(facing, Vector3(1, 0, 1)), 1.0f);

  // Behind the character with a half clamp: the turn stops at 90 degrees.
  s.r->look = head->position() + Vector3(0.3f, 0, -2);
  s.r->clamp = 0.5f;
  s.h.Frames(1);
  float turned = Quaternion::Angle(rest, head->rotation());
  EXPECT_NEAR(turned, 90, 1.0f);
}

TEST(Ik, TwoBoneSolveOnPlainTransforms) {
  test::Harness h;
  auto& a = h.Create("a");
  auto& b = h.Create("b", &a);
  auto& c = h.Create("c", &b);
  b.transform()->SetLocalPosition({0, -1, 0});
  c.transform()->SetLocalPosition({0, -1, 0});
  b.transform()->SetLocalRotation(Quaternion::Euler(-10, 0, 0));  // a slight forward bend to keep
  struct Case {
    Vector3 target;
    float weight;
    float expectDistance;  // from the end to the target after solving
  } cases[] = {{{0, -1.5f, 0.5f}, 1, 0}, {{1, -1, 0}, 1, 0}, {{0, 0, 3}, 1, 1}, {{0, -1.2f, 1}, 0, -1}};
  for (auto& cs : cases) {
    a.transform()->SetLocalRotation(Quaternion::identity());
    b.transform()->SetLocalRotation(Quaternion::Euler(-10, 0, 0));
    Vector3 before = c.transform()->position();
    anim::SolveTwoBone(*a.transform(), *b.transform(), *c.transform(), cs.target, cs.weight, {}, 0);
    float d = Vector3::Distance(c.transform()->position(), cs.target);
    if (cs.expectDistance >= 0) {
      EXPECT_NEAR(d, cs.expectDistance, 2e-3f) << cs.target;
    } else {
      EXPECT_EQ(c.transform()->position(), before) << "weight 0 leaves the pose";
    }
  }
}

// Ragdolls and equipment destroy bones under a running animator: the bones read absent and the limb is
// skipped, while the rest of the body keeps its IK.
TEST(Ik, ADestroyedBoneIsSkippedWithoutTouchingItsMemory) {
  Rigged s;
  s.r->handWeight = 1;
  s.r->hand = s.Bone(HumanBodyBones::LeftUpperArm)->position() + Vector3(0, -0.3f, 0.3f);
  s.r->lookWeight = 1;
  s.r->look = s.Bone(HumanBodyBones::Head)->position() + Vector3(1, 0, 1);
  s.h.Frames(2);
  Transform* head = s.Bone(HumanBodyBones::Head);
  Quaternion looked = head->rotation();
  DestroyImmediate(s.Bone(HumanBodyBones::LeftLowerArm)->gameObject());  // takes the hand with it
  s.h.Frames(2);
  EXPECT_EQ(s.Bone(HumanBodyBones::LeftLowerArm), nullptr);
  EXPECT_EQ(s.Bone(HumanBodyBones::LeftHand), nullptr);
  EXPECT_NE(s.Bone(HumanBodyBones::LeftUpperArm), nullptr);
  EXPECT_LT(Quaternion::Angle(head->rotation(), looked), 1.0f);  // the look still holds
  EXPECT_EQ(s.h.log().ErrorCount(), 0);
}
