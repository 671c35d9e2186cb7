// The tank on the shipped template: the track law with its one-step lag (turning on the spot, the top
// speed, reversing with the yaw inverted), the brakes (pulling back while rolling, idle, the exit), the
// crushed pedestrian, fresh dust on a second drive, the game-sound listener's life, the parts' bad input
// and the tuning figures (top speed within 8 s, turning on the spot).
#include <cmath>

#include "GunVehicleScene.h"
#include "Game/Enemy/BaseStatusNPC.h"
#include "Game/Enemy/DriverStatus.h"
#include "Game/Managers/SoundManager.h"
#include "Game/Vehicle/TankController.h"
#include "eng/physics/WheelCollider.h"
#include "eng/render/Renderers.h"

using namespace vehicletest;
using Game::Vehicle::DrivableTank;
using Game::Vehicle::TankController;

namespace {

// Fixture for the tank's driving. The tests set the two input axes, or the hull's speed directly,
// run fixed steps and read the torques and brakes from the wheel colliders. Since the track law
// works on the input of the step before, a change of input needs two steps before its effect is
// checked.
class TankDrive : public GunVehicleScene {
 protected:
  // The ten steps let the tank settle under its new controller with no input, so each test begins
  // from an idle drive.
  TankController& Drive(DrivableTank& tank) {
    tank.Drive(player);
    auto* c = dynamic_cast<TankController*>(tank.controller.get());
    EXPECT_NE(c, nullptr);
    h.FixedSteps(10);
    return *c;
  }
  static void ExpectTorques(const std::vector<eng::Ref<eng::WheelCollider>>& side, float torque, const char* what) {
    // The margin is 2 percent plus a small constant, so an expected torque of 0 still has 0.001 to
    // spare where a pure percentage would leave nothing.
    for (const auto& w : side) EXPECT_NEAR(w->motorTorque(), torque, std::fabs(torque) * 0.02f + 1e-3f) << what;
  }
  // Uses the speed at the moment of the call, so it belongs straight after the step whose torque
  // is checked.
  static float Curve(TankController& c) { return c.EngineTorqueCurve.Evaluate(c.speed); }
};

TEST_F(TankDrive, FullRightWithoutThrottleDrivesTheTracksApartAndYawsActingOnTheStepBefore) {
  MakePlayer();
  auto& tank = Tank();
  TankController& c = Drive(tank);
  ASSERT_EQ(tank.WheelCollidersLeft.size(), 5u);
  ASSERT_EQ(tank.WheelCollidersRight.size(), 5u);
  EXPECT_FLOAT_EQ(c.MaxSpeed, tank.MaxSpeed) << "times the driver's stat of 1";
  input.SetAxis("Horizontal", 1);
  h.FixedSteps(1);
  ExpectTorques(tank.WheelCollidersLeft, 0, "the law still has last step's input");
  // The second step is the first one to act on the steer set above.
  h.FixedSteps(1);
  ASSERT_TRUE(tank.WheelCollidersLeft[2]->isGrounded());
  ExpectTorques(tank.WheelCollidersLeft, c.EngineTorque * Curve(c), "left forward");
  ExpectTorques(tank.WheelCollidersRight, -c.EngineTorque * Curve(c), "right back");
  h.FixedSteps(10);
  EXPECT_GT(tank.MainRigidbody()->angularVelocity().y, 0.05f) << "turning right";
  EXPECT_LT(tank.MainRigidbody()->angularVelocity().y, 1.05f) << "the yaw torque stops at 1 rad/s";
  input.SetAxis("Horizontal", 0);
  input.SetAxis("Vertical", 1);
  // Two steps again: one to take in the new axes, one to drive on them.
  h.FixedSteps(2);
  ExpectTorques(tank.WheelCollidersLeft, c.EngineTorque * Curve(c), "full forward");
  ExpectTorques(tank.WheelCollidersRight, c.EngineTorque * Curve(c), "full forward");
}

TEST_F(TankDrive, AboveTheTopSpeedNoTorqueButTheYawStill) {
  MakePlayer();
  auto& tank = Tank();
  TankController& c = Drive(tank);
  input.SetAxis("Vertical", 1);
  input.SetAxis("Horizontal", 1);
  // Clears any turning left from the settling, so the yaw found at the end comes from the two
  // steps below.
  tank.MainRigidbody()->SetAngularVelocity(eng::Vector3::zero());
  Speed(tank, 16);  // 48 on the tank's scale, above 40
  h.FixedSteps(1);
  // Set again because the first step may have slowed the hull, and the law must still find it
  // above the top speed in the step that uses the new input.
  Speed(tank, 16);
  h.FixedSteps(1);
  ASSERT_GT(c.speed, c.MaxSpeed);
  ExpectTorques(tank.WheelCollidersLeft, 0, "over the top speed");
  ExpectTorques(tank.WheelCollidersRight, 0, "over the top speed");
  // The yaw does not hang on the track torques: it goes on turning the hull while both tracks give
  // nothing.
  EXPECT_GT(tank.MainRigidbody()->angularVelocity().y, 0.02f);
}

TEST_F(TankDrive, PullingBackAtAStandstillReversesWithTheYawInvertedAndWhileRollingBrakes) {
  MakePlayer();
  auto& tank = Tank();
  TankController& c = Drive(tank);
  input.SetAxis("Vertical", -1);
  input.SetAxis("Horizontal", 1);
  h.FixedSteps(2);
  ASSERT_TRUE(c.reversing);
  // Forward torque is scaled by the curve, reverse takes the plain engine torque. Full right steer
  // makes no difference between the tracks here, so the turn comes from the yaw alone.
  ExpectTorques(tank.WheelCollidersLeft, -c.EngineTorque, "reverse, both tracks alike");
  ExpectTorques(tank.WheelCollidersRight, -c.EngineTorque, "reverse, both tracks alike");
  h.FixedSteps(10);
  EXPECT_LT(tank.MainRigidbody()->angularVelocity().y, -0.02f) << "right steer turns the other way";
  // The tank's scale is three times the hull's velocity, so -11 is 33 backwards, past the reverse
  // limit of 30.
  Speed(tank, -11);  // 33 backwards
  h.FixedSteps(1);
  Speed(tank, -11);
  h.FixedSteps(1);
  ExpectTorques(tank.WheelCollidersLeft, 0, "reverse stops at 30");

  // Rolling forward, pulling back brakes and does not drive.
  input.SetAxis("Horizontal", 0);
  input.SetAxis("Vertical", 0);
  h.FixedSteps(5);
  input.SetAxis("Vertical", 1);
  // The 300 steps, six seconds, keep the loop from running for ever if the wheels do not spin up.
  // It aims for 80 rpm, while the check below is content with more than 60.
  for (int i = 0; i < 300 && c.allWheelColliders.front()->rpm() < 80; ++i) h.FixedSteps(1);
  ASSERT_GT(c.allWheelColliders.front()->rpm(), 60);
  input.SetAxis("Vertical", -1);
  h.FixedSteps(2);
  // The same pull on the axis that reversed from a standstill now brakes, because the wheels are
  // still rolling forward.
  EXPECT_FALSE(c.reversing);
  for (eng::WheelCollider* w : c.allWheelColliders) {
    EXPECT_FLOAT_EQ(w->brakeTorque(), c.BrakeTorque);
    EXPECT_FLOAT_EQ(w->motorTorque(), 0);
  }
}

TEST_F(TankDrive, AnIdleTankHoldsStillAndTheExitBrakesHard) {
  MakePlayer();
  auto& tank = Tank();
  TankController& c = Drive(tank);
  h.FixedSteps(2);
  // With no input a light brake of 50 holds the tank in place.
  for (eng::WheelCollider* w : c.allWheelColliders) EXPECT_FLOAT_EQ(w->brakeTorque(), 50);
  input.SetAxis("Horizontal", 0.5f);
  h.FixedSteps(2);
  // Half steer without throttle already lets the brakes go, as turning on the spot would otherwise
  // work against them.
  for (eng::WheelCollider* w : c.allWheelColliders) EXPECT_FLOAT_EQ(w->brakeTorque(), 0) << "turning";
  tank.GetOut();
  // Checked with no step after GetOut: the exit sets the brakes itself. The wheel list is read
  // from the controller after the exit, so it must still be filled then.
  for (eng::WheelCollider* w : c.allWheelColliders) EXPECT_FLOAT_EQ(w->brakeTorque(), 2500);
}

TEST_F(TankDrive, APedestrianRammedAtImpactSpeedTakes100ForTheDriver) {
  MakePlayer();
  auto& tank = Tank();
  Drive(tank);
  // The damage is credited to CurrentDriver, so a driver's status must be in place before the
  // collision for the owner check at the end.
  tank.CurrentDriver = player->ProceedDriverStatus(&tank, true, 0);
  ASSERT_NE(tank.CurrentDriver.get(), nullptr);
  auto& npc = MakeBystander("Pedestrian", {6, 0, 8}, CC::Faction::NoneFaction);
  const float before = npc.Health.Current;
  // The collision is built by hand and passed to OnCollisionEnter, which gives an exact impact
  // speed without having to drive into the pedestrian.
  eng::Collision hit;
  hit.gameObject = npc.gameObject();
  hit.transform = npc.transform();
  hit.contacts.push_back({});
  hit.contacts.front().point = npc.transform()->position();
  hit.contacts.front().normal = {-1, 0, 0};
  // Half a unit short of SpeedForImpact, and further down half a unit past it, so the two calls
  // stand on either side of the threshold.
  hit.relativeVelocity = {-tank.SpeedForImpact + 0.5f, 0, 0};
  tank.OnCollisionEnter(hit);
  EXPECT_FLOAT_EQ(npc.Health.Current, before) << "below the impact speed";
  hit.relativeVelocity = {-tank.SpeedForImpact - 0.5f, 0, 0};
  tank.OnCollisionEnter(hit);
  // Health cannot fall by more than there was: a pedestrian with 60 loses 60, one with 150 loses
  // 100.
  EXPECT_FLOAT_EQ(before - npc.Health.Current, std::min(before, 100.0f));
  EXPECT_EQ(npc.LastHitOwner.get(), tank.CurrentDriver.get());
}

TEST_F(TankDrive, ASecondDriveGetsFreshDustAndTheSoundListenerGoesWithTheDrive) {
  MakePlayer();
  auto& sound = Game::Managers::SoundManager::Instance();
  // Others in the scene may listen already, so the counts below are compared with this one and not
  // with zero.
  const size_t listeners = sound.GameSoundChanged.Count();
  auto& tank = Tank();
  TankController& c = Drive(tank);
  EXPECT_EQ(sound.GameSoundChanged.Count(), listeners + 1);
  // One dust system for each of the five wheels on both sides.
  ASSERT_EQ(c.wheelParticles.size(), 10u);
  std::vector<eng::ParticleSystem*> first;
  for (auto& p : c.wheelParticles) first.push_back(p.get());
  Speed(tank, 10);  // 30: dust under the grounded wheels
  h.FixedSteps(1);
  Speed(tank, 10);
  h.FixedSteps(1);
  EXPECT_TRUE(c.wheelParticles.front()->isEmitting());
  tank.GetOut();
  // The list is emptied at the exit, so that the next drive fills it anew rather than adding ten
  // more.
  EXPECT_TRUE(c.wheelParticles.empty());
  EXPECT_EQ(sound.GameSoundChanged.Count(), listeners) << "unsubscribed at the end";
  h.FixedSteps(20);
  TankController& again = Drive(tank);
  ASSERT_EQ(again.wheelParticles.size(), 10u);
  for (auto& p : again.wheelParticles) {
    EXPECT_TRUE(p->gameObject()->activeInHierarchy());
    // The dust must hang under a wheel of the tank again, not be left where the first drive ended.
    EXPECT_EQ(p->transform()->parent()->GetComponent<eng::WheelCollider>() != nullptr, true);
  }
  // Raised directly to show that the second drive listens again. The engine's volume is the sound
  // setting times the value sent: a setting of 0.8 with 0.5 gives 0.4.
  sound.GameSoundChanged(0.5f);
  EXPECT_NEAR(again.currentVolume, sound.GetSoundValue() * 0.5f, 1e-5f);
  // The scene going away takes the listener with it; a later volume change reaches nobody.
  eng::Destroy(tank.gameObject());
  h.Frame();
  EXPECT_EQ(sound.GameSoundChanged.Count(), listeners);
  // A listener left behind would be called here on a controller whose tank is gone.
  sound.GameSoundChanged(0.7f);
  (void)first;
}

TEST_F(TankDrive, MissingTrackPartsAreToldAtTheStartAndSkipped) {
  MakePlayer();
  auto& tank = Tank();
  // Both lists are cut before Drive, since the parts are checked when the controller starts. The
  // right track keeps five wheels but has just three bones.
  tank.WheelCollidersLeft.resize(2);
  tank.TrackBoneTransformsRight.resize(3);
  TankController& c = Drive(tank);
  EXPECT_TRUE(h.log().Contains("left track has fewer than three wheel colliders"));
  EXPECT_TRUE(h.log().Contains("right track has fewer track bones than wheels"));
  input.SetAxis("Vertical", 1);
  input.SetAxis("Horizontal", 1);
  // Whole frames with throttle and steer, so the work on both tracks runs over the shortened lists
  // many times.
  h.Frames(20);
  EXPECT_TRUE(c.IsInitialized) << "still driving";
}

// The tuning: from rest to the top speed within 8 s; full steer turns on the spot at 20 degrees a second
// or more.
TEST_F(TankDrive, TuningTopSpeedWithinEightSecondsAndTurningOnTheSpot) {
  MakePlayer();
  // Starts far back to leave room for the run: at 40 on the tank's scale the hull makes about 13.3
  // units a second, so ten seconds take less than the 150 units to the origin.
  auto& tank = Tank({0, 0.5f, -150});
  TankController& c = Drive(tank);
  input.SetAxis("Vertical", 1);
  float t = 0;
  // Ends at 97 percent of the top speed, as the last few percent are approached slowly. The
  // ten-second bound lets a tank that is too slow fail the check below instead of hanging the
  // test.
  while (t < 10 && c.speed < c.MaxSpeed * 0.97f) {
    h.FixedSteps(1);
    t += dt();
  }
  EXPECT_LT(t, 8) << "speed " << c.speed;
  input.SetAxis("Vertical", 0);
  tank.MainRigidbody()->SetVelocity(eng::Vector3::zero());
  // A second with no input, so the rest of the run has died away before the turn begins.
  h.FixedSteps(50);
  input.SetAxis("Horizontal", 1);
  // Two seconds to reach a steady turn, then one second is measured.
  h.FixedSteps(100);
  const float yaw0 = tank.transform()->eulerAngles().y;
  h.FixedSteps(50);
  // DeltaAngle carries the turn across 360: from 350 to 15 counts as 25.
  const float turned = eng::Mathf::DeltaAngle(yaw0, tank.transform()->eulerAngles().y);
  EXPECT_GE(turned, 20) << "degrees in a second";
  EXPECT_LT(c.speed, 6) << "on the spot; reached top in " << t << " turned " << turned;
}

}  // namespace
