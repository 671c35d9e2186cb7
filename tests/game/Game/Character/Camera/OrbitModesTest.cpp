// The on-foot, flying and vehicle modes, without scenery (no camera collision in the rig).
#include <gtest/gtest.h>

#include <cmath>

#include "CameraRig.h"
#include "Game/Character/Config/Config.h"
#include "Game/Character/Utils/Math.h"
#include "eng/math/Mathf.h"

using namespace camtest;
using eng::Mathf;

namespace {

float Heading(const eng::Vector3& f) { return std::atan2(f.x, f.z); }
float PitchDown(const eng::Vector3& f) { return -std::asin(f.y) * Mathf::Rad2Deg; }
// Degrees between two headings given in radians.
float AngleBetween(float a, float b) { return std::fabs(Mathf::DeltaAngle(a * Mathf::Rad2Deg, b * Mathf::Rad2Deg)); }

class OnFootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rig.target->SetRotation(eng::Quaternion::Euler(0, 90, 0));  // facing +x
    config = rig.onFoot->GetComponent<C::Config::ThirdPersonConfigBIG>();
    config->SetFloat("Default", "DefaultYRotation", 20);
    rig.Start(rig.onFoot);
  }
  void ExpectBehindTheFacing() {
    eng::Vector3 f = rig.cam()->forward();
    EXPECT_NEAR(Heading(f), Mathf::PI / 2, 1e-3f);
    EXPECT_NEAR(PitchDown(f), 20.0f, 0.01f);
    eng::Vector3 behind = rig.onFoot->CameraTargetPoint() - f * 2.0f;
    EXPECT_LT(eng::Vector3::Distance(rig.cam()->position(), behind), 1e-3f);
  }
  eng::test::Harness h;
  Rig rig{h};
  C::Config::Config* config = nullptr;
};

TEST_F(OnFootTest, HeldBehindTheFacingAfterActivationAndAfterReset) {
  HeldAxis look(rig.registry(), "Horizontal_R", 0.01f);
  h.Frames(20);  // past the set's own easing, inside the first second
  ExpectBehindTheFacing();
  h.Frames(40);  // held no longer: the look input turns the view
  EXPECT_GT(AngleBetween(Heading(rig.cam()->forward()), Mathf::PI / 2), 20.0f);
  look.axis->Update(0);
  auto reset = rig.registry().RegisterButton("Reset");
  reset->Pressed();
  h.Frame();
  reset->Released();
  look.axis->Update(0.01f);
  h.Frames(3);  // within the tenth of a second
  ExpectBehindTheFacing();
}

TEST(OnFootDeadZoneTest, DragsThePointExactlyToTheEllipseEdge) {
  struct Case {
    eng::Vector3 to;
    float gap;  // distance left between the point and the target; 0: the point stays
  };
  // Half-axes 1 across the view and 2 along it; the camera looks along +z.
  for (Case k : {Case{{0.5f, 0, 0}, 0}, Case{{0, 0, 1.5f}, 0}, Case{{5, 0, 0}, 1}, Case{{-5, 0, 0}, 1},
                 Case{{0, 0, 5}, 2}}) {
    eng::test::Harness h;
    Rig rig(h);
    rig.onFoot->GetComponent<C::Config::ThirdPersonConfigBIG>()->SetVector2("Default", "DeadZone", {1, 2});
    rig.Start(rig.onFoot);
    h.Frames(20);
    rig.target->SetPosition(k.to);
    h.FixedSteps(12);
    eng::Vector3 p = rig.onFoot->TargetPos();
    if (k.gap == 0) {
      EXPECT_EQ(p, eng::Vector3(0, 0, 0)) << k.to;
    } else {
      EXPECT_NEAR(eng::Vector3::Distance(p, k.to), k.gap, 1e-3f) << k.to;
      EXPECT_NEAR(eng::Vector3::Dot(p.normalized(), k.to.normalized()), 1.0f, 1e-4f) << k.to;
    }
  }
}

TEST_F(OnFootTest, NoSpringAndNoDeadZoneFollowsTheMeanOfNineSteps) {
  h.FixedSteps(3);
  for (int i = 1; i <= 12; ++i) {
    rig.target->SetPosition({static_cast<float>(i), 0, 0});
    h.FixedSteps(1);
  }
  EXPECT_NEAR(rig.onFoot->TargetPos().x, 8.0f, 1e-4f);  // positions 4 to 12
  EXPECT_EQ(rig.onFoot->TargetFilter().GetValue(), rig.onFoot->TargetPos());
}

