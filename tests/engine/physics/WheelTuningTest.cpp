// The wheel collider on a test track at the driving figures the vehicles use: a car's motor share of 30000,
// pull force of 800000 and brake torque of 800000 per physics step (times the step), its yaw torque and
// anti-roll law; a tank's track torque of 250, idle brake of 50 and steering as an angular acceleration.
#include <cmath>

#include "CarFixture.h"

namespace physics_test {

namespace {

constexpr float kDt = 0.02f;

// One physics step of the car's drive law: throttle t and steer s in -1..1, top speed in km/h.
struct CarDriver {
  Car& car;
  float maxKmh = 100;
  float Kmh() const { return Vector3::Dot(car.body->velocity(), car.root->transform()->forward()) * 3.6f; }
  void Step(float t, float s) {
    float speed = Kmh();
    bool braking = t * std::trunc(speed) < 0;
    for (WheelCollider* w : {car.wheels[0], car.wheels[1]}) w->SetSteerAngle(s * 30);
    float m = speed < 0 ? maxKmh / 2 : maxKmh;
    bool onGround = car.Grounded() == 4;
    if (std::fabs(speed) < m || (t < 0 && speed > 0) || (t > 0 && speed < 0)) {
      if (onGround) car.body->AddRelativeForce(Vector3::forward() * (t * 800000 * kDt));
      for (WheelCollider* w : car.wheels) {
        w->SetMotorTorque(braking ? 0 : kDt * t * 30000 / 4);
        w->SetBrakeTorque(braking ? 800000 : 0);
      }
    }
    car.body->AddRelativeTorque(Vector3::up() * ((speed < 0 ? -1.0f : 1.0f) * s * 1000 * kDt));
    Stabilize(kDt * 3000000);
  }
  // The anti-roll law: how far each wheel hangs out, weighed by its side of the centre of mass.
  void Stabilize(float f) {
    if (car.Grounded() != 4) return;
    Vector3 c = car.body->worldCenterOfMass();
    Vector3 right = car.root->transform()->right();
    float sum = 0;
    for (WheelCollider* w : car.wheels) {
      Vector3 pos;
      Quaternion rot;
      w->GetWorldPose(pos, rot);
      Vector3 at = w->transform()->position();
      sum += Vector3::Distance(pos, at) / w->suspensionDistance * Vector3::Dot(c - at, right);
    }
    car.body->AddRelativeTorque(Vector3::forward() * (sum * f));
  }
};

class WheelTuning : public PhysicsTest {
 protected:
  Car car;
  void SetUp() override {
    // 400 m of road in 50 m slabs: long enough for the stop from full speed (one huge box would make the
    // wheels' sweeps imprecise).
    for (int i = -2; i < 6; ++i) StaticBox("Track", {0, -0.5f, 50.0f * static_cast<float>(i)}, {50, 1, 50});
    car = Car::Make(h, {0, 0.8f, 0});
    h.FixedSteps(100);
  }
};

}  // namespace

TEST_F(WheelTuning, CarAcceleratesToItsTopSpeedAndBrakesWithoutTippingOver) {
  CarDriver d{car};
  float lowestUp = 1;
  int airborne = 0;
  for (int i = 0; i < 400 && d.Kmh() < 99; ++i) {
    d.Step(1, 0);
    h.FixedSteps(1);
    lowestUp = std::min(lowestUp, car.Uprightness());
    airborne += car.Grounded() < 4;
  }
  EXPECT_GT(d.Kmh(), 95.0f) << "full throttle reaches the top speed within 8 s";
  for (int i = 0; i < 100; ++i) {
    d.Step(1, 0);
    h.FixedSteps(1);
  }
  // At the top the drive law stops adding force but leaves the last motor torque on: a little overshoot.
  EXPECT_GT(d.Kmh(), 95.0f);
  EXPECT_LT(d.Kmh(), 112.0f);
  float brakeFrom = car.root->transform()->position().z;
  int steps = 0;
  while (d.Kmh() > 1 && steps < 400) {
    d.Step(-1, 0);
    h.FixedSteps(1);
    lowestUp = std::min(lowestUp, car.Uprightness());
    ++steps;

  }
  float stopping = car.root->transform()->position().z - brakeFrom;
  EXPECT_LT(d.Kmh(), 1.0f);
  EXPECT_LT(stopping, 45.0f) << "pull force and locked wheels stop it from 100 km/h";
  EXPECT_GT(stopping, 10.0f) << "but not at once";
  EXPECT_GT(lowestUp, 0.95f) << "never pitched over";
  EXPECT_EQ(airborne, 0);
  EXPECT_LT(std::fabs(car.root->transform()->position().x), 0.5f) << "straight ahead all the way";
}

TEST_F(WheelTuning, CarTurnsAtFullLockStayingUprightOnItsAntiRoll) {
  CarDriver d{car};
  d.maxKmh = 40;
  for (int i = 0; i < 300; ++i) {
    d.Step(1, 0);
    h.FixedSteps(1);
  }
  float yaw0 = car.root->transform()->eulerAngles().y;
  float lowestUp = 1;
  int lifted = 0;
  for (int i = 0; i < 150; ++i) {  // 3 s at full lock
    d.Step(0.5f, 1);
    h.FixedSteps(1);
    lowestUp = std::min(lowestUp, car.Uprightness());
    lifted += car.Grounded() < 4;
  }
  float turned = Mathf::DeltaAngle(yaw0, car.root->transform()->eulerAngles().y);
  EXPECT_GT(turned, 60.0f) << "turned right";
  EXPECT_GT(lowestUp, 0.9f);
  EXPECT_LT(lifted, 10) << "wheels stay on the road";
}

TEST_F(WheelTuning, ACarLeftAloneRestsWithoutCreepOrJitter) {
  CarDriver d{car};
  Vector3 start = car.root->transform()->position();
  float lo = 10, hi = -10;
  for (int i = 0; i < 250; ++i) {
    d.Step(0, 0);
    h.FixedSteps(1);
    if (i >= 200) {
      lo = std::min(lo, car.root->transform()->position().y);
      hi = std::max(hi, car.root->transform()->position().y);
    }
  }
  EXPECT_LT(hi - lo, 0.002f) << "no bounce on the springs";
  EXPECT_LT(Vector3::Distance(car.root->transform()->position(), start), 0.02f) << "no creep";
  EXPECT_LT(car.Speed(), 0.01f);
  EXPECT_GT(car.Uprightness(), 0.999f);
}

// A tank of five wheels a side: the track torque per wheel, the idle brake and the steering acceleration.
TEST_F(WheelTuning, TankDrivesHoldsStillWhenIdleAndTurnsOnItsTracks) {
  GameObject& g = h.Create("Tank");
  g.transform()->SetPosition({20, 1.0f, 0});
  auto* box = g.AddComponent<BoxCollider>();
  box->SetCenter({0, 0.5f, 0});
  box->SetSize({3, 1, 6});
  auto* body = g.AddComponent<Rigidbody>();
  body->SetMass(3000);
  body->SetMaxAngularVelocity(5);
  std::vector<WheelCollider*> left, right;
  for (int side = 0; side < 2; ++side)
    for (int i = 0; i < 5; ++i) {
      GameObject& w = h.Create("Wheel", &g);
      w.transform()->SetLocalPosition({side == 0 ? -1.3f : 1.3f, 0, -2.4f + 1.2f * static_cast<float>(i)});
      auto* wc = w.AddComponent<WheelCollider>();
      wc->radius = 0.4f;
      wc->suspensionDistance = 0.2f;
      wc->suspensionSpring = {150000, 15000, 0.5f};
      (side == 0 ? left : right).push_back(wc);
    }
  auto step = [&](float motor, float steer) {
    float speed = body->velocity().magnitude() * 3;
    for (int side = 0; side < 2; ++side)
      for (WheelCollider* w : side == 0 ? left : right) {
        float sign = side == 0 ? 1.0f : -1.0f;
        float drive = std::clamp(std::clamp(motor, 0.0f, 1.0f) + std::clamp(sign * steer, -1.0f, 1.0f), -1.0f, 1.0f);
        w->SetMotorTorque(w->isGrounded() && std::fabs(w->rpm()) < 1000 ? 250 * drive : 0);
        w->SetBrakeTorque(motor == 0 ? (speed < 25 && std::fabs(steer) < 0.1f ? 50 : 0) : 0);
      }
    if ((left[2]->isGrounded() || right[2]->isGrounded()) && std::fabs(body->angularVelocity().y) < 1)
      body->AddRelativeTorque(Vector3::up() * (steer * 3), ForceMode::Acceleration);
    h.FixedSteps(1);
  };
  for (int i = 0; i < 100; ++i) step(0, 0);
  Vector3 parked = g.transform()->position();
  for (int i = 0; i < 100; ++i) step(0, 0);
  EXPECT_LT(Vector3::Distance(g.transform()->position(), parked), 0.01f) << "the idle brake holds it";

  for (int i = 0; i < 250; ++i) step(1, 0);
  float kmh = Vector3::Dot(body->velocity(), g.transform()->forward()) * 3.6f;
  EXPECT_GT(kmh, 5.0f) << "both tracks push it forward";
  EXPECT_GT(g.transform()->up().y, 0.98f);

  for (int i = 0; i < 100; ++i) step(0, 0);
  float yaw0 = g.transform()->eulerAngles().y;
  for (int i = 0; i < 100; ++i) step(0, 1);  // tracks opposed, no throttle
  float turned = Mathf::DeltaAngle(yaw0, g.transform()->eulerAngles().y);
  EXPECT_GT(turned, 20.0f) << "turns on the spot to the right";
  EXPECT_LT(body->angularVelocity().magnitude(), 1.5f) << "the steering stops adding above 1 rad/s";
  EXPECT_GT(g.transform()->up().y, 0.98f);
}

}  // namespace physics_test
