// The smart fighter's weapon sets, its attack state and the animator's shooting and melee behaviours.
#include "Game/Enemy/NPCShootingAssistant.h"
#include "Game/Enemy/WeaponForSmartHumanoidNPC.h"
#include "FighterArena.h"
#include "eng/anim/Animator.h"

namespace fightertest {
namespace {

using Game::Weapons::MeleeWeapon;
using Game::Weapons::RangedWeapon;
using Game::Weapons::WeaponArchetype;
using RangedState = CC::RangedAttackState;

// Follows a weapon set from the moment a fighter takes it, through choosing a weapon and judging
// the line of fire, to the shot or blow itself. An attack has two halves: the controller records
// it, and a behaviour on the animator state carries it out. Some tests therefore create that
// behaviour themselves and call its enter and update steps by hand, with a made-up state time.
// Others let the frames run and watch the player's health.
class SmartFighterWeaponsTest : public FighterArena {
 protected:
  // Both counts must go to 0: a gun with an empty cartridge can still be chosen as long as it has
  // rounds in reserve.
  static void Empty(RangedWeapon& gun) {
    gun.SetAmmoInCartridgeCount(0);
    gun.AmmoOutOfCartridgeCount = 0;
  }
  // The time is the share of the state's pass already played. 0.1 stands for an early update, and
  // the tests use 0.5 for a later one in the same pass.
  eng::AnimatorStateInfo Info(float normalizedTime = 0.1f) {
    eng::AnimatorStateInfo info;
    info.normalizedTime = normalizedTime;
    return info;
  }
};

TEST_F(SmartFighterWeaponsTest, TheSetArmsItsGunFirstAndASingleWeaponWhateverItIs) {
  struct Case {
    const char* who;
    size_t weapons;
    WeaponArchetype armed;
  };
  // The gang member carries two weapons and has the gun in hand. The others hold their single
  // weapon, be it a gun or a melee one.
  const Case cases[] = {{"Gangster", 2, WeaponArchetype::Ranged},
                        {"Police", 1, WeaponArchetype::Ranged},
                        {"Civilian", 1, WeaponArchetype::Melee}};
  float x = -10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.who);
    SmartHumanoidController& f = Fighter(c.who, {x += 6, 0, 0});
    EXPECT_EQ(Weapons(f).Weapons.size(), c.weapons);
    ASSERT_NE(Weapons(f).CurrentWeapon(), nullptr);
    EXPECT_EQ(Weapons(f).CurrentArchetype(), c.armed);
    EXPECT_TRUE(Weapons(f).CurrentWeapon()->gameObject()->activeInHierarchy());
    // The weapons hang in the right hand.
    EXPECT_TRUE(Weapons(f).CurrentWeapon()->transform()->IsChildOf(Npc(f).SpecificNpcLinks->RightHand->transform()));
  }
  EXPECT_EQ(h.log().ErrorCount(), 0);
}

TEST_F(SmartFighterWeaponsTest, AnEmptyGunIsNeverChosenAndTheFighterFallsBackOnItsBat) {
  SmartHumanoidController& f = Fighter("Gangster", {0, 0, 0});
  RangedWeapon* gun = Armed<RangedWeapon>(f);
  ASSERT_NE(gun, nullptr);
  Empty(*gun);
  h.Frame();  // the attack update sees no ammunition left at all
  EXPECT_NE(Armed<MeleeWeapon>(f), nullptr);
  // The reach follows the weapon in hand, so the fighter now has to close in.
  EXPECT_FLOAT_EQ(f.AttackDistance(), f.MeleeAttackDistance);
  // A refused switch must also leave the bat in hand, which the next line checks.
  EXPECT_FALSE(Weapons(f).ActivateWeaponByType(WeaponArchetype::Ranged));
  EXPECT_NE(Armed<MeleeWeapon>(f), nullptr);
  // Five rounds in reserve are enough to choose the gun again, although its cartridge is still
  // empty.
  gun->AmmoOutOfCartridgeCount = 5;
  EXPECT_TRUE(Weapons(f).ActivateWeaponByType(WeaponArchetype::Ranged));
}