// Frames of 0.01 s: every other one has no physics step, so whichever frame comes first after the switch
// the target point must already be on the target, 150 m from the origin.
TEST(OnFootSwitchTest, TheTargetPointStartsOnTheTargetAfterASwitchFromAnotherMode) {
  for (int phase = 0; phase < 2; ++phase) {
    SCOPED_TRACE(phase);
    eng::test::Harness h{0.01f};
    Rig rig(h);
    rig.target->SetPosition({150, 0, 0});
    rig.Start(rig.fly);
    h.Frames(20 + phase);
    rig.manager->SetMode(M::Type::ThirdPersonBig);
    for (int i = 0; i < 4; ++i) {
      h.Frame();
      EXPECT_LT(eng::Vector3::Distance(rig.onFoot->TargetPos(), rig.target->position()), 1e-3f) << "frame " << i;
    }
  }
}

TEST_F(OnFootTest, ConfigNamesOfOtherSetsAreIgnored) {
  EXPECT_FALSE(rig.onFoot->SetCameraConfigMode("Bike"));
  EXPECT_TRUE(rig.onFoot->SetCameraConfigMode("Aim"));
  EXPECT_FALSE(rig.onFoot->SetCameraConfigMode("Aim"));
  h.Frames(5);  // the set eases once per frame, driven by the mode: t = 0.4 of 0.25 s
  EXPECT_NEAR(rig.camera->fieldOfView, 60.0f - 20.0f * (0.4f + 0.16f - 0.064f), 0.01f);
  h.Frames(15);
  EXPECT_NEAR(rig.camera->fieldOfView, 40.0f, 0.01f);
  EXPECT_FALSE(rig.empty->SetCameraConfigMode("Aim"));
}

// Moves the target one physics step per frame at a velocity.
void Drive(Rig& rig, const eng::Vector3& velocity, float seconds) {
  int steps = static_cast<int>(seconds / rig.h.engine().time().fixedDeltaTime + 0.5f);
  for (int i = 0; i < steps; ++i) {
    rig.target->SetPosition(rig.target->position() + velocity * rig.h.engine().time().fixedDeltaTime);
    rig.h.FixedSteps(1);
  }
}

TEST(FlyModeTest, SpeedPullsTheCameraBackToTwiceTheDistance) {
  eng::test::Harness h;
  Rig rig(h);
  rig.Start(rig.fly);
  h.Frames(60);
  EXPECT_NEAR(rig.fly->TargetDistance(), 2.0f, 1e-3f);
  Drive(rig, {0, 0, 40}, 1.0f);  // beyond 1 / 0.03 m/s
  EXPECT_NEAR(rig.fly->RollbackDistance(), 2.0f, 1e-3f);
  EXPECT_NEAR(rig.fly->TargetDistance(), 4.0f, 1e-3f);
  EXPECT_NEAR(eng::Vector3::Distance(rig.cam()->position(), rig.fly->CameraTargetPoint()), 4.0f, 1e-3f);
  Drive(rig, {0, 0, 0}, 1.0f);
  EXPECT_NEAR(rig.fly->TargetDistance(), 2.0f, 1e-3f);
}

TEST(FlyModeTest, AutoTurnFollowsFastFlightUntilATenthOfTheSpeed) {
  eng::test::Harness h;
  Rig rig(h);
  rig.Start(rig.fly);  // target faces +z
  const float w = 20.0f / 3.6f;  // "WhenRotateSpeed" in m/s
  Drive(rig, {1.1f * w, 0, 0}, 4.0f);
  EXPECT_TRUE(rig.fly->AutoCameraVelocityTurn());
  EXPECT_LT(AngleBetween(Heading(rig.cam()->forward()), Mathf::PI / 2), 1.0f);
  Drive(rig, {0, 0, 0.15f * w}, 4.0f);  // slower than the threshold, still followed
  EXPECT_TRUE(rig.fly->AutoCameraVelocityTurn());
  EXPECT_LT(AngleBetween(Heading(rig.cam()->forward()), 0), 1.0f);
  Drive(rig, {-0.05f * w, 0, 0}, 3.0f);  // below a tenth: the turn lets go
  EXPECT_FALSE(rig.fly->AutoCameraVelocityTurn());
  EXPECT_GT(AngleBetween(Heading(rig.cam()->forward()), -Mathf::PI / 2), 45.0f);
}

