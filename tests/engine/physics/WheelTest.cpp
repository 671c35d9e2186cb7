// Wheels: suspension, drive, brakes and steering of a car on a flat road.
#include "CarFixture.h"

namespace physics_test {

class WheelTest : public PhysicsTest {
 protected:
  Car car;
  void SetUp() override {
    Ground();
    car = Car::Make(h, {0, 0.8f, 0});
    h.FixedSteps(100);  // settle on the springs
  }
};

TEST_F(WheelTest, RestsOnItsSprings) {
  ASSERT_EQ(car.Grounded(), 4);
  // Rest: each wheel carries a quarter of the weight, sagging 0.105 m below the rest point of the travel.
  WheelHit hit;
  ASSERT_TRUE(car.wheels[0]->GetGroundHit(hit));
  EXPECT_NEAR(hit.force, 1500 * 9.81f / 4, 60);
  EXPECT_NEAR(hit.normal.y, 1, 1e-3f);
  EXPECT_EQ(hit.collider->gameObject()->name(), "Ground");
  EXPECT_NEAR(car.root->transform()->position().y, 0.35f + 0.045f, 0.01f);
  Vector3 pos;
  Quaternion rot;
  car.wheels[0]->GetWorldPose(pos, rot);
  EXPECT_NEAR(pos.y, 0.35f, 0.01f);
  EXPECT_LT(car.Speed(), 0.01f);
  // Lifted clear of the road the wheels hang at full travel.
  car.root->transform()->SetPosition({0, 3, 0});
  car.body->SetVelocity({});
  h.FixedSteps(1);
  EXPECT_EQ(car.Grounded(), 0);
  EXPECT_FALSE(car.wheels[0]->GetGroundHit(hit));
  car.wheels[0]->GetWorldPose(pos, rot);
  EXPECT_NEAR(pos.y, car.root->transform()->position().y - 0.3f, 0.01f);
}

TEST_F(WheelTest, AcceleratesThenBrakesToRest) {
  car.Motor(400);
  h.FixedSteps(250);
  float speed = car.body->velocity().z;
  EXPECT_GT(speed, 5.0f);  // 2286 N on 1500 kg for 5 s, less what the tyres lose
  EXPECT_LT(speed, 8.0f);
  EXPECT_LT(std::fabs(car.root->transform()->position().x), 0.1f);  // straight
  EXPECT_GT(car.wheels[2]->rpm(), 0);
  EXPECT_NEAR(car.wheels[0]->rpm(), speed / 0.35f * 60 / (2 * Mathf::PI), 5);

  car.Motor(0);
  car.Brake(1500);
  int steps = 0;
  while (car.Speed() > 0.05f && steps < 300) {
    h.FixedSteps(1);
    ++steps;
  }
  EXPECT_LT(steps, 150);
  float stoppedAt = car.root->transform()->position().z;
  h.FixedSteps(100);
  // Brakes stop the car; they never drive it backwards.
  EXPECT_NEAR(car.root->transform()->position().z, stoppedAt, 0.02f);
  EXPECT_LT(car.Speed(), 0.02f);
  EXPECT_GT(car.Uprightness(), 0.99f);
}

TEST_F(WheelTest, TurnsACircle) {
  car.Steer(20);
  Vector3 start = car.root->transform()->position();
  float heading = 0, lastYaw = car.root->transform()->eulerAngles().y;
  float widest = 0;
  int steps = 0;
  while (std::fabs(heading) < 360 && steps < 3000) {
    // Hold about 5 m/s.
    car.Motor(std::clamp((5.0f - car.Speed()) * 300.0f, 0.0f, 600.0f));
    h.FixedSteps(1);
    ++steps;
    float yaw = car.root->transform()->eulerAngles().y;
    heading += Mathf::DeltaAngle(lastYaw, yaw);
    lastYaw = yaw;
    widest = std::max(widest, Vector3::Distance(start, car.root->transform()->position()));
    ASSERT_GT(car.Uprightness(), 0.95f);
  }
  ASSERT_GE(std::fabs(heading), 360);
  EXPECT_GT(heading, 0);  // a right steer turns clockwise seen from above
  // Wheelbase 2.7 m at 20 degrees: a circle of about 7.4 m radius.
  EXPECT_GT(widest, 11);
  EXPECT_LT(widest, 19);
  EXPECT_LT(Vector3::Distance(start, car.root->transform()->position()), 3.0f);
}

TEST_F(WheelTest, FullLockAtSpeedStaysUpright) {
  car.body->SetVelocity({0, 0, 15});
  for (auto* w : car.wheels) w->SetMotorTorque(0);
  h.FixedSteps(5);
  car.Steer(40);
  float least = 1;
  for (int i = 0; i < 200; ++i) {
    h.FixedSteps(1);
    least = std::min(least, car.Uprightness());
  }
  EXPECT_GT(least, 0.8f);
  EXPECT_EQ(car.Grounded(), 4);
  WheelHit hit;
  ASSERT_TRUE(car.wheels[0]->GetGroundHit(hit));
  EXPECT_NE(hit.sidewaysSlip, 0);
}

}  // namespace physics_test
