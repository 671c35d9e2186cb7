// Joints: hinge limits and motor, fixed, ragdoll cone, spring.
#include "PhysicsFixture.h"

namespace physics_test {

namespace {
// A 2 m bar hanging from a hinge at its top end, about the world's z axis.
HingeJoint& HangingBar(test::Harness& h, GameObject*& bar) {
  GameObject& g = h.Create("Bar");
  g.transform()->SetPosition({0, 4, 0});
  g.AddComponent<BoxCollider>()->SetSize({0.2f, 2, 0.2f});
  g.AddComponent<Rigidbody>()->SetMass(2);
  auto* hinge = g.AddComponent<HingeJoint>();
  hinge->SetAnchor({0, 1, 0});
  hinge->SetAxis({0, 0, 1});
  bar = &g;
  return *hinge;
}
}  // namespace

TEST_F(PhysicsTest, HingeStopsAtItsLimit) {
  GameObject* bar = nullptr;
  HingeJoint& hinge = HangingBar(h, bar);
  auto* rb = bar->GetComponent<Rigidbody>();
  hinge.SetUseLimits(true);
  hinge.SetLimits({-30, 30, 0});
  h.FixedSteps(1);
  // Swing one way at 4 rad/s about the pivot, 1 m above the centre.
  rb->SetAngularVelocity({0, 0, 4});
  rb->SetVelocity({4, 0, 0});
  float reached = 0, drift = 0;
  for (int i = 0; i < 60; ++i) {
    h.FixedSteps(1);
    reached = std::max(reached, std::fabs(hinge.angle()));
    drift = std::max(drift, Vector3::Distance(bar->transform()->TransformPoint({0, 1, 0}), {0, 5, 0}));
  }
  // The limit catches within about a step of travel (4.6 degrees) past it.
  EXPECT_GT(reached, 29);
  EXPECT_LT(reached, 34);
  EXPECT_LT(drift, 0.05f);  // the anchor stays put while it swings
  rb->SetAngularDrag(5);
  h.FixedSteps(300);
  EXPECT_NEAR(hinge.angle(), 0, 1);  // settles hanging down
  rb->SetAngularDrag(0.05f);

  // Without limits the same swing goes past 30 degrees.
  hinge.SetUseLimits(false);
  rb->SetAngularVelocity({0, 0, 6});
  rb->SetVelocity({6, 0, 0});
  float most = 0;
  for (int i = 0; i < 40; ++i) {
    h.FixedSteps(1);
    most = std::max(most, std::fabs(hinge.angle()));
  }
  EXPECT_GT(most, 45);
}

TEST_F(PhysicsTest, HingeMotorTurnsAtItsSpeed) {
  GameObject& base = Box("Hull", {0, 0, 0}, 50, {3, 1, 3});
  base.GetComponent<Rigidbody>()->SetIsKinematic(true);
  GameObject& turret = Box("Turret", {0, 1, 0}, 5, {1, 0.5f, 1});
  turret.GetComponent<Rigidbody>()->SetUseGravity(false);
  auto* hinge = turret.AddComponent<HingeJoint>();
  hinge->SetConnectedBody(base.GetComponent<Rigidbody>());
  hinge->SetAxis({0, 1, 0});
  hinge->SetUseMotor(true);
  hinge->SetMotor({90, 1000, false});
  h.FixedSteps(25);  // half a second at 90 degrees a second
  EXPECT_NEAR(hinge->velocity(), 90, 2);
  EXPECT_NEAR(std::fabs(hinge->angle()), 45, 3);
  EXPECT_NEAR(turret.transform()->position().y, 1, 0.01f);
  // Stops at a limit in the motor's direction.
  hinge->SetUseLimits(true);
  hinge->SetLimits({-60, 60, 0});
  h.FixedSteps(50);
  EXPECT_NEAR(std::fabs(hinge->angle()), 60, 3);
  EXPECT_NEAR(hinge->velocity(), 0, 5);
}

TEST_F(PhysicsTest, FixedAndSpringJointsHold) {
  GameObject& held = Box("Held", {0, 5, 0}, 3);
  held.AddComponent<FixedJoint>();  // to the world
  GameObject& tethered = Box("Tethered", {5, 5, 0}, 1, {0.3f, 0.3f, 0.3f});
  auto* spring = tethered.AddComponent<SpringJoint>();
  spring->spring = 500;
  spring->damper = 5;
  spring->maxDistance = 1;
  h.FixedSteps(200);
  EXPECT_LT(Vector3::Distance(held.transform()->position(), {0, 5, 0}), 0.02f);
  float d = Vector3::Distance(tethered.transform()->position(), {5, 5, 0});
  EXPECT_GT(d, 1.0f);   // hangs past the slack
  EXPECT_LT(d, 1.1f);   // held by the spring: 9.81 N over 500 N/m
  // A joint without a body logs once and does nothing.
  h.Create("Loose").AddComponent<FixedJoint>();
  h.FixedSteps(3);
  EXPECT_EQ(h.log().Count("needs a Rigidbody"), 1);
}

TEST_F(PhysicsTest, RagdollJointKeepsLimbInItsCone) {
  GameObject& torso = Box("Torso", {0, 3, 0}, 10, {0.6f, 0.8f, 0.3f});
  torso.GetComponent<Rigidbody>()->SetIsKinematic(true);
  GameObject& arm = Box("Arm", {0.3f + 0.35f, 3.3f, 0}, 2, {0.6f, 0.15f, 0.15f});
  auto* joint = arm.AddComponent<CharacterJoint>();
  joint->SetConnectedBody(torso.GetComponent<Rigidbody>());
  joint->SetAnchor({-0.35f, 0, 0});
  joint->SetAxis({1, 0, 0});
  joint->swing1Limit.limit = 30;
  joint->swing2Limit.limit = 30;
  h.FixedSteps(150);
  // Gravity pulls the arm down; the cone holds it near 30 degrees below the horizontal.
  Vector3 dir = arm.transform()->right();
  float below = std::asin(-dir.y) * Mathf::Rad2Deg;
  EXPECT_GT(below, 20);
  EXPECT_LT(below, 40);
  EXPECT_LT(Vector3::Distance(arm.transform()->TransformPoint({-0.35f, 0, 0}), {0.3f, 3.3f, 0}), 0.03f);
  // Switching the torso off lets go without a fault; back on, the joint is made again.
  torso.SetActive(false);
  h.FixedSteps(5);
  torso.SetActive(true);
  h.FixedSteps(5);
  EXPECT_EQ(h.log().ErrorCount(), 0);
}

}  // namespace physics_test