TEST(FlyModeTest, BelowTheThresholdOnlyThePitchIsPulled) {
  eng::test::Harness h;
  Rig rig(h);
  rig.Start(rig.fly);
  const float w = 20.0f / 3.6f;
  Drive(rig, {0.9f * w, 0.3f * w, 0}, 4.0f);
  EXPECT_FALSE(rig.fly->AutoCameraVelocityTurn());
  EXPECT_LT(AngleBetween(Heading(rig.cam()->forward()), 0), 0.1f);
  float climb = std::atan2(0.3f, 0.9f) * Mathf::Rad2Deg;
  EXPECT_NEAR(PitchDown(rig.cam()->forward()), -climb, 0.5f);
}

TEST(FlyModeTest, TouchingTheLookControlStopsTheTurn) {
  eng::test::Harness h;
  Rig rig(h);
  rig.Start(rig.fly);
  const float w = 20.0f / 3.6f;
  Drive(rig, {1.5f * w, 0, 0}, 1.3f);
  ASSERT_TRUE(rig.fly->AutoCameraVelocityTurn());
  HeldAxis look(rig.registry(), "Horizontal_R", 0.01f);
  h.FixedSteps(1);
  EXPECT_FALSE(rig.fly->AutoCameraVelocityTurn());
  EXPECT_EQ(rig.fly->AutoRotSpeed(), 5.0f);
}

TEST(VehicleModeTest, ReversingFastTurnsTheViewToTheRear) {
  eng::test::Harness h;
  Rig rig(h);
  rig.Start(rig.vehicle);  // the vehicle faces +z
  Drive(rig, {0, 0, -30 / 3.6f}, 5.0f);
  eng::Vector3 f = rig.cam()->forward();
  EXPECT_LT(AngleBetween(Heading(f), Mathf::PI), 1.0f);
  EXPECT_GT(rig.cam()->position().z, rig.target->position().z);
  EXPECT_NEAR(PitchDown(f), 0.0f, 0.01f);  // the default pitch, not the pitch of travel
}

TEST(VehicleModeTest, AtStandstillDistanceBehindAtTheDefaultPitch) {
  eng::test::Harness h;
  Rig rig(h);
  rig.vehicle->GetComponent<C::Config::CarConfig>()->SetFloat("Default", "DefaultYRotation", 25);
  rig.Start(rig.vehicle);
  h.Frames(70);
  EXPECT_NEAR(PitchDown(rig.cam()->forward()), 25.0f, 0.01f);
  EXPECT_NEAR(eng::Vector3::Distance(rig.cam()->position(), rig.target->position()), 2.0f, 1e-3f);
  rig.target->SetPosition({3, 0, 4});
  h.FixedSteps(1);
  // No spring, no dead zone: this step's position.
  EXPECT_LT(eng::Vector3::Distance(rig.vehicle->TargetPos(), {3, 0, 4}), 1e-3f);
}

TEST(VehicleModeTest, WithADeadZoneTheSpeedIsTheVehiclesOwn) {
  eng::test::Harness h;
  Rig rig(h);
  rig.vehicle->GetComponent<C::Config::CarConfig>()->SetVector2("Default", "DeadZone", {1, 1});
  rig.Start(rig.vehicle);
  h.Frames(20);
  Drive(rig, {0, 0, 10}, 2.0f);
  EXPECT_NEAR(rig.vehicle->TargetVelocity().z, 10.0f, 0.01f);
  EXPECT_NEAR(rig.vehicle->RollbackDistance(), 2.0f * 0.03f * 10.0f, 0.01f);
  eng::Vector3 p = rig.cam()->position();
  EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z));
}

}  // namespace

namespace {

TEST(DebugRingTest, ShowsTheDeadZoneAboveTheSmoothedPoint) {
  eng::test::Harness h;
  Rig rig(h);
  rig.vehicle->dbgRing = true;
  rig.vehicle->GetComponent<C::Config::CarConfig>()->SetVector2("Default", "DeadZone", {1, 2});
  rig.Start(rig.vehicle);
  h.Frames(20);
  eng::GameObject* ring = eng::GameObject::Find("DebugRing");
  ASSERT_NE(ring, nullptr);
  EXPECT_LT(eng::Vector3::Distance(ring->transform()->position(), rig.vehicle->TargetPos() + eng::Vector3(0, 2, 0)), 1e-3f);
}

}  // namespace
