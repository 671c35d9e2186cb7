// The two-bone arm solver: the shoulder angle of the law of cosines, the hand on its target, the elbow
// towards its target, the skeleton's lengths and parents kept, and no NaN for targets it cannot reach.
#include <gtest/gtest.h>

#include <cmath>

#include "Game/Character/MyCustomIK.h"
#include "eng/test/Harness.h"

namespace {

using Game::Character::MyCustomIK;

class LimbIK : public ::testing::Test {
 protected:
  // Shoulder at the origin, the arm pointing along +z with the given lengths, the elbow target above.
  void MakeArm(float upperLength, float foreLength) {
    body = &h.Create("Body");
    upper = &h.Create("UpperArm", body);
    fore = &h.Create("Forearm", upper);
    fore->transform()->SetLocalPosition({0, 0, upperLength});
    hand = &h.Create("Hand", fore);
    hand->transform()->SetLocalPosition({0, 0, foreLength});
    target = &h.Create("Target");
    elbow = &h.Create("ElbowTarget");
    elbow->transform()->SetPosition({0, 1, 0});
    ik = body->AddComponent<MyCustomIK>();
    MyCustomIK::Limb limb;
    limb.LimbName = "RightArm";
    limb.upperArm = upper->transform();
    limb.forearm = fore->transform();
    limb.hand = hand->transform();
    limb.target = target->transform();
    limb.elbowTarget = elbow->transform();
    limb.IsEnabled = true;
    ik->Limbs.push_back(limb);
  }

  // Degrees between the upper arm and the line from the shoulder to the target.
  float ShoulderAngle() const {
    eng::Vector3 shoulder = upper->transform()->position();
    return eng::Vector3::Angle(fore->transform()->position() - shoulder, target->transform()->position() - shoulder);
  }

