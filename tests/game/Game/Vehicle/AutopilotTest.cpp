// The autopilot on the shipped police car: the sensor law and its closing-speed filter, the steer factor's
// clamp, the stuck back-out, the chase's end beside a still player, the police-car count on every path, the
// race's finish and the bad inputs.
#include <cmath>

#include "AutopilotScene.h"
#include "Game/Enemy/DriverStatus.h"
#include "Game/Vehicle/SteeringWheels.h"
#include "eng/physics/Collider.h"

using namespace autopilottest;

namespace {

class AutopilotTest : public AutopilotScene {
 protected:
  eng::Collider& Wall(const eng::Vector3& at) {
    eng::GameObject& go = h.Create("Wall");
    go.SetLayer(Layer("SimpleStaticObject"));
    go.transform()->SetPosition(at);
    auto* box = go.AddComponent<eng::BoxCollider>();
    box->SetSize({4, 2, 0.5f});
    return *box;
  }
  static float Kmh(DrivableVehicle& v) {
    eng::Rigidbody* b = v.MainRigidbody();
    return eng::Vector3::Dot(b->velocity(), b->rotation() * eng::Vector3::forward()) * 3.6f;
  }
};

// Flags raised by a wall (no rigid body) change the wanted speed and the steer in this order.
TEST_F(AutopilotTest, TheSensorLawEasesOffAndKeepsTheCarFromTurningIntoTheBlockedSide) {
  MakePlayer({0, 0, -60});
  DrivableVehicle& car = PoliceCar({0, 0.45f, 0});
  Autopilot& a = Pilot(car);
  eng::Collider& wall = Wall({0, 1, 30});
  struct Case {
    std::vector<Sensor> on;
    float steerIn, wanted, steerOut, throttle;
  };
  const Case cases[] = {
      {{}, 0.3f, 20, 0.3f, 1},
      {{Sensor::Front}, 0, 100, 0, 0},  // 95 % of a standstill
      {{Sensor::RightBlocking}, 0.8f, 0, 0, 0},
      {{Sensor::LeftBlocking}, -0.8f, 0, 0, 0},
      {{Sensor::Left}, 0, 0, 0.5f, 0},
      {{Sensor::Right}, 0, 0, -0.5f, 0},
      {{Sensor::Left, Sensor::RightBlocking}, 0.2f, 0, 0, 0},
      {{Sensor::Right, Sensor::LeftBlocking}, -0.2f, 0, 0, 0},
      {{Sensor::Left}, 0.9f, -20, 1, -1},
  };
  for (const Case& c : cases) {
    car.MainRigidbody()->SetVelocity(eng::Vector3::zero());
    h.FixedSteps(1);  // clears the flags of the step before
    for (Sensor s : c.on) a.OnSensorStay(&wall, s);
    float throttle = 7, steer = c.steerIn;
    a.ProceedSensors(throttle, steer, c.wanted);
    EXPECT_NEAR(steer, c.steerOut, 1e-4f) << c.on.size() << " flags, steer " << c.steerIn;
    EXPECT_NEAR(throttle, c.throttle, 0.1f) << "at a standstill";
  }
}

// 30 m out in the front sensor: a body closing at 25 m/s counts, at 20 m/s not; the wall always.
TEST_F(AutopilotTest, AMovingBodyCountsOnlyWhileItClosesInFastEnoughAndAWallAlways) {
  MakePlayer({0, 0, -60});
  DrivableVehicle& car = PoliceCar({0, 0.45f, 0});
  Autopilot& a = Pilot(car);
  DrivableVehicle& other = Car({0, 0.45f, 30}, 180);
  eng::Collider* body = other.GetComponentInChildren<eng::BoxCollider>();
  ASSERT_NE(body->attachedRigidbody(), nullptr);
  for (float closing : {25.5f, 20.0f}) {
    h.FixedSteps(1);
    car.MainRigidbody()->SetVelocity(eng::Vector3::zero());
    other.MainRigidbody()->SetVelocity({0, 0, -closing});
    other.MainRigidbody()->SetPosition({0, 0.45f, 30});
    car.MainRigidbody()->SetPosition({0, 0.45f, 0});
    a.OnSensorStay(body, Sensor::Front);
    EXPECT_EQ(a.SensorFlag(Sensor::Front), closing >= 25) << closing << " m/s";
  }
  h.FixedSteps(1);
  a.OnSensorStay(&Wall({0, 1, 30}), Sensor::Front);
  EXPECT_TRUE(a.SensorFlag(Sensor::Front));
  // Its own body never counts.
  h.FixedSteps(1);
  a.OnSensorStay(car.GetComponentInChildren<eng::BoxCollider>(), Sensor::Front);
  EXPECT_FALSE(a.SensorFlag(Sensor::Front));
}

// The factor 1 - |speed| / (1.2 x top speed) is held at 0: never turned past straight, never NaN.
TEST_F(AutopilotTest, MendTheSteerFactorIsClampedAndATopSpeedOfZeroGivesNoSteer) {
  MakePlayer({0, 0, -60});
  DrivableVehicle& car = PoliceCar({0, 0.45f, 0});
  Autopilot& a = Pilot(car);
  const float top = car.MaxSpeed / 3.6f;
  struct Case {
    float mps, angle;
  };
  for (Case c : {Case{0, 60}, Case{0.6f * top, 30}, Case{1.2f * top, 0}, Case{1.8f * top, 0}}) {
    car.MainRigidbody()->SetVelocity(car.transform()->forward() * c.mps);
    a.FixedUpdate();
    EXPECT_NEAR(a.WheelSteerAngle(1), c.angle, 0.5f) << c.mps << " m/s";
    EXPECT_GE(a.WheelSteerAngle(1), 0) << "not turned away from the aim";
  }
  car.MaxSpeed = 0;
  EXPECT_EQ(a.WheelSteerAngle(1), 0);
  EXPECT_FALSE(std::isnan(a.WheelSteerAngle(-1)));
}

// Slow moments add up: 3 s below 3 km/h in total, then about 2 s in reverse and 1 s forward.
TEST_F(AutopilotTest, ThreeSlowSecondsInTotalBackTheCarOutTwoSecondsBackOneForward) {
  MakePlayer({0, 0, -200});  // far: the chase only drives toward it
  DrivableVehicle& car = PoliceCar({0, 0.45f, 0});
  Autopilot& a = Pilot(car);
  eng::Rigidbody* body = car.MainRigidbody();
  body->SetIsKinematic(true);
  const float dt = eng::Time::fixedDeltaTime();
  const int slow = static_cast<int>(1.5f / dt);
  h.FixedSteps(slow);
  EXPECT_FALSE(a.IsStacked());
  body->SetIsKinematic(false);
  for (int i = 0; i < 20; ++i) {
    body->SetVelocity(body->rotation() * eng::Vector3::forward() * 10);
    h.FixedSteps(1);
  }
  body->SetIsKinematic(true);
  EXPECT_FALSE(a.IsStacked()) << "moving adds nothing and resets nothing";
  int steps = 0;
  while (!a.IsStacked() && steps < 200) {
    h.FixedSteps(1);
    ++steps;
  }
  EXPECT_NEAR(steps * dt, 1.5f, 0.1f);
  float back = 0, forward = 0;
  while (a.IsStacked() && back + forward < 6) {
    h.FixedSteps(1);
    (a.LastThrottle() < 0 ? back : forward) += dt;
  }
  EXPECT_NEAR(back, 2, 0.15f);
  EXPECT_NEAR(forward, 1, 0.15f);
}

// 15 m from a still player: it brakes, turns to the player's heading, and lets its officer out; the count
// falls when the officer goes back to the pool.
TEST_F(AutopilotTest, BesideAStillPlayerThePoliceCarStopsAndLetsItsOfficerOut) {
  MakePlayer({0, 0, 15});
  player->transform()->SetRotation(eng::Quaternion::Euler(0, 90, 0));
  DrivableVehicle& car = PoliceCar({0, 0.45f, 0}, 0, false);
  Autopilot& a = Pilot(car);
  EXPECT_EQ(traffic->currentCopsVehicleCount, 1);
  EXPECT_GT(Kmh(car), 90) << "enters the scene at speed";
  h.FixedSteps(1);
  EXPECT_GT(a.LastSteer(), 0.9f) << "toward the player's heading, east";
  EXPECT_LT(a.LastThrottle(), 0) << "braking to a stop";
  float t = RunUntil([&] { return a.DriverExit; }, 10);
  EXPECT_TRUE(a.DriverExit) << "after " << t << " s";
  EXPECT_FALSE(a.DriverWasKilled);
  EXPECT_LT(std::fabs(a.ForwardSpeed()), 5);
  auto* officer = a.InstanceDriver();
  ASSERT_NE(officer, nullptr);
  EXPECT_EQ(traffic->currentCopsVehicleCount, 1) << "held by the living officer";
  RunUntil([&] { return !Driver(car); }, 4);
  EXPECT_EQ(officer->transform()->parent(), nullptr) << "out and on its own";
  pool->ReturnToPool(officer->gameObject());
  EXPECT_EQ(traffic->currentCopsVehicleCount, 0);
  pool->ReturnToPool(car.gameObject());
  EXPECT_EQ(traffic->currentCopsVehicleCount, 0) << "lowered once";
}

TEST_F(AutopilotTest, ATargetMovingAtFiveKmhOrMoreNeverEndsTheChase) {
  MakePlayer({0, 0, 10});
  DrivableVehicle& car = PoliceCar({0, 0.45f, 0});
  Autopilot& a = Pilot(car);
  eng::Rigidbody* target = player->MainRigidbody();
  for (int i = 0; i < 300; ++i) {
    target->SetVelocity({1.5f, 0, 0});  // 5.4 km/h
    h.FixedSteps(1);
  }
  EXPECT_FALSE(a.DriverExit);
  EXPECT_TRUE(a.IsWorking());
}

// The aim behind the car: full lock and a tenth of the cruise speed.
TEST_F(AutopilotTest, AnAimBehindGivesFullLockAndATenthOfTheCruiseSpeed) {
  MakePlayer({3, 0, -25});
  player->transform()->SetRotation(eng::Quaternion::Euler(0, 180, 0));
  DrivableVehicle& car = PoliceCar({0, 0.45f, 0});
  Autopilot& a = Pilot(car);
  eng::Rigidbody* target = player->MainRigidbody();
  target->SetVelocity({0, 0, -3});
  car.MainRigidbody()->SetVelocity(car.transform()->forward() * (20 / 3.6f));
  h.FixedSteps(1);
  EXPECT_FLOAT_EQ(std::fabs(a.LastSteer()), 1);
  EXPECT_LT(a.LastThrottle(), 0) << "wanted 12 km/h at 20 km/h";
  EXPECT_FLOAT_EQ(a.CruiseVel(), car.MaxSpeed);
}

// Shot dead in the seat: the car stops, the dead officer falls out, and the count drops at once; never
// again when the car goes back.
TEST_F(AutopilotTest, AnOfficerShotDeadInTheSeatLowersTheCountAtOnceAndOnce) {
  MakePlayer({0, 0, 60});
  DrivableVehicle& car = PoliceCar({0, 0.45f, 0});
  Autopilot& a = Pilot(car);
  DummyDriver* driver = Driver(car);
  ASSERT_NE(driver, nullptr);
  ASSERT_NE(driver->DriverStatus_.get(), nullptr);
  driver->DriverStatus_->OnHit(CC::DamageType::Instant, player, 100000, {}, {}, 0);
  EXPECT_TRUE(driver->DriverDead);
  EXPECT_TRUE(a.DriverExit);
  EXPECT_TRUE(a.DriverWasKilled);
  EXPECT_FALSE(a.IsWorking());
  EXPECT_EQ(traffic->currentCopsVehicleCount, 0);
  EXPECT_LT(car.MainRigidbody()->velocity().magnitude(), 0.01f);
  pool->ReturnToPool(car.gameObject());
  EXPECT_EQ(traffic->currentCopsVehicleCount, 0);
}

TEST_F(AutopilotTest, APoliceCarNeverDroppedLowersTheCountWhenItGoesBack) {
  MakePlayer({0, 0, 200});
  DrivableVehicle& car = PoliceCar({0, 0.45f, 0});
  Autopilot& a = Pilot(car);
  h.FixedSteps(10);
  EXPECT_EQ(traffic->currentCopsVehicleCount, 1);
  pool->ReturnToPool(car.gameObject());
  EXPECT_EQ(traffic->currentCopsVehicleCount, 0);
  EXPECT_FALSE(a.IsWorking()) << "de-initialised with its car";
  EXPECT_EQ(a.Vehicle(), nullptr);
}

// The last checkpoint of the last lap: in the result table, handed to a lane driver, untagged.
TEST_F(AutopilotTest, ARacerFinishingItsLastLapIsEnteredHandedToALaneDriverAndUntagged) {
  MakePlayer({0, 0, -100});
  DrivableVehicle& car = TrafficCar({0, 0.45f, 0});
  car.gameObject()->SetTag("Racer");
  std::vector<eng::Ref<eng::Transform>> course;
  for (int i = 0; i < 2; ++i) course.emplace_back(h.Create("Checkpoint").transform());
  course[1]->SetPosition({0, 0, 100});
  auto racer = std::make_shared<Racer>(&car, "Rival");
  Autopilot* a = traffic->AddAutopilotForRacer(racer, course, 1);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(standings->GetIndexOfItem(racer.get()), 0);
  h.FixedSteps(1);
  EXPECT_EQ(a->WaypointIndex(), 1) << "the start point is within 30 m";
  EXPECT_EQ(racer->GetWaypointIndex(), 0) << "reported before the step moved on";
  car.MainRigidbody()->SetPosition({0, 0.45f, 95});
  h.FixedSteps(2);
  EXPECT_EQ(a->LapIndex(), 1);
  EXPECT_FALSE(a->IsWorking());
  ASSERT_EQ(results->ResultTable().size(), 1u);
  EXPECT_EQ(results->ResultTable()[0].name, "Rival");
  EXPECT_NE(car.GetComponentInChildren<Game::Traffic::TrafficDriver>(), nullptr);
  EXPECT_TRUE(car.gameObject()->CompareTag("Untagged"));
}

TEST_F(AutopilotTest, ACourseOfOnePointIsAnErrorNamingTheRacerAndItDoesNotDrive) {
  MakePlayer({0, 0, -100});
  DrivableVehicle& car = TrafficCar({0, 0.45f, 0});
  std::vector<eng::Ref<eng::Transform>> course{eng::Ref<eng::Transform>(h.Create("Checkpoint").transform())};
  eng::LogCapture log;
  Autopilot* a = traffic->AddAutopilotForRacer(std::make_shared<Racer>(&car, "Loner"), course, 2);
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(log.Contains("Loner", eng::LogLevel::Error));
  h.FixedSteps(5);
  EXPECT_FALSE(a->IsWorking());
}

TEST_F(AutopilotTest, ASecondSensorOfAKindIsAnErrorAndTheFirstIsKept) {
  eng::GameObject& go = h.Create("Pilot");
  go.SetActive(false);
  eng::GameObject& triggers = h.Create("Triggers", &go);
  eng::BoxCollider* first = nullptr;
  for (const char* name : {"FrontA", "FrontB"}) {
    eng::GameObject& s = h.Create(name, &triggers);
    auto* box = s.AddComponent<eng::BoxCollider>();
    if (!first) first = box;
    s.AddComponent<Game::Vehicle::CollisionTrigger>()->SensorType = Sensor::Front;
  }
  auto* a = go.AddComponent<Autopilot>();
  a->Triggers = &triggers;
  eng::LogCapture log;
  go.SetActive(true);
  EXPECT_TRUE(log.Contains("FrontB", eng::LogLevel::Error));
  EXPECT_EQ(a->SensorBox(Sensor::Front), first);
}

}  // namespace
