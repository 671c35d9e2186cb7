// The helicopter on the shipped template: the parked ground answer, the rotor's flying threshold, the
// vertical, tilt and yaw laws, the two exits with the evacuation tilt and its guards, water, bad model
// data, and the tuning figures (level speed, climb, the nose following the view).
#include <algorithm>
#include <cmath>

#include "GunVehicleScene.h"
#include "Game/GlobalComponent/Qwest/GameEventManager.h"
#include "Game/Vehicle/HelicopterController.h"
#include "Game/Vehicle/HelicopterSpecific.h"
#include "eng/physics/Collider.h"

using namespace vehicletest;
using Game::Vehicle::DrivableHelicopter;
using Game::Vehicle::HelicopterController;

namespace {

// Fly has to come before Airborne in a test: it creates the controller and lets it start, while
// Airborne touches just the body and the rotor. The controller's own verticalForce, tilt and
// forces therefore carry over an Airborne call.
class HelicopterFlight : public GunVehicleScene {
 protected:
  // Driven and past the 5 s start-up.
  HelicopterController& Fly(DrivableHelicopter& heli, bool started = true) {
    // Drive comes first because a parked helicopter has no controller to cast. The dynamic_cast
    // also checks that the template produced the helicopter kind.
    heli.Drive(player);
    auto* c = dynamic_cast<HelicopterController*>(heli.controller.get());
    EXPECT_NE(c, nullptr);
    // The extra 0.1 s carries the wait past the end of the get-in, where IsInitialized turns true.
    // A caller passing started = false sees the state before that and must do its own waiting.
    if (started) Wait(HelicopterController::EnterInAnimationLength + 0.1f);
    return *c;
  }
  // Up in the air at full rotor, held still.
  void Airborne(DrivableHelicopter& heli, float height = 40) {
    eng::Rigidbody* body = heli.MainRigidbody();
    // x and z are kept, so the helicopter rises over the spot where the test put it. Zero velocity
    // and a rotor at 20, twice the flying threshold, give the next fixed step a known start.
    body->SetPosition({body->position().x, height, body->position().z});
    body->SetVelocity(eng::Vector3::zero());
    heli.SetCurrentBladesRotateSpeed(20);
  }
  eng::Rigidbody& Body(DrivableHelicopter& heli) { return *heli.MainRigidbody(); }
};

TEST_F(HelicopterFlight, ParkedIsGroundedAndTheRotorDecidesWhetherItFlies) {
  MakePlayer();
  auto& heli = Helicopter();
  EXPECT_TRUE(heli.IsGrounded()) << "parked: no controller";
  EXPECT_GT(heli.MaxBladeRotateSpeed(), 0);
  HelicopterController& c = Fly(heli, false);
  EXPECT_FALSE(c.IsInitialized) << "the start-up waits for the get-in";
  Wait(HelicopterController::EnterInAnimationLength + 0.1f);
  ASSERT_TRUE(c.IsInitialized);
  EXPECT_FLOAT_EQ(Body(heli).angularDrag(), c.RigidbodyAngularDrag);
  EXPECT_TRUE(heli.IsGrounded()) << "standing on its skids";
  // Below 10 nothing flies: gravity on, the climb input does nothing.
  heli.SetCurrentBladesRotateSpeed(5);
  input.SetAxis("Vertical_Heli", 1);
  const float y = heli.transform()->position().y;
  h.FixedSteps(3);
  EXPECT_TRUE(Body(heli).useGravity());
  EXPECT_FALSE(c.avaibleToFly);
  EXPECT_FLOAT_EQ(c.verticalForce, 0);
  EXPECT_NEAR(heli.transform()->position().y, y, 0.02f);
  // The rotor gains dt() in each step even while nothing flies, so three steps from 5 end at 5 + 3
  // * dt().
  EXPECT_NEAR(heli.CurrentBladesRotateSpeed(), 5 + 3 * dt(), 1e-4f) << "spinning up a unit a second";
  // One step short of the threshold: the next step's gain brings the rotor to exactly 10. The
  // climb input is still held at 1, so that same step switches gravity off and adds the first 0.2
  // of vertical force.
  heli.SetCurrentBladesRotateSpeed(10 - dt());
  h.FixedSteps(1);
  EXPECT_TRUE(c.avaibleToFly) << "at 10";
  EXPECT_FALSE(Body(heli).useGravity());
  EXPECT_NEAR(c.verticalForce, 0.2f, 1e-5f);
}

TEST_F(HelicopterFlight, TheClimbGrowsToItsLimitDecaysAndBrakesSixTimesFasterAndIsForcedDownAtTheCeiling) {
  MakePlayer();
  auto& heli = Helicopter();
  HelicopterController& c = Fly(heli);
  Airborne(heli);
  input.SetAxis("Vertical_Heli", 1);
  h.FixedSteps(10);
  EXPECT_NEAR(c.verticalForce, 2.0f, 1e-4f) << "0.2 a step";
  // Together with the first ten steps this is 110 * 0.2 = 22 without a limit, so the exact 20
  // shows the clamp.
  h.FixedSteps(100);
  EXPECT_FLOAT_EQ(c.verticalForce, 20);
  input.SetAxis("Vertical_Heli", 0);
  h.FixedSteps(1);
  // With the input released the force shrinks by the fraction dt() a step; at a 0.02 s step 20
  // becomes 19.6. It is stored in f because the brake below is measured from the decayed value,
  // not from 20.
  EXPECT_NEAR(c.verticalForce, 20 * (1 - dt()), 1e-3f);
  const float f = c.verticalForce;
  input.SetAxis("Vertical_Heli", -1);
  h.FixedSteps(1);
  // Opposite input multiplies the decay by six: at a 0.02 s step 19.6 * (1 - 0.12) is about 17.25.
  EXPECT_NEAR(c.verticalForce, f * (1 - 6 * dt()), 1e-3f) << "against the climb";
  // The force jumps from about 17 to -20 within one step, so the ceiling sets it outright and does
  // not ramp it. Full climb input is held to show that it loses to the ceiling.
  Body(heli).SetPosition({0, 200, 8});
  input.SetAxis("Vertical_Heli", 1);
  h.FixedSteps(1);
  EXPECT_FLOAT_EQ(c.verticalForce, -20) << "at the ceiling, whatever the input";
}

TEST_F(HelicopterFlight, OnTheGroundNoTiltInTheAirOneDegreeAStepToThirtyAndBackByLerpAngle) {
  MakePlayer();
  auto& heli = Helicopter();
  HelicopterController& c = Fly(heli);
  // The rotor is at flying speed but the body is left standing, so the zero tilt and forces below
  // come from the ground contact and not from a slow rotor.
  heli.SetCurrentBladesRotateSpeed(20);
  input.SetAxis("Vertical", 1);
  input.SetAxis("Horizontal", 1);
  h.FixedSteps(5);
  ASSERT_TRUE(c.IsGrounded());
  EXPECT_FLOAT_EQ(c.xTiltAngle, 0);
  EXPECT_FLOAT_EQ(c.zForce, 0);
  EXPECT_FLOAT_EQ(c.xForce, 0);
  Airborne(heli);
  // Sideways input is released so that the remaining tilt is pure pitch and eulerAngles().x can be
  // compared with xTiltAngle.
  input.SetAxis("Horizontal", 0);
  h.FixedSteps(10);
  ASSERT_FALSE(c.IsGrounded());
  EXPECT_NEAR(c.xTiltAngle, 10, 1e-4f);
  EXPECT_NEAR(c.zForce, 5, 1e-4f);
  EXPECT_NEAR(heli.transform()->eulerAngles().x, 10, 0.05f) << "nose down";
  // Forty steps at one degree each would reach 40, so the exact 30 is the limit at work.
  h.FixedSteps(30);
  EXPECT_FLOAT_EQ(c.xTiltAngle, 30);
  EXPECT_GT(eng::Vector3::Dot(Body(heli).velocity(), heli.transform()->forward()), 1) << "pushed forward";
  input.SetAxis("Vertical", 0);
  // One step of easing back takes the fraction dt() off the angle: 30 becomes 29.4 at a 0.02 s
  // step.
  h.FixedSteps(1);
  EXPECT_NEAR(c.xTiltAngle, 30 * (1 - dt()), 1e-3f) << "not at once";
}

TEST_F(HelicopterFlight, LeavingOnTheGroundDropsItAtOnceAndTheRotorWindsDown) {
  MakePlayer();
  auto& heli = Helicopter();
  HelicopterController& c = Fly(heli);
  // 18 lies above the 10 left after the exit, so the drop made by GetOut itself shows. Starting at
  // 10 or less would hide it.
  heli.SetCurrentBladesRotateSpeed(18);
  h.FixedSteps(2);
  ASSERT_TRUE(heli.IsGrounded());
  heli.GetOut();
  EXPECT_TRUE(Body(heli).useGravity());
  EXPECT_FLOAT_EQ(Body(heli).angularDrag(), 0.05f);
  EXPECT_FLOAT_EQ(heli.CurrentBladesRotateSpeed(), 10);
  EXPECT_TRUE(heli.IsGrounded()) << "no controller";
  // Fifty fixed steps are one second, which takes the rotor from 10 to 9 with nobody on board.
  h.FixedSteps(50);
  EXPECT_NEAR(heli.CurrentBladesRotateSpeed(), 9, 1e-3f) << "a unit a second";
  Wait(0.1f);
  EXPECT_FALSE(pool->IsInUse(c.gameObject())) << "back after the cabin's get-out time";
  // The evacuation tilt belongs to an exit in the air; after one on the ground no delayed call may
  // stay queued on the controller.
  EXPECT_FALSE(c.IsInvoking("EvacuationTilt"));
}

TEST_F(HelicopterFlight, LeavingInTheAirTipsTheAbandonedHelicopterOver2point7sLater) {
  MakePlayer();
  auto& heli = Helicopter();
  HelicopterController& c = Fly(heli);
  Airborne(heli);
  h.FixedSteps(3);
  ASSERT_FALSE(heli.IsGrounded());
  heli.GetOut();
  EXPECT_FALSE(Body(heli).useGravity()) << "as it was until the tilt";
  // Stops 0.1 s short of the tilt. By now the controller is back in its pool, so the pending call
  // has to outlive that return and still act on the helicopter.
  Wait(2.6f);
  EXPECT_FALSE(pool->IsInUse(c.gameObject())) << "the controller went back first";
  EXPECT_FALSE(Body(heli).useGravity());
  const eng::Vector3 right = heli.transform()->right();
  // The sideways speed is sampled just before the tilt and subtracted afterwards, so drift picked
  // up earlier does not count towards the expected 2.
  const float side = eng::Vector3::Dot(Body(heli).velocity(), right);
  Wait(0.2f);
  EXPECT_TRUE(Body(heli).useGravity());
  EXPECT_FLOAT_EQ(Body(heli).angularDrag(), 0.05f);
  EXPECT_NEAR(eng::Vector3::Dot(Body(heli).velocity(), right) - side, 2, 0.3f) << "drifts sideways";
  EXPECT_GT(Body(heli).angularVelocity().magnitude(), 0.02f) << "and rolls";
}

TEST_F(HelicopterFlight, ThePendingTiltIsSkippedForAPooledHelicopterAndCancelledByANewDrive) {
  MakePlayer();
  auto& heli = Helicopter();
  HelicopterController& c = Fly(heli);
  Airborne(heli);
  h.FixedSteps(2);
  heli.GetOut();
  // The exit has queued a tilt 2.7 s ahead and DeInit comes before it is due. The velocity is
  // zeroed next, so any sideways motion left after the 3 s wait could come only from a tilt that
  // was not skipped.
  heli.DeInit();  // the pool's end, as a sector check would
  Body(heli).SetVelocity(eng::Vector3::zero());
  Wait(3);
  EXPECT_FALSE(Body(heli).useGravity()) << "no tilt on a reused helicopter";
  EXPECT_LT(Body(heli).velocity().magnitude(), 0.5f);

  // Left in the air and driven again before the tilt: that tilt belonged to the drive that ended.
  Airborne(heli);
  h.FixedSteps(1);
  HelicopterController& second = Fly(heli);
  // Fly has just let more than the start-up time pass, so height, speed and rotor are set again;
  // the exit that follows must count as one in the air.
  Airborne(heli);
  h.FixedSteps(2);
  heli.GetOut();
  // 1.5 s is long enough for the controller to return to the pool and short enough for its tilt to
  // be still pending.
  Wait(1.5f);
  ASSERT_FALSE(pool->IsInUse(second.gameObject()));
  HelicopterController& third = Fly(heli, false);
  // The pool may hand out the same controller object again or another one. Only in the first case
  // does a leftover call on second say anything about the new drive.
  if (&third == &second) {
    EXPECT_FALSE(second.IsInvoking("EvacuationTilt"));
  }
  Body(heli).SetVelocity(eng::Vector3::zero());
  // Together with the 1.5 s before the new drive this makes 3 s since the exit, past the 2.7 s at
  // which the old tilt would have struck.
  Wait(1.5f);
  EXPECT_FALSE(Body(heli).useGravity());
  EXPECT_LT(Body(heli).velocity().magnitude(), 0.5f);
  (void)c;
}

TEST_F(HelicopterFlight, WaterEndsTheFlightForTheRestOfTheDriveAndPushesItDown) {
  MakePlayer();
  auto& heli = Helicopter();
  HelicopterController& c = Fly(heli);
  Airborne(heli, 20);
  h.FixedSteps(2);
  ASSERT_TRUE(c.IsInitialized);
  eng::GameObject& water = h.Create("Lake");
  water.SetLayer(Layer("Water"));
  water.transform()->SetPosition({0, 21, 8});
  auto* volume = water.AddComponent<eng::BoxCollider>();
  // With the object at y 21 the box spans 11 to 21 in height, so the helicopter at about 20 is
  // inside it at once and does not have to fall in.
  volume->SetCenter({0, -5, 0});
  volume->SetSize({40, 10, 40});
  volume->SetIsTrigger(true);
  h.FixedSteps(3);
  ASSERT_TRUE(heli.WaterSensor->InWater());
  EXPECT_FALSE(c.IsInitialized);
  EXPECT_FALSE(c.engineEnabled);
  EXPECT_LT(heli.CurrentBladesRotateSpeed(), 10) << "capped and winding down";
  EXPECT_LT(c.verticalForce, 0) << "pushed down";
  // The box now spans -90 to -80, far below the helicopter. The flight must stay ended even though
  // the water is gone.
  water.transform()->SetPosition({0, -80, 8});
  h.FixedSteps(5);
  EXPECT_FALSE(c.IsInitialized) << "nothing starts it again in this drive";
}

TEST_F(HelicopterFlight, ModelDataOfAnotherKindEndsTheControllerAtOnceWithTheGetOutEvent) {
  MakePlayer();
  auto& heli = Helicopter();
  eng::GameObject* plain = h.engine().LoadTemplate("Prefabs/Vehicles/TestMotorbikeModel");
  ASSERT_NE(plain, nullptr);
  // The model data is swapped before Fly because the controller meets it during Drive. The
  // motorbike's component is a VehicleSpecific too, so the assignment is valid and the mismatch
  // shows up at run time.
  heli.VehicleSpecificPrefab = plain->GetComponent<Game::Vehicle::VehicleSpecific>();
  HelicopterController& c = Fly(heli);
  heli.GetOut();
  EXPECT_TRUE(h.log().Contains("is not HelicopterSpecific"));
  EXPECT_FALSE(pool->IsInUse(c.gameObject())) << "returned through the base end";
  EXPECT_EQ(c.VehicleSpecific.get(), nullptr);
}

// The tuning: full forward levels out near 25 m/s, full climb near 20 m/s under the rotor drag, and with
// the view turned a quarter round the nose follows and settles within 2 s.
TEST_F(HelicopterFlight, TuningLevelSpeedClimbAndTheNoseFollowingTheView) {
  MakePlayer();
  auto& heli = Helicopter({0, 0.05f, -300});
  HelicopterController& c = Fly(heli);
  Airborne(heli, 60);
  // A view far behind on the flight line: its aim point stays dead ahead, no yaw.
  Look({0, 60, -10000}, {0, 60, 0});
  input.SetAxis("Vertical", 1);
  // Fifteen seconds of fixed steps let thrust and drag balance, so the speed read next is the
  // level one and not a point on the way up.
  h.FixedSteps(750);
  eng::Vector3 v = Body(heli).velocity();
  const float level = std::sqrt(v.x * v.x + v.z * v.z);
  EXPECT_GT(level, 22);
  EXPECT_LT(level, 28);
  input.SetAxis("Vertical", 0);
  Airborne(heli, 40);
  input.SetAxis("Vertical_Heli", 1);
  // The vertical force reaches its limit of 20 after 100 steps at 0.2 each; the other 300 steps
  // let the climb speed settle under the drag.
  h.FixedSteps(400);
  EXPECT_GT(Body(heli).velocity().y, 17);
  EXPECT_LT(Body(heli).velocity().y, 21);
  EXPECT_LE(c.verticalForce, 20);
  input.SetAxis("Vertical_Heli", 0);
  Airborne(heli, 60);
  // Airborne clears the linear velocity but not the spin, so the spin is cleared here and the turn
  // starts from rest.
  Body(heli).SetAngularVelocity(eng::Vector3::zero());
  const eng::Vector3 at = heli.transform()->position();
  Look(at, at + eng::Vector3(100, 0, 0));
  Wait(2);
  const eng::Vector3 nose = heli.transform()->forward();
  // The view looks along +x, so the cosine of the heading error is the nose's x over its
  // horizontal length; pitch drops out. The clamp keeps a rounding result just above 1 from
  // turning acos into NaN.
  const float off = std::acos(std::clamp(nose.x / std::sqrt(nose.x * nose.x + nose.z * nose.z), -1.0f, 1.0f));
  EXPECT_LT(off * eng::Mathf::Rad2Deg, 5) << "pointing where the view looks";
  // A small angle alone could be caught while the nose swings through the target; the low yaw rate
  // shows that it has stopped there.
  EXPECT_LT(std::fabs(Body(heli).angularVelocity().y), 0.15f) << "and settled";
}

}  // namespace