  static bool Finite(const eng::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

  eng::test::Harness h;
  eng::GameObject* body = nullptr;
  eng::GameObject* upper = nullptr;
  eng::GameObject* fore = nullptr;
  eng::GameObject* hand = nullptr;
  eng::GameObject* target = nullptr;
  eng::GameObject* elbow = nullptr;
  MyCustomIK* ik = nullptr;
};

TEST_F(LimbIK, ShoulderAngleFollowsTheLawOfCosines) {
  struct Case {
    float a, b, c, degrees;
  } cases[] = {
      {0.3f, 0.3f, 0.42f, 45.573f},             // arccos(0.7)
      {0.3f, 0.3f, 0.5999f, 1.0462f},           // a reach capped just short of straight
      {0.3f, 0.1f, 0.1f, 0},                    // nearer than |a - b|: clamped, folded
      {0.3f, 0.3f, 0, 0},                       // at the shoulder
      {0, 0.3f, 0.2f, 0},                       // a bone of no length
  };
  for (const Case& c : cases) {
    float angle = MyCustomIK::Limb::ShoulderAngle(c.a, c.b, c.c);
    EXPECT_TRUE(std::isfinite(angle));
    EXPECT_NEAR(angle, c.degrees, 0.01f) << c.a << " " << c.b << " " << c.c;
  }
}

TEST_F(LimbIK, TheHandReachesATargetWithinReachAndTheElbowBendsTowardsItsTarget) {
  MakeArm(0.3f, 0.3f);
  target->transform()->SetPosition({0.42f, 0, 0});
  target->transform()->SetEulerAngles({0, 30, 0});
  h.Frame();

  EXPECT_NEAR(ShoulderAngle(), 45.57f, 0.05f);
  EXPECT_LT(eng::Vector3::Distance(hand->transform()->position(), target->transform()->position()), 1e-3f);
  EXPECT_GT(fore->transform()->position().y, 0.2f) << "the elbow goes up, towards its target";
  EXPECT_LT(eng::Quaternion::Angle(hand->transform()->rotation(), target->transform()->rotation()), 0.1f);
  // Lengths and parents as they were: only rotations change.
  EXPECT_EQ(fore->transform()->parent(), upper->transform());
  EXPECT_EQ(hand->transform()->parent(), fore->transform());
  EXPECT_EQ(upper->transform()->parent(), body->transform());
  EXPECT_NEAR(fore->transform()->localPosition().z, 0.3f, 1e-5f);
  EXPECT_NEAR(hand->transform()->localPosition().z, 0.3f, 1e-5f);
  EXPECT_NEAR(eng::Vector3::Distance(upper->transform()->position(), fore->transform()->position()), 0.3f, 1e-4f);
}

TEST_F(LimbIK, TheElbowFollowsItsTargetOnEverySide) {
  MakeArm(0.3f, 0.3f);
  struct Case {
    eng::Vector3 target, elbow;
  } cases[] = {
      {{0.42f, 0, 0}, {0, -1, 0}},       {{0, 0.3f, 0.3f}, {1, 0, 0}},    {{0, 0.3f, 0.3f}, {-1, 0, 0}},
      {{-0.2f, -0.3f, 0.1f}, {0, 0, 1}}, {{0.1f, 0.1f, -0.4f}, {0, 1, 1}},
  };
  for (const Case& c : cases) {
    target->transform()->SetPosition(c.target);
    elbow->transform()->SetPosition(c.elbow);
    h.Frame();
    eng::Vector3 shoulder = upper->transform()->position();
    eng::Vector3 toTarget = eng::Vector3::Normalize(c.target - shoulder);
    // The elbow's side of the shoulder-target line is the elbow target's side.
    eng::Vector3 elbowSide = eng::Vector3::ProjectOnPlane(fore->transform()->position() - shoulder, toTarget);
    eng::Vector3 wantedSide = eng::Vector3::ProjectOnPlane(c.elbow - shoulder, toTarget);
    EXPECT_GT(eng::Vector3::Dot(elbowSide.normalized(), wantedSide.normalized()), 0.99f) << c.target << c.elbow;
    EXPECT_LT(eng::Vector3::Distance(hand->transform()->position(), c.target), 1e-3f) << c.target << c.elbow;
  }
}

TEST_F(LimbIK, ATargetOutOfReachStraightensTheArmTowardsIt) {
  MakeArm(0.3f, 0.3f);
  target->transform()->SetPosition({0, 0, -1});
  h.Frame();
  EXPECT_NEAR(ShoulderAngle(), 1.05f, 0.05f);
  eng::Vector3 handAt = hand->transform()->position();
  EXPECT_NEAR(handAt.z, -0.6f, 1e-3f);
  EXPECT_NEAR(eng::Vector3::Distance(upper->transform()->position(), handAt), 0.6f, 1e-3f);
}

TEST_F(LimbIK, TheCorrectionObjectsAreChainedUnderTheComponentOnce) {
  MakeArm(0.3f, 0.3f);
  target->transform()->SetPosition({0.4f, 0.1f, 0.1f});
  h.Frames(3);
  eng::Transform* root = body->transform()->Find("IK_RightArm");
  ASSERT_NE(root, nullptr);
  ASSERT_NE(root->Find("upperArmAxisCorrection_RightArm/forearmAxisCorrection_RightArm/handAxisCorrection_RightArm"),
            nullptr);
  EXPECT_EQ(body->transform()->childCount(), 2) << "the arm and one correction chain";
}

TEST_F(LimbIK, DisabledMissingOrDegenerateTargetsLeaveTheAnimatedPose) {
  MakeArm(0.3f, 0.1f);
  upper->transform()->SetLocalEulerAngles({0, 20, 0});
  eng::Quaternion animated = upper->transform()->rotation();
  target->transform()->SetPosition({0.4f, 0, 0});

  ik->Limbs[0].IsEnabled = false;
  h.Frame();
  EXPECT_EQ(upper->transform()->rotation(), animated);

  ik->Limbs[0].IsEnabled = true;
  ik->Limbs[0].target.Reset();
  h.Frame();
  EXPECT_EQ(upper->transform()->rotation(), animated);

  // At the shoulder: no bending plane, nothing solved.
  ik->Limbs[0].target = target->transform();
  target->transform()->SetPosition(upper->transform()->position());
  h.Frame();
  EXPECT_EQ(upper->transform()->rotation(), animated);

  // Nearer than |a - b|: folded as far as it goes, never NaN.
  target->transform()->SetPosition({0.1f, 0, 0});
  h.Frame();
  EXPECT_TRUE(Finite(hand->transform()->position()));
  EXPECT_TRUE(Finite(fore->transform()->position()));
  EXPECT_NEAR(ShoulderAngle(), 0, 0.05f);
}

TEST_F(LimbIK, TheWeightIsKeptWithinRangeAndTheSolveStaysFull) {
  MakeArm(0.3f, 0.3f);
  ik->Limbs[0].Weight = 3;
  target->transform()->SetPosition({0.42f, 0, 0});
  h.Frame();
  EXPECT_EQ(ik->Limbs[0].Weight, 1);
  EXPECT_LT(eng::Vector3::Distance(hand->transform()->position(), target->transform()->position()), 1e-3f);
}

}  // namespace