TEST_F(SmartFighterWeaponsTest, ASetTakenAgainStartsWithItsFirstReserve) {
  SmartHumanoidController& f = Fighter("Police", {0, 0, 0});
  RangedWeapon* gun = Armed<RangedWeapon>(f);
  ASSERT_NE(gun, nullptr);
  // Read before the count is lowered to 2, as this is the value the set must come back with.
  const int reserve = gun->AmmoOutOfCartridgeCount;
  ASSERT_GT(reserve, 0);
  gun->AmmoOutOfCartridgeCount = 2;
  BaseNPC& npc = Npc(f);
  // Leaving the smart controller gives the set back: the fighter's list is emptied and the gun is
  // switched off.
  npc.ChangeController(Type::Simple);
  EXPECT_TRUE(Weapons(f).Weapons.empty());
  EXPECT_FALSE(gun->gameObject()->activeInHierarchy());
  BaseControllerNPC* again = nullptr;
  npc.ChangeController(Type::Smart, again);
  ASSERT_EQ(again, &f);
  // With a different gun the full reserve would prove nothing, so the identity is checked first.
  ASSERT_EQ(Armed<RangedWeapon>(f), gun);  // the same pooled set
  EXPECT_EQ(gun->AmmoOutOfCartridgeCount, reserve);
}

TEST_F(SmartFighterWeaponsTest, AFriendInTheLineOfFireStopsTheShotAndStartsASidestep) {
  SmartHumanoidController& f = Fighter("Gangster", {0, 0, 0});
  h.Frames(10);
  SmartHumanoidController& mate = Fighter("Gangster", {0, 0, 3});
  (void)mate;
  h.Frames(2);
  const auto& state = Weapons(f).UpdateAttackState(true);
  // The friend 3 m ahead blocks the shot but not the aim. These values are checked before the next
  // call because the result is held by reference and may be overwritten.
  EXPECT_EQ(state.RangedAttackState_, RangedState::ShootInFriendly);
  EXPECT_FALSE(state.CanAttack);
  EXPECT_TRUE(state.Aim);
  // Without the attack flag the gun is only held.
  const auto& held = Weapons(f).UpdateAttackState(false);
  EXPECT_EQ(held.RangedAttackState_, RangedState::None);
  EXPECT_EQ(held.RangedWeaponType, Game::Weapons::RangedWeaponType::Pistol);
}

TEST_F(SmartFighterWeaponsTest, TheShootingStateFiresTheRecordedShotButNotWhilePaused) {
  SmartHumanoidController& f = Fighter("Police", {0, 0, 0});
  RangedWeapon* gun = Armed<RangedWeapon>(f);
  ASSERT_NE(gun, nullptr);
  Place(*player, {0, 0, 6});
  h.Frames(40);  // past the pistol's cooldown
  // Records the player as the target of the attack. The round leaves the gun later, in the
  // behaviour's OnStateUpdate.
  Weapons(f).Attack(player);
  eng::Animator& animator = *Npc(f).NPCAnimator;
  Game::Enemy::NPCShootingAssistant shooting;
  shooting.OnStateEnter(animator, Info(), 1);
  // The animation is scaled to the gun: a delay of 0.5 s between shots, for example, gives a speed
  // of 2.
  EXPECT_FLOAT_EQ(animator.GetFloat("ShootSpeed"), 1.0f / gun->AttackDelay);
  const int loaded = gun->AmmoInCartridgeCount();
  // A time scale of 0 is the pause. It is global, so it has to go back to 1 before the shot is
  // expected.
  eng::Time::SetTimeScale(0);
  h.Frame();
  shooting.OnStateUpdate(animator, Info(), 1);
  EXPECT_EQ(gun->AmmoInCartridgeCount(), loaded);
  eng::Time::SetTimeScale(1);
  h.Frame();
  shooting.OnStateUpdate(animator, Info(), 1);
  EXPECT_EQ(gun->AmmoInCartridgeCount(), loaded - 1);
  EXPECT_LT(player->Health.Current, player->Health.Max);
  shooting.OnStateUpdate(animator, Info(0.5f), 1);  // once per pass
  EXPECT_EQ(gun->AmmoInCartridgeCount(), loaded - 1);
}

