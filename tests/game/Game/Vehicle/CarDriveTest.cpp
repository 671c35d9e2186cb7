// The car drive on the shipped sedan: the drive law's first step, braking, the top speed, the gears and
// their pause, gear state across pooled drives, the closing door, the door lock, the growing wheel, the
// tuning figures and the stats' bad input.
#include <cmath>

#include "../Character/Vehicles/VehicleScene.h"
#include "Game/UI/Controls.h"
#include "Game/Vehicle/CarController.h"
#include "Game/Vehicle/CarSpecific.h"
#include "Game/Vehicle/DrivableCarForTransformer.h"
#include "Game/Vehicle/SimpleWheelController.h"
#include "Game/Vehicle/SteeringWheels.h"
#include "eng/audio/AudioSource.h"
#include "eng/core/Time.h"
#include "eng/input/VirtualInput.h"

using namespace vehicletest;
using Game::Vehicle::CarController;

namespace {

// The tests steer through the same virtual axes as the game. The fixture registers them, each test
// sets them, and the controller picks them up in the next fixed steps.
class CarDrive : public VehicleScene {
 protected:
  CarDrive() {
    input.RegisterAxis("Vertical", false);
    input.RegisterAxis("Horizontal", false);
  }
  // The virtual input is shared, so an axis left at 1 or still registered would reach the next
  // test. The values are cleared while the axes still exist.
  ~CarDrive() override {
    input.SetAxis("Vertical", 0);
    input.SetAxis("Horizontal", 0);
    input.UnRegisterAxis("Vertical");
    input.UnRegisterAxis("Horizontal");
  }
  CarController& Drive(Game::Vehicle::DrivableCar& car) {
    car.Drive(player);
    auto* c = dynamic_cast<CarController*>(car.controller.get());
    EXPECT_NE(c, nullptr);
    return *c;
  }
  // Signed speed along the car's nose: 10 m/s straight ahead gives 36, rolling backwards gives a
  // negative figure, and a sideways slide adds nothing.
  float Kmh(DrivableVehicle& v) {
    eng::Rigidbody* b = v.MainRigidbody();
    return eng::Vector3::Dot(b->velocity(), b->rotation() * eng::Vector3::forward()) * 3.6f;
  }
  eng::input::VirtualInput& input = eng::input::VirtualInput::Current();
};

TEST_F(CarDrive, AFirstDriveGivesTorqueButNoPullUntilTheGearEffectGrows) {
  MakePlayer();
  auto& car = Car({0, 0.45f, 0});
  CarController& c = Drive(car);
  ASSERT_EQ(c.DrivenWheels().size(), 4u);
  EXPECT_EQ(c.SteeredWheels().size(), 2u) << "the front pair from SteeringWheels";
  EXPECT_NEAR(c.shiftGearTimeOut, 1.19f, 0.01f);
  // This comes to 16.8 km/h, the gear span that the 30 km/h of the braking test exceeds.
  EXPECT_NEAR(c.speedToNextGear, 120 * 0.7f / 5, 1e-3f);
  h.FixedSteps(5);
  input.SetAxis("Vertical", 1);
  const float z = car.transform()->position().z;
  h.FixedSteps(1);
  EXPECT_FALSE(c.isBraking);
  EXPECT_FLOAT_EQ(c.gearEffect, 0) << "at a standstill the gears do not ease";
  const float dt = eng::Time::fixedDeltaTime();
  for (auto* w : c.DrivenWheels()) {
    // One step's share of 30000 is split evenly over the four driven wheels: with a step of 0.02 s
    // that is 600 in all, 150 for each.
    EXPECT_FLOAT_EQ(w->motorTorque(), dt * 30000 / 4);
    EXPECT_FLOAT_EQ(w->brakeTorque(), 0);
  }
  EXPECT_LT(std::fabs(car.transform()->position().z - z), 0.01f);
  h.FixedSteps(100);
  EXPECT_GT(c.gearEffect, 0.01f) << "moving, the gear effect grows";
  EXPECT_GT(Kmh(car), 5);
}

TEST_F(CarDrive, ReverseWhileRollingBrakesWithTaillightsAndTheBrakeSound) {
  MakePlayer();
  auto& car = Car({0, 0.45f, 0});
  CarController& c = Drive(car);
  h.FixedSteps(5);
  Speed(car, 30 / 3.6f);
  input.SetAxis("Vertical", -1);
  h.FixedSteps(1);
  EXPECT_TRUE(c.isBraking);
  for (auto* w : c.DrivenWheels()) {
    EXPECT_FLOAT_EQ(w->motorTorque(), 0);
    EXPECT_FLOAT_EQ(w->brakeTorque(), 800000);
  }
  ASSERT_NE(c.ModelData(), nullptr);
  for (auto& light : c.ModelData()->Taillights) EXPECT_TRUE(light->activeSelf());
  EXPECT_TRUE(c.BrakeAudioSource->isPlaying()) << "30 km/h is more than one gear span";
  input.SetAxis("Vertical", 0);
  Speed(car, 0);
  h.FixedSteps(2);
  for (auto& light : c.ModelData()->Taillights) EXPECT_FALSE(light->activeSelf());
}

TEST_F(CarDrive, AtTopSpeedThereIsNoForceAndTheTorquesStay) {
  MakePlayer();
  auto& car = Car({0, 0.45f, 0});
  CarController& c = Drive(car);
  h.FixedSteps(5);
  input.SetAxis("Vertical", 1);
  h.FixedSteps(1);
  // 123 is a marker the drive law would not produce. Finding it unchanged after a step just above
  // 120 km/h proves the torques were left alone, neither recomputed nor cleared.
  for (auto* w : c.DrivenWheels()) w->SetMotorTorque(123);
  Speed(car, 120.5f / 3.6f);
  h.FixedSteps(1);
  for (auto* w : c.DrivenWheels()) EXPECT_FLOAT_EQ(w->motorTorque(), 123);
}

TEST_F(CarDrive, GearsShiftUpWithAPauseAndTheStateSurvivesAPooledDrive) {
  MakePlayer();
  auto& car = Car({0, 0.45f, -150});
  CarController& c = Drive(car);
  h.FixedSteps(5);
  input.SetAxis("Vertical", 1);
  int gear = c.currGear;
  // Starting at -10 makes the gap before the first shift at least 10 s, so only gaps between two
  // real shifts can set the minimum.
  float lastShift = -10, shortest = 100;
  float t = 0;
  for (int i = 0; i < 700; ++i, t += eng::Time::fixedDeltaTime()) {
    h.FixedSteps(1);
    if (c.currGear != gear) {
      shortest = std::min(shortest, t - lastShift);
      lastShift = t;
      gear = c.currGear;
    }
  }
  EXPECT_GE(c.currGear, 4);
  EXPECT_GE(shortest + 1e-3f, c.shiftGearTimeOut) << "never two shifts within the pause";
  input.SetAxis("Vertical", 0);
  // Gear and effect are read before the car is stopped and left, so the later comparison covers
  // the stop, the exit and the time in the pool.
  const int kept = c.currGear;
  const float effect = c.gearEffect;
  Speed(car, 0);
  car.GetOut();
  // With a model the controller is held until the door has closed, so the wait must outlast that
  // time. Without one a short wait is enough.
  Wait(c.ModelData() ? 4.0f : 0.5f);
  EXPECT_FALSE(pool->IsInUse(c.gameObject()));
  CarController& again = Drive(car);
  EXPECT_EQ(&again, &c) << "the pool's one controller";
  EXPECT_EQ(again.currGear, kept);
  EXPECT_FLOAT_EQ(again.gearEffect, effect);
}

TEST_F(CarDrive, ADoorExitHoldsTheControllerThenEndsAndTheDoorLocksEntryForHalfItsTime) {
  MakePlayer();
  int outs = 0;
  auto& car = Car({0, 0.45f, 0});
  CarController& c = Drive(car);
  ASSERT_NE(c.ModelData(), nullptr);
  const float hold = c.ModelData()->GetOutAnimationTime;
  car.GetOut();
  // The exit takes effect in two stages: the car drops its controller at once, but the pool counts
  // it as in use until the door's time is over.
  EXPECT_FALSE(c.IsInitialized);
  EXPECT_EQ(car.controller.get(), nullptr);
  EXPECT_EQ(c.transform()->parent(), car.transform()) << "kept under the car while the door closes";
  EXPECT_TRUE(pool->IsInUse(c.gameObject()));
  (void)outs;
  // The two waits bracket the end of the hold: 0.1 s before it the controller is still in use, 0.1
  // s after it the controller is back.
  Wait(hold - 0.1f);
  EXPECT_TRUE(pool->IsInUse(c.gameObject()));
  Wait(0.2f);
  EXPECT_FALSE(pool->IsInUse(c.gameObject())) << "ended after the door's time";

  car.OpenVehicleDoor(Game::Vehicle::VehicleDoor::LeftDoor, true);
  ASSERT_NE(car.vehicleSpecific.get(), nullptr);
  EXPECT_FALSE(car.IsAbleToEnter()) << "the door's first half";
  Wait(hold / 2 + 0.05f);
  EXPECT_TRUE(car.IsAbleToEnter());
  EXPECT_NE(car.vehicleSpecific.get(), nullptr) << "the model stays for the other half";
  Wait(hold / 2 + 0.05f);
  EXPECT_EQ(car.vehicleSpecific.get(), nullptr);
}

TEST_F(CarDrive, AnAirborneWheelGrowsByStepsToHalfAgainAndShrinksOnTheGround) {
  eng::GameObject& body = h.Create("Body");
  body.transform()->SetPosition({0, 30, 0});
  auto* rb = body.AddComponent<eng::Rigidbody>();
  // A kinematic body 30 m up does not fall, so the wheel stays off the ground for the whole test.
  rb->SetIsKinematic(true);
  eng::GameObject& wheel = h.Create("Wheel");
  wheel.transform()->SetParent(body.transform(), false);
  auto* collider = wheel.AddComponent<eng::WheelCollider>();
  collider->radius = 0.4f;
  collider->suspensionDistance = 0.2f;
  auto* swc = wheel.AddComponent<Game::Vehicle::SimpleWheelController>();
  EXPECT_FLOAT_EQ(swc->maxWheelRadius, 0.6f);
  const float dt = eng::Time::fixedDeltaTime();
  // Fixed steps in one slow update, 5 for a step of 0.02 s. Rounding matters because the float
  // quotient may land just under the whole number and be cut to 4.
  const int perSlow = static_cast<int>(std::lround(0.1f / dt));
  h.FixedSteps(1);
  const float first = collider->radius;
  EXPECT_NEAR(first, 0.4f + dt, 1e-5f) << "the first slow update runs at once";
  h.FixedSteps(perSlow);
  EXPECT_NEAR(collider->radius, first + dt, 1e-5f) << "one step time every 0.1 s";
  // Far more updates than needed: at 0.02 m each, 10 would take the radius from 0.4 to 0.6. The
  // rest show that it stops at the maximum.
  h.FixedSteps(perSlow * 200);
  EXPECT_FLOAT_EQ(collider->radius, 0.6f);
  swc->ResetWheelCollider();
  EXPECT_FLOAT_EQ(collider->radius, 0.4f);
}

TEST_F(CarDrive, TuningReachesAHundredInEightSecondsHoldsTheTopSpeedStopsAndCircles) {
  MakePlayer();
  auto& car = Car({0, 0.45f, -180});
  CarController& c = Drive(car);
  h.FixedSteps(5);
  input.SetAxis("Vertical", 1);
  const float dt = eng::Time::fixedDeltaTime();
  float t = 0;
  // The 12 s limit ends the loop for a car that never gets to 100 km/h, and the check on t then
  // fails.
  while (Kmh(car) < 100 && t < 12) {
    h.FixedSteps(1);
    t += dt;
  }
  EXPECT_LE(t, 8.0f) << "0 to 100 km/h";
  float top = 0;
  for (int i = 0; i < 400; ++i) {
    h.FixedSteps(1);
    top = std::max(top, Kmh(car));
  }
  EXPECT_LE(top, 1.02f * c.CalcMaxSpeed(false));
  EXPECT_GT(top, 0.9f * c.CalcMaxSpeed(false));

  // 60 km/h to rest.
  Speed(car, 60 / 3.6f);
  const eng::Vector3 from = car.transform()->position();
  input.SetAxis("Vertical", -1);
  // The loop ends just above rest because reverse is still held: past standstill it would drive
  // the car backwards and spoil the distance.
  for (int i = 0; i < 500 && Kmh(car) > 0.9f; ++i) h.FixedSteps(1);
  input.SetAxis("Vertical", 0);
  EXPECT_LT(Kmh(car), 1.0f);
  EXPECT_LT(eng::Vector3::Distance(from, car.transform()->position()), 25.0f);

  // Full lock at 30 km/h: a circle, on its wheels.
  Speed(car, 30 / 3.6f);
  input.SetAxis("Horizontal", 1);
  float lowestUp = 1, turned = 0, yaw = car.transform()->eulerAngles().y;
  for (int i = 0; i < 600; ++i) {
    // Half throttle below 30 km/h makes up for the speed lost in the turn, so the circle is driven
    // at a roughly constant pace.
    input.SetAxis("Vertical", Kmh(car) < 30 ? 0.5f : 0);
    h.FixedSteps(1);
    lowestUp = std::min(lowestUp, car.transform()->up().y);
    float now = car.transform()->eulerAngles().y;
    // DeltaAngle takes the short way round, so a step from 359 to 1 degrees adds 2 and not -358.
    // The sum can therefore grow past 360.
    turned += eng::Mathf::DeltaAngle(yaw, now);
    yaw = now;
  }
  EXPECT_GT(turned, 360.0f) << "a full circle";
  EXPECT_GT(lowestUp, 0.9f) << "never tipping";
}

TEST_F(CarDrive, AStatsTableWithoutTheDrivingStatsLeavesTheCarStandingAndATopSpeedOfZeroNeverShifts) {
  MakePlayer();
  // The rows must go before Drive, which is where the missing stats are looked up and logged.
  std::erase_if(player->stats.upgradeValues, [](const auto& r) {
    return r.stat == Game::Character::Stats::StatsList::DrivingMaxSpeed ||
           r.stat == Game::Character::Stats::StatsList::CarAcceleration;
  });
  auto& car = Car({0, 0.45f, 0});
  h.log().Clear();
  CarController& c = Drive(car);
  EXPECT_EQ(h.log().Count("Player stats have no DrivingMaxSpeed"), 1);
  EXPECT_EQ(h.log().Count("Player stats have no CarAcceleration"), 1);
  EXPECT_FLOAT_EQ(c.CalcMaxSpeed(false), 0);
  input.SetAxis("Vertical", 1);
  h.FixedSteps(100);
  // With a top speed of 0 the gear span is 0 as well, so any speed would exceed it and a division
  // by it would not be finite. Hence the checks on the gear, the pause and the pitch.
  EXPECT_EQ(c.currGear, 0);
  EXPECT_TRUE(std::isfinite(c.shiftGearTimeOut));
  EXPECT_TRUE(std::isfinite(c.EngineAudioSource->pitch()));
  EXPECT_LT(std::fabs(Kmh(car)), 2.0f) << "no pull and no torque past a top speed of 0";
}

}  // namespace

