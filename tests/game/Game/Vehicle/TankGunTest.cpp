// The tank's gun on the shipped template: the turret's turn share, the barrel's elevation limits, one
// shell per reload along the barrel, the kick that leaves the turret on its hinge, the turret's turning
// rate, the barrel raised after the exit, the aim through the tank's own turret, and a turret without
// its body.
#include <cmath>

#include "GunVehicleScene.h"
#include "Game/UI/VehicleControlPanels.h"
#include "Game/Vehicle/TankController.h"
#include "Game/Vehicle/TankGunController.h"
#include "Game/Weapons/Projectile.h"
#include "Game/Weapons/RangeWeaponProjectile.h"
#include "eng/physics/Joints.h"
#include "eng/physics/Rigidbody.h"

using namespace vehicletest;
using Game::Vehicle::DrivableTank;
using Game::Vehicle::TankGunController;

namespace {

// Fixture for the gun tests. A test seats the player through Armed, points the view with LookAhead
// or Look, then runs fixed steps so that the gun follows the view. 50 fixed steps make one second,
// which is what the rates and waits below count on.
class TankGun : public GunVehicleScene {
 protected:
  // Needs the player made first. The gun is asked for after five steps of driving, and the
  // reference holds while the tank is driven: after GetOut the tank answers null for its gun.
  TankGunController& Armed(DrivableTank& tank) {
    tank.Drive(player);
    h.FixedSteps(5);
    TankGunController* gun = tank.CurrentGunController();
    EXPECT_NE(gun, nullptr);
    return *gun;
  }
  // The view behind the tank, looking along its barrel's line far ahead.
  void LookAhead(DrivableTank& tank) {
    // The offsets are on the world's axes, so the view lies behind the turret as long as the tank
    // faces +z.
    const eng::Vector3 at = tank.Tower->position();
    Look(at + eng::Vector3(0, 2, -8), at + eng::Vector3(0, 1.5f, 200));
  }
  static float Yaw(eng::Transform* t) { return t->eulerAngles().y; }
};

TEST_F(TankGun, TheTurnShareIsNoughtAheadAndPositiveToTheRightAndTheBarrelKeepsItsElevationLimits) {
  MakePlayer();
  auto& tank = Tank();
  TankGunController& gun = Armed(tank);
  const eng::Vector3 tower = tank.Tower->position();
  gun.MoveBarrel(tower + tank.Tower->forward() * 50);
  EXPECT_NEAR(gun.inputSteer, 0, 1e-4f);
  // 50 ahead and 50 to the right is 45 degrees, whose unit direction has a rightward part of
  // 0.7071, the square root of one half.
  gun.MoveBarrel(tower + tank.Tower->forward() * 50 + tank.Tower->right() * 50);
  EXPECT_NEAR(gun.inputSteer, std::sqrt(0.5f), 1e-3f);
  struct Case {
    float pitch, limited;
    // Pitches come in as 0 to 360 with down positive, so 330 means -30 and is held at -25, while
    // 350 means -10 and passes. The result is false at 0 and 180, and the output is then not
    // looked at.
    bool changed;
  } cases[] = {{15, 10, true}, {5, 5, true}, {330, -25, true}, {350, -10, true}, {0, 0, false}, {180, 0, false}};
  for (const Case& c : cases) {
    float out = 0;
    EXPECT_EQ(gun.LimitElevation(c.pitch, out), c.changed) << c.pitch;
    if (c.changed) {
      EXPECT_FLOAT_EQ(out, c.limited) << c.pitch;
    }
  }
  // A point far below: the barrel comes down to its 10 degrees and no further.
  for (int i = 0; i < 60; ++i) gun.MoveBarrel(tower + tank.Tower->forward() * 5 + eng::Vector3(0, -20, 0));
  // The target is 5 ahead and 20 below the turret, about 76 degrees down, so the limit of 10 must
  // be what stops the barrel. DeltaAngle gives the signed angle, since the Euler angle itself runs
  // from 0 to 360.
  EXPECT_NEAR(eng::Mathf::DeltaAngle(0, tank.MainGun->localEulerAngles().x), 10, 0.5f);
}

TEST_F(TankGun, HoldingFireShootsOneShellPerReloadAlongTheBarrelAndTheKickKeepsTheTurretOnItsHinge) {
  MakePlayer();
  auto& tank = Tank();
  TankGunController& gun = Armed(tank);
  LookAhead(tank);
  // Lets the turret come to rest on the aim before the hinge point is taken and the gun fires.
  h.FixedSteps(30);
  auto* cannon = gun.Launcher();
  ASSERT_NE(cannon, nullptr);
  // Taken in the tank's own space, so that the hull rolling back under the kick does not count as
  // the turret leaving its hinge.
  const eng::Vector3 hinge = tank.transform()->InverseTransformPoint(tank.Tower->position());
  Hold("Fire", true);
  h.Frame();
  const float first = cannon->LastAttackTime();
  ASSERT_GT(first, 0);
  std::vector<Game::Weapons::Projectile*> shells;
  // Inactive projectiles are passed over, so that just the shell in flight is counted.
  for (auto* p : eng::FindObjectsOfType<Game::Weapons::Projectile>())
    if (p->gameObject()->activeInHierarchy()) shells.push_back(p);
  ASSERT_EQ(shells.size(), 1u);
  eng::Rigidbody* shell = shells.front()->GetComponent<eng::Rigidbody>();
  ASSERT_NE(shell, nullptr);
  h.FixedSteps(1);
  // A dot product above 0.99 allows about 8 degrees between the flight and the barrel.
  EXPECT_GT(eng::Vector3::Dot(shell->velocity().normalized(), cannon->transform()->forward()), 0.99f) << "along the barrel";
  h.FixedSteps(10);
  EXPECT_LT((tank.transform()->InverseTransformPoint(tank.Tower->position()) - hinge).magnitude(), 0.01f)
      << "the turret stays on its hinge";
  EXPECT_LT(tank.MainRigidbody()->velocity().magnitude(), 1);
  // Fire is still held, so an unchanged attack time shows that the reload holds the gun back and
  // not the button.
  Wait(1);
  EXPECT_FLOAT_EQ(cannon->LastAttackTime(), first) << "reloading";
  // Together with the second already waited this is longer than the whole reload.
  Wait(cannon->RechargeDelay);
  EXPECT_GT(cannon->LastAttackTime(), first) << "the next shell after the reload";
  Hold("Fire", false);
}

TEST_F(TankGun, TheTurretTurnsAtAboutItsCapAndTheBarrelIsLeftRaisedAfterTheExit) {
  MakePlayer();
  auto& tank = Tank();
  Armed(tank);
  const eng::Vector3 at = tank.Tower->position();
  Look(at + eng::Vector3(-3, 2, 0), at + eng::Vector3(200, 1.5f, 0));  // a quarter to the right
  // Half a second to get the turret moving before the measure. Even at 62 degrees a second it
  // covers 62 of the 90 degrees in the whole second, so it is still turning when the measure ends.
  h.FixedSteps(25);
  const float yaw0 = Yaw(tank.Tower.get());
  h.FixedSteps(25);
  // Half a second of turning, doubled to degrees a second: 27 degrees would give 54.
  const float rate = eng::Mathf::DeltaAngle(yaw0, Yaw(tank.Tower.get())) * 2;
  EXPECT_GT(rate, 45) << "degrees a second";
  EXPECT_LT(rate, 62);
  tank.GetOut();
  // Read straight after GetOut with no step between, so the exit itself must set the barrel to its
  // upper limit of 25 degrees.
  EXPECT_NEAR(eng::Mathf::DeltaAngle(0, tank.MainGun->eulerAngles().x), -25, 0.5f);
  EXPECT_EQ(tank.CurrentGunController(), nullptr);
}

TEST_F(TankGun, TheAimFromBehindThroughTheTurretLiesBeyondTheTank) {
  MakePlayer();
  auto& tank = Tank();
  SeeVehicles();
  Armed(tank);
  eng::Transform* root = tank.transform();
  const eng::Vector3 tower = tank.Tower->position();
  // From 10 behind and 2.5 above to a point just over the turret's own position, so the line of
  // sight runs into the tank itself.
  Look(tower + eng::Vector3(0, 2.5f, -10), tower + eng::Vector3(0, 0.2f, 0));
  h.FixedSteps(2);
  const CC::CastResult& aim = aiming->LastCast();
  // The message reads the target's name just when the check fails, and it can fail only with a
  // target set, so the null case is covered.
  EXPECT_TRUE(!aim.TargetObject || !aim.TargetObject->transform()->IsChildOf(root))
      << "the barrel aims at the tank's own " << aim.TargetObject->name();
  // Measured in the tank's space, where positive z is ahead whichever way it faces.
  EXPECT_GT(root->InverseTransformPoint(aim.HitPosition).z, 6) << "the aim point lies ahead of the tank";
}

TEST_F(TankGun, ATurretWithoutItsHingeGivesNoGunAndOneError) {
  MakePlayer();
  auto& tank = Tank();
  eng::Destroy(tank.Tower->gameObject()->GetComponent<eng::HingeJoint>());
  // The frame comes before Drive so that the hinge is gone when the tank looks for its gun.
  h.Frame();
  tank.Drive(player);
  h.FixedSteps(5);
  EXPECT_EQ(tank.CurrentGunController(), nullptr);
  EXPECT_TRUE(h.log().Contains("the tank has no gun"));
  EXPECT_TRUE(tank.controller) << "the tank still drives";
}

}  // namespace
