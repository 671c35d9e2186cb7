// The helicopter's guns on the shipped template: both fire in one step but only in flight, the rockets
// take the launch points in turn across drives and stay in range on a helicopter with fewer points, the
// shot never leaves backwards and keeps within each gun's limits, the aim from behind through the
// helicopter itself, the reload bar, and no launch points.
#include "GunVehicleScene.h"
#include "Game/UI/VehicleControlPanels.h"
#include "Game/Vehicle/HelicopterController.h"
#include "Game/Vehicle/HelicopterGunController.h"
#include "Game/Weapons/RangeWeaponProjectile.h"
#include "eng/ui/Graphics.h"

using namespace vehicletest;
using Game::Vehicle::DrivableHelicopter;
using Game::Vehicle::HelicopterController;
using Game::Vehicle::HelicopterGunController;

namespace {

// The helicopter is placed in the air by Up instead of being flown there, so each test begins from
// the same height, blade speed and view.
class HelicopterGuns : public GunVehicleScene {
 protected:
  HelicopterGuns() {
    eng::GameObject& holder = h.Create("HelicopterPanel");
    eng::GameObject& bar = h.Create("Reload", &holder);
    panel = holder.AddComponent<Game::UI::HelicopterControlPanel>();
    panel->Panel = &bar;
    panel->ReloadIndicator = bar.AddComponent<eng::Image>();
  }
  // Driven, started, up in the air and the view behind it looking ahead.
  HelicopterGunController& Armed(DrivableHelicopter& heli) {
    heli.Drive(player);
    Wait(HelicopterController::EnterInAnimationLength + 0.1f);
    Up(heli);
    HelicopterGunController* guns = heli.CurrentGunController();
    EXPECT_NE(guns, nullptr);
    return *guns;
  }
  void Up(DrivableHelicopter& heli) {
    eng::Rigidbody* body = heli.MainRigidbody();
    body->SetPosition({0, 40, 8});
    // Speed left over from the ground or an earlier drive would carry the helicopter away from the
    // spot the camera is aimed past.
    body->SetVelocity(eng::Vector3::zero());
    heli.SetCurrentBladesRotateSpeed(20);
    // The camera sits 12 m behind and 4 m above, looking along +z, which is the nose direction at
    // yaw 0.
    Look({0, 44, -4}, {0, 40, 100});
    // Lets the grounded state catch up with the jump in position, since the guns fire only in
    // flight.
    h.FixedSteps(2);
  }
  Game::UI::HelicopterControlPanel* panel = nullptr;
};

TEST_F(HelicopterGuns, BothGunsFireInOneStepButOnlyInFlight) {
  MakePlayer();
  auto& heli = Helicopter();
  heli.Drive(player);
  Wait(HelicopterController::EnterInAnimationLength + 0.1f);
  HelicopterGunController* guns = heli.CurrentGunController();
  ASSERT_NE(guns, nullptr);
  ASSERT_NE(guns->Minigun(), nullptr);
  ASSERT_NE(guns->Launcher(), nullptr);
  EXPECT_TRUE(panel->Panel->activeSelf()) << "the controls switched to the helicopter's";
  Hold("Fire", true);
  Hold("Fire2", true);
  h.FixedSteps(3);
  ASSERT_TRUE(heli.IsGrounded());
  // A negative time stands for "has not fired yet", so a first shot shows as a change to a
  // positive one.
  EXPECT_LT(guns->Minigun()->LastAttackTime(), 0) << "nothing fires on the ground";
  Up(heli);
  Hold("Fire", true);
  Hold("Fire2", true);
  h.FixedSteps(1);
  EXPECT_GT(guns->Minigun()->LastAttackTime(), 0);
  // Time advances once per fixed step, so equal stamps mean that neither gun waited for the other.
  EXPECT_FLOAT_EQ(guns->Minigun()->LastAttackTime(), guns->Launcher()->LastAttackTime()) << "the same step";
  Hold("Fire", false);
  Hold("Fire2", false);
}

TEST_F(HelicopterGuns, RocketsTakeThePointsInTurnAcrossDrivesAndStayInRangeOnFewerPoints) {
  MakePlayer();
  auto& heli = Helicopter();
  ASSERT_EQ(heli.RocketsPoints.size(), 4u);
  // Kept from before the list is cut, so that the muzzle can be compared with the original points
  // at the end.
  const auto all = heli.RocketsPoints;
  heli.RocketsPoints.resize(3);
  HelicopterGunController& guns = Armed(heli);
  std::vector<int> order{guns.CurrentLauncherPointIndex()};
  // Holds the button until the attack time changes, for at most 40 steps (0.8 s), then releases it
  // for a step. The index stored afterwards is the point the next rocket will take; the rocket
  // just fired left from the entry before it.
  auto rocket = [&] {
    Hold("Fire2", true);
    const float before = guns.Launcher()->LastAttackTime();
    for (int i = 0; i < 40 && guns.Launcher()->LastAttackTime() == before; ++i) h.FixedSteps(1);
    Hold("Fire2", false);
    h.FixedSteps(1);
    order.push_back(guns.CurrentLauncherPointIndex());
  };
  rocket();
  rocket();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
  heli.GetOut();
  Wait(1.5f);
  HelicopterGunController& again = Armed(heli);
  // The same controller object returns from the pool with its index intact, which is why the
  // sequence goes on across drives instead of restarting at 0.
  ASSERT_EQ(&again, &guns) << "the pool's gun controller comes back";
  rocket();
  EXPECT_EQ(order.back(), 0) << "from point 2, the sequence goes on";
  rocket();
  ASSERT_EQ(order.back(), 1);
  heli.GetOut();
  Wait(1.5f);
  // The saved index is now 1 and the list has two points, so it is still valid. The next rocket
  // leaves from point 1, the index wraps to 0, and the last one leaves from point 0.
  heli.RocketsPoints = {all[0], all[1]};
  // Index 1 of three becomes 1 of two; one more and it wraps within the two.
  HelicopterGunController& third = Armed(heli);
  rocket();
  rocket();
  EXPECT_LT(third.CurrentLauncherPointIndex(), 2);
  // The second entry from the end is the index that was current when the last rocket left, so the
  // launcher's muzzle must be that point.
  EXPECT_EQ(third.Launcher()->Muzzle.get(), all[order[order.size() - 2]].get());
}

TEST_F(HelicopterGuns, AShotNeverLeavesBackwardsAndKeepsWithinTheGunsLimits) {
  const float d = eng::Mathf::Deg2Rad;
  // The limits are in degrees, xMax sideways and yMax up or down. (1, 0, -1) is mirrored to (1, 0,
  // 1), exactly 45 degrees. (1, 0, 0.2) is about 79 degrees to the side and is cut to 10. (0, -1,
  // 0.05) points about 87 degrees down and is cut to 70. The last row is 27 degrees up, within
  // yMax, and the sideways limit of 10 must not touch it.
  struct Case {
    eng::Vector3 in;
    float xMax, yMax;
    eng::Vector3 out;
  } cases[] = {
      {{0, 0, 1}, 45, 70, {0, 0, 1}},
      {{0, 0, -1}, 45, 70, {0, 0, 1}},  // behind: mirrored ahead
      {{1, 0, -1}, 45, 70, {std::sin(45 * d), 0, std::cos(45 * d)}},
      {{1, 0, 0.2f}, 10, 70, {std::sin(10 * d), 0, std::cos(10 * d)}},
      {{0, -1, 0.05f}, 45, 70, {0, -std::sin(70 * d), std::cos(70 * d)}},
      {{0, 0.5f, 1}, 10, 70, eng::Vector3(0, 0.5f, 1).normalized()},
  };
  for (const Case& c : cases) {
    const eng::Vector3 out = HelicopterGunController::LimitShotDirection(c.in, c.xMax, c.yMax);
    // The expected vectors all have length 1, so this also checks that the result is normalized.
    EXPECT_NEAR((out - c.out).magnitude(), 0, 1e-4f) << c.in.x << "," << c.in.y << "," << c.in.z;
  }
  // In play: a view that looks back past the helicopter still shoots ahead of it.
  MakePlayer();
  auto& heli = Helicopter();
  HelicopterGunController& guns = Armed(heli);
  // The camera stands 22 m in front of the helicopter and looks back over it, so the unlimited aim
  // would point at the tail.
  Look({0, 42, 30}, {0, 40, -200});
  Hold("Fire", true);
  h.FixedSteps(2);
  Hold("Fire", false);
  // For unit vectors, a dot product above 0.5 means within 60 degrees of the nose.
  EXPECT_GT(eng::Vector3::Dot(guns.Minigun()->LastHitDirectionVector, heli.transform()->forward()), 0.5f);
}

TEST_F(HelicopterGuns, TheAimFromBehindThroughTheHelicopterLiesBeyondItAndNoRocketHitsItOrItsDriver) {
  MakePlayer();
  auto& heli = Helicopter();
  // The fixture's default mask leaves the vehicle layers out, and the view ray would then pass
  // through the helicopter without the test proving anything.
  SeeVehicles();
  HelicopterGunController& guns = Armed(heli);
  eng::Transform* root = heli.transform();
  const float heliHealth = heli.GetVehicleStatus()->Health.Current;
  const float heroHealth = player->Health.Current;
  // From above and behind onto the cabin's roof: the crosshair sees the helicopter first, and a rocket
  // aimed at that roof from a side pylon would fly into the cabin.
  Look(root->TransformPoint({0, 6, -12}), root->TransformPoint({0, 2.1f, 1.5f}));
  auto* launcher = guns.Launcher();
  eng::Vector3 d;
  // A control cast that shows the view really is blocked by the helicopter. Without it, the checks
  // after the shot could pass merely because the camera missed the cabin.
  aiming->ShootFromCamera(launcher->WeaponOwner(), eng::Vector3::zero(), d, launcher->AttackDistance, launcher, false);
  ASSERT_NE(aiming->LastCast().TargetObject, nullptr);
  ASSERT_TRUE(aiming->LastCast().TargetObject->transform()->IsChildOf(root))
      << "without the vehicle named, the aim meets the helicopter itself";
  Hold("Fire2", true);
  const float before = guns.Launcher()->LastAttackTime();
  for (int i = 0; i < 40 && guns.Launcher()->LastAttackTime() == before; ++i) h.FixedSteps(1);
  Hold("Fire2", false);
  ASSERT_NE(guns.Launcher()->LastAttackTime(), before);
  const CC::CastResult& aim = aiming->LastCast();
  // Open sky is a valid result too, so a missing target passes; only a hit on the helicopter or
  // something attached to it fails.
  EXPECT_TRUE(!aim.TargetObject || !aim.TargetObject->transform()->IsChildOf(root))
      << "the rocket's line meets " << aim.TargetObject->name();
  EXPECT_GT(root->InverseTransformPoint(aim.HitPosition).z, 10) << "the aim point lies beyond the helicopter";
  // Gives the rocket time to fly and burst before the health values are compared.
  Wait(1.5f);
  EXPECT_FLOAT_EQ(heli.GetVehicleStatus()->Health.Current, heliHealth);
  EXPECT_FLOAT_EQ(player->Health.Current, heroHealth) << "the seated hero is not hurt by his own rocket";
}

TEST_F(HelicopterGuns, TheReloadBarReadsNoughtAtTheStartAndFillsPastOneAfter) {
  MakePlayer();
  auto& heli = Helicopter();
  HelicopterGunController& guns = Armed(heli);
  auto* launcher = guns.Launcher();
  Hold("Fire2", true);
  // Keeps firing until the launcher is empty and recharging; the cap of 200 steps, 4 s, ends the
  // loop if that never happens.
  for (int i = 0; i < 200 && !launcher->IsRecharging; ++i) h.FixedSteps(1);
  Hold("Fire2", false);
  ASSERT_TRUE(launcher->IsRecharging) << "four rockets, then the reload";
  h.FixedSteps(1);
  // The fill is the elapsed share of RechargeDelay, so the tolerance allows for the two steps that
  // may have passed since the reload began.
  EXPECT_NEAR(guns.LastReloadFill(), 0, 2 * dt() / launcher->RechargeDelay);
  Wait(launcher->RechargeDelay + 0.2f);
  EXPECT_FALSE(launcher->IsRecharging);
  // The controller's own value isn't clamped and runs past one when the delay is over; only the
  // image stops at one.
  EXPECT_GT(guns.LastReloadFill(), 1);
  EXPECT_FLOAT_EQ(panel->ReloadIndicator->fillAmount, 1) << "the image clamps it";
}

TEST_F(HelicopterGuns, WithoutLaunchPointsTheLauncherIsNotArmedAndTheMinigunStillFires) {
  MakePlayer();
  auto& heli = Helicopter();
  heli.RocketsPoints.clear();
  HelicopterGunController& guns = Armed(heli);
  EXPECT_TRUE(h.log().Contains("no rocket points"));
  EXPECT_EQ(guns.Launcher(), nullptr);
  Hold("Fire", true);
  // Held along with the minigun's button to show that a rocket request with no launcher is ignored
  // and doesn't stop the other gun in the same step.
  Hold("Fire2", true);
  h.FixedSteps(2);
  Hold("Fire", false);
  Hold("Fire2", false);
  EXPECT_GT(guns.Minigun()->LastAttackTime(), 0);
}

}  // namespace