namespace {

TEST_F(CarDrive, TheRobotCarTakesThePlayerAtAnySpeedAndDrownsOnlyThePlayersSeatBelowFourteenMetres) {
  MakePlayer();
  auto& car = MakeVehicle<Game::Vehicle::DrivableCarForTransformer>("RobotCar", {0, 0.45f, 0});
  // Speed takes metres per second, so this is 108 km/h.
  Speed(car, 30);
  car.DeepInWater = true;
  EXPECT_TRUE(car.IsAbleToEnter()) << "at full speed and in deep water";
  car.DeepInWater = false;
  // Kinematic, the car keeps the height each case gives it. Otherwise it would sink during the
  // second of steps and cross the limit in the -14.0 case too.
  car.MainRigidbody()->SetIsKinematic(true);
  const float half = 0.5f * car.VehicleSpecificPrefab->MaxHeight;
  struct Case {
    float top;
    bool playerSeat;
    float lost;
  } cases[] = {{-14.01f, true, 10}, {-14.0f, true, 0}, {-14.01f, false, 0}};
  // The cases differ by one thing each: 1 cm below the limit costs the player 10 health in a
  // second, exactly at the limit costs nothing, and the same depth costs another driver nothing.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.top);
    auto* seat = h.Create("Seat").AddComponent<Game::Enemy::DriverStatus>();
    seat->Init(c.playerSeat ? hero : nullptr, true);
    ASSERT_EQ(seat->IsPlayer(), c.playerSeat);
    seat->Health.Setup(100, 100);
    // The player's seat passes its hits on to the player.
    Game::Character::Stats::CharacterStat& health = c.playerSeat ? player->Health : seat->Health;
    health.Setup(100, 100);
    car.CurrentDriver = seat;
    // The limit applies to the car's top, so half its height is taken off: for a height of 2 m, a
    // top at -14.01 puts the position at -15.01.
    car.transform()->SetPosition({0, c.top - half, 0});
    car.MainRigidbody()->SetPosition({0, c.top - half, 0});
    const int steps = static_cast<int>(std::lround(1 / eng::Time::fixedDeltaTime()));
    h.FixedSteps(steps);
    EXPECT_NEAR(100 - health.Current, c.lost, 0.5f);
    car.CurrentDriver.Reset();
  }
}

}  // namespace
