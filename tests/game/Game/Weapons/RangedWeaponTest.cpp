// Guns: cartridge and reserve, the fire state and reloads on game time, stamina-fed guns, shots with pellets
// and scatter through the aiming manager, hits only on enemies, alarms, and the help offer when dry.
#include "WeaponScene.h"

using namespace weapontest;

namespace {

// The scene supplies the player, the controller, the pool and the managers, and each test adds its
// own gun. Asking a gun for its attack state is not a pure read: the query itself can start a
// reload or raise a help offer, so how often a test asks matters. Time passes only through frames,
// which is why tests run one between shots to get past the cooldown.
class RangedWeaponTest : public WeaponScene {};

TEST_F(RangedWeaponTest, AReloadTakesWhatTheReserveHasAndTheTextShowsCartridgeAndReserve) {
  struct Case {
    int capacity, loaded, reserve, wantLoaded, wantReserve;
  };
  // A reload moves the smaller of the free room and the reserve. With 30/10/5 there is room for 20
  // but only 5 to take, giving 15 and 0; with 30/10/50 all 20 move, leaving 30. A full cartridge
  // takes nothing. A reserve of -3 must count as empty, as a plain minimum would take 3 rounds out
  // of the cartridge.
  for (Case c : {Case{30, 10, 5, 15, 0}, Case{30, 10, 50, 30, 30}, Case{6, 6, 9, 6, 9}, Case{6, 2, -3, 2, -3}}) {
    SCOPED_TRACE(std::to_string(c.capacity) + "/" + std::to_string(c.loaded) + "/" + std::to_string(c.reserve));
    RangedWeapon* gun = Gun(c.capacity, c.reserve);
    gun->SetAmmoInCartridgeCount(c.loaded);
    // Called directly, this does the transfer at once without waiting for the reload delay.
    gun->RechargeFinish();
    EXPECT_EQ(gun->AmmoInCartridgeCount(), c.wantLoaded);
    EXPECT_EQ(gun->AmmoOutOfCartridgeCount, c.wantReserve);
  }
  RangedWeapon* gun = Gun(12, 120);
  gun->SetAmmoInCartridgeCount(5);
  EXPECT_EQ(gun->AmmoCountText(), "5 / 120");
  gun->IsFiniteAmmo = false;
  // More than the capacity of 12: the text shows the count as it was set, without a limit and
  // without the reserve.
  gun->SetAmmoInCartridgeCount(30);
  EXPECT_EQ(gun->AmmoCountText(), "30");
  gun->SetAmmoInCartridgeCount(0);
  gun->RechargeFinish();  // without finite ammunition a reload fills the cartridge for free
  EXPECT_EQ(gun->AmmoInCartridgeCount(), 12);
  EXPECT_EQ(gun->AmmoOutOfCartridgeCount, 120);
}

TEST_F(RangedWeaponTest, AnEmptyCartridgeReloadsOverTheDelayAndADryGunAsksForAmmoOnEveryQuery) {
  RangedWeapon* gun = Gun(10, 0);
  gun->RechargeDelay = 0.5f;
  Hold(gun);
  gun->SetAmmoInCartridgeCount(0);
  gun->AmmoOutOfCartridgeCount = 4;
  // This query starts the reload. The one after it finds the reload running and gives the same
  // answer.
  EXPECT_EQ(gun->GetRangedAttackState(), RAS::Recharge);
  EXPECT_TRUE(gun->IsRecharging);
  EXPECT_EQ(gun->GetRangedAttackState(), RAS::Recharge);
  // 10 frames are 0.2 s, short of the 0.5 s delay; with the 30 that follow, 0.8 s have passed.
  h.Frames(10, 0.02f);
  EXPECT_EQ(gun->AmmoInCartridgeCount(), 0) << "not before the delay";
  h.Frames(30, 0.02f);
  EXPECT_FALSE(gun->IsRecharging);
  // The reserve held 4 for a cartridge of 10, so the reload ends partly filled and the gun can
  // shoot again.
  EXPECT_EQ(gun->AmmoInCartridgeCount(), 4);
  EXPECT_EQ(gun->GetRangedAttackState(), RAS::Shoot);

  gun->SetAmmoInCartridgeCount(0);  // and nothing left in reserve
  for (int i = 1; i <= 3; ++i) {
    h.Frame();
    EXPECT_EQ(gun->GetRangedAttackState(), RAS::Idle);
    EXPECT_FALSE(gun->IsRecharging);
    // One more offer per query: the gun does not limit itself, so whoever asks each frame raises
    // an offer each frame.
    EXPECT_EQ(help->OffersShown(), i) << "the offer manager keeps its own cooldown";
  }
  gun->IsFiniteAmmo = false;  // a gun that cannot run dry reloads instead
  h.Frame();
  EXPECT_EQ(gun->GetRangedAttackState(), RAS::Recharge);
  EXPECT_EQ(help->OffersShown(), 3);
}

TEST_F(RangedWeaponTest, ADryGunOfSomeoneElseOffersNothing) {
  RangedWeapon* gun = Gun(10, 0);
  Hold(gun);
  // The gun still belongs to the player and is just as dry, so being the weapon in hand is what
  // decides about the offer.
  controller->ActivateFists();  // no longer the player's current weapon
  gun->SetAmmoInCartridgeCount(0);
  EXPECT_EQ(gun->GetRangedAttackState(), RAS::Idle);
  EXPECT_EQ(help->OffersShown(), 0);
}

TEST_F(RangedWeaponTest, AStaminaFedGunHasTheShotsTheStaminaPaysFor) {
  RangedWeapon* gun = Gun(10, 0);
  gun->EnergyCost = 20;
  Hold(gun);
  player->stats.stamina.Setup(50, 100);
  // 50 stamina at 20 a shot pays for 2.5 shots, rounded down to 2. The count comes from the
  // stamina, not from a stored cartridge.
  EXPECT_EQ(gun->AmmoInCartridgeCount(), 2);
  ammoText->SetText("untouched");
  ASSERT_TRUE(gun->PrepareAttack());
  EXPECT_FLOAT_EQ(player->stats.stamina.Current, 30);
  EXPECT_EQ(gun->AmmoInCartridgeCount(), 1);
  EXPECT_FALSE(ammoText->enabled()) << "no ammunition text for a stamina-fed gun";
  // 10 is less than the 20 one shot costs, so the gun counts as dry although some stamina is left.
  player->stats.stamina.Setup(10, 100);
  h.Frame();  // past the shot's cooldown
  EXPECT_EQ(gun->GetRangedAttackState(), RAS::Idle);  // dry: no reload, a stamina offer
  EXPECT_FALSE(gun->IsRecharging);
  EXPECT_EQ(help->OffersShown(), 1);
}

TEST_F(RangedWeaponTest, AShotgunShotCastsEveryPelletAndSpendsOneShot) {
  RangedWeapon* gun = Gun(6, 0);
  gun->RangedWeaponType_ = W::RangedWeaponType::Shotgun;
  gun->ShotgunBulletsCount = 8;
  gun->Damage = 10;
  Hold(gun);
  gun->SetAmmoInCartridgeCount(6);
  CC::HitEntity& target = Target({50.25f, 1.3f, 60});
  auto& coward = MakeBystander("Coward", {53, 0, 52}, Faction::Civilian, ActionType::Coward);
  int pellets = 0, attacks = 0;
  // This event comes once per pellet, while PerformAttackEvent below comes once per shot; counting
  // both keeps them apart.
  gun->AfterAttackEvent = [&](W::Weapon*) { ++pellets; };
  controller->Attack();
  gun->PerformAttackEvent = [&](W::Weapon* w) {
    ++attacks;
    // Assigning the handler replaces the one that was there, so the call is passed on and the
    // controller still does its part of the attack.
    controller->PerformAttackEvent(w);
  };
  controller->AttackWithWeapon();
  EXPECT_EQ(pellets, 8);
  EXPECT_EQ(attacks, 1);
  EXPECT_EQ(gun->AmmoInCartridgeCount(), 5);
  // Eight pellets of 10 take 80 from 1000.
  EXPECT_FLOAT_EQ(target.Health.Current, 920);  // no scatter: every pellet on the post
  EXPECT_EQ(target.LastHitOwner.get(), player);
  EXPECT_EQ(target.LastDamageType, DamageType::Bullet);
  // The list holds the player once: eight pellets raise one alarm, not eight.
  EXPECT_EQ(Root(coward).heard, std::vector<CC::HitEntity*>{player});

  gun->ShotgunBulletsCount = 0;  // no pellet at all, the shot still spent
  pellets = 0;
  h.Frame();
  controller->AttackWithWeapon();
  EXPECT_EQ(pellets, 0);
  EXPECT_EQ(attacks, 2);
  EXPECT_EQ(gun->AmmoInCartridgeCount(), 4);
}

TEST_F(RangedWeaponTest, ANonEnemyHitDealsNoDamageButIsTracedAndAlarms) {
  RangedWeapon* gun = Gun(6, 0);
  Hold(gun);
  // A friend off the characters' layer: the friendly-fire probe does not see it, the shot does.
  CC::HitEntity& ally = Target({50.25f, 1.3f, 60}, Faction::Player, "SimpleStaticObject");
  auto& coward = MakeBystander("Coward", {53, 0, 52}, Faction::Civilian, ActionType::Coward);
  controller->Attack();
  controller->AttackWithWeapon();
  EXPECT_FLOAT_EQ(ally.Health.Current, 1000);
  EXPECT_EQ(aiming->LastCast().TargetType_, CC::TargetType::Default);
  // The target's centre is at 60 and its near face half a metre before it, so the shot is traced
  // to the surface.
  EXPECT_NEAR(gun->LastHitPosition.z, 59.5f, 0.01f);
  EXPECT_EQ(Root(coward).heard, std::vector<CC::HitEntity*>{player});

  // Nearer than the first ally and on the characters' layer, so the probe meets it and the gun
  // answers before a shot is fired.
  CC::HitEntity& friendInLine = Target({50.25f, 1.3f, 55}, Faction::Player);
  (void)friendInLine;
  EXPECT_EQ(gun->GetRangedAttackState(), RAS::ShootInFriendly);
}

TEST_F(RangedWeaponTest, NoScatterShootsExactlyAlongTheAimAndScatterStaysInItsCone) {
  RangedWeapon* gun = Gun(100, 0);
  Hold(gun);
  gun->SetAmmoInCartridgeCount(100);
  EXPECT_EQ(gun->GetScatterVector(), eng::Vector3::zero());
  const eng::Vector3 aim = eng::Vector3(1, 0.2f, 3).normalized();
  gun->Attack(player, aim);
  EXPECT_EQ(gun->LastHitDirectionVector, aim);

  gun->ScatterAngle = 10;
  gun->Init();  // a fresh set-up takes the new angle
  auto* fresh = Gun(100, 0);
  fresh->ScatterAngle = 10;
  fresh->Init();
  // A scatter vector is a sideways offset for an aim of length 1, so an angle of 10 degrees allows
  // a radius of tan(10°), about 0.176.
  const float maxRadius = std::tan(10 * eng::Mathf::Deg2Rad);
  // The draws are random, so only the upper limit can be checked; the small margin is for
  // rounding.
  for (int i = 0; i < 200; ++i) EXPECT_LE(fresh->GetScatterVector().magnitude(), maxRadius + 1e-5f);
}

TEST_F(RangedWeaponTest, WithoutAnAimingManagerTheShotIsSpentAndWarnedOncePerGun) {
  RangedWeapon* gun = Gun(10, 0);
  Hold(gun);
  gun->SetAmmoInCartridgeCount(5);
  aiming->gameObject()->SetActive(false);
  // From here on the fixture's aiming pointer leads to a destroyed object and must not be used
  // again in this test.
  h.engine().DestroyImmediate(aiming->gameObject());
  ASSERT_EQ(CC::TargetManager::Instance(), nullptr);
  controller->Attack();
  controller->AttackWithWeapon();
  h.Frame();
  controller->AttackWithWeapon();
  // Two shots from 5 leave 3: the round is spent even though nothing could be cast.
  EXPECT_EQ(gun->AmmoInCartridgeCount(), 3);
  EXPECT_EQ(h.log().Count("no aiming manager", eng::LogLevel::Warning), 1);
}

}  // namespace