TEST_F(SmartFighterWeaponsTest, EachMeleeStateEntryStartsOneHitWithTheValueHeldAtEntry) {
  SmartHumanoidController& f = Fighter("Gangster", {0, 0, 0});
  ASSERT_TRUE(Weapons(f).ActivateWeaponByType(WeaponArchetype::Melee));
  MeleeWeapon* bat = Armed<MeleeWeapon>(f);
  ASSERT_NE(bat, nullptr);
  h.Frames(5);
  eng::Animator& animator = *Npc(f).NPCAnimator;
  Game::Enemy::NPCMeleeHitAssistant melee;
  animator.SetInteger("Melee", 30);  // one of the bat's swings
  melee.OnStateEnter(animator, Info(), 0);
  animator.SetInteger("Melee", 99);  // no swing of the bat: a hit with this would start nothing
  const float before = bat->LastAttackTime();
  melee.OnStateUpdate(animator, Info(), 0);
  const float hit = bat->LastAttackTime();
  EXPECT_GT(hit, before);
  // The clock must move on here. A second blow in the same frame would carry the same time and go
  // unnoticed.
  h.Frame();
  melee.OnStateUpdate(animator, Info(0.5f), 0);
  EXPECT_EQ(bat->LastAttackTime(), hit);
  animator.SetInteger("Melee", 31);
  // Entering the state again allows the next blow, so the time of the last attack moves on.
  melee.OnStateEnter(animator, Info(), 0);
  melee.OnStateUpdate(animator, Info(), 0);
  EXPECT_GT(bat->LastAttackTime(), hit);
}

TEST_F(SmartFighterWeaponsTest, AGangMemberShootsThePlayerThroughItsAnimatorAndABrawlerPunches) {
  SmartHumanoidController& f = Fighter("Gangster", {0, 0, 0});
  Place(*player, {0, 0, 9});
  f.AddPersonalTarget(player);
  const float shot = RunUntil([&] { return player->Health.Current < player->Health.Max; }, 8);
  EXPECT_LT(player->Health.Current, player->Health.Max);
  EXPECT_LT(shot, 6.0f);

  // Full health again, so that the second wait ends with a new wound and not with the old one.
  player->Health.Current = player->Health.Max;
  SmartHumanoidController& brawler = Fighter("Civilian", {20, 0, 0});
  Place(*player, {20, 0, 5});
  // Takes the gunman out of the fight, so that the wound awaited below comes from the brawler.
  Npc(f).ChangeController(Type::Simple);
  brawler.AddPersonalTarget(player);
  RunUntil([&] { return player->Health.Current < player->Health.Max; }, 10);
  EXPECT_LT(player->Health.Current, player->Health.Max);
  EXPECT_EQ(h.log().ErrorCount(), 0);
}

TEST_F(SmartFighterWeaponsTest, ASetWithoutWeaponsIsReportedAndTheFighterAttacksNothing) {
  eng::GameObject* templ = h.engine().LoadTemplate("Prefabs/Characters/Gangster");
  BaseNPC& npc = *pool->GetFromPool(templ, {0, 0, 0}, eng::Quaternion::identity())->GetComponent<BaseNPC>();
  // Done before the change of controller, which is when the fighter takes up its set. The
  // character is therefore fetched from the pool by hand.
  npc.SpecificNpcLinks->UsingWeapons.Reset();
  BaseControllerNPC* controller = nullptr;
  npc.ChangeController(Type::Smart, controller);
  auto& f = *dynamic_cast<SmartHumanoidController*>(controller);
  EXPECT_EQ(h.log().ErrorCount(), 1);
  Place(*player, {0, 0, 2});
  f.AddPersonalTarget(player);
  // The player stands 2 m away for 100 frames, or 2 s, and the attack must be refused in each of
  // them.
  for (int i = 0; i < 100; ++i) {
    h.Frame();
    ASSERT_FALSE(f.CurrentAttack().CanAttack);
  }
  // With nothing in hand the fighter counts as a melee one, so its attack distance still has a
  // value.
  EXPECT_EQ(Weapons(f).CurrentArchetype(), WeaponArchetype::Melee);
  EXPECT_FLOAT_EQ(f.AttackDistance(), f.MeleeAttackDistance);
  EXPECT_EQ(player->Health.Current, player->Health.Max);
  // Still the one error from the start: the missing set is not reported again in each frame.
  EXPECT_EQ(h.log().ErrorCount(), 1);
  npc.SpecificNpcLinks->UsingWeapons = nullptr;
}

TEST_F(SmartFighterWeaponsTest, BackOnItsFeetAnEmptyCartridgeIsRefilled) {
  SmartHumanoidController& f = Fighter("Police", {0, 0, 0});
  RangedWeapon* gun = Armed<RangedWeapon>(f);
  ASSERT_NE(gun, nullptr);
  gun->SetAmmoInCartridgeCount(0);
  f.gameObject()->SetActive(false);
  // Switching the fighter off and on again is what triggers the refill, up to the full capacity of
  // the cartridge.
  f.gameObject()->SetActive(true);
  EXPECT_EQ(gun->AmmoInCartridgeCount(), gun->AmmoCartridgeCapacity);
}

}  // namespace
}  // namespace fightertest
