// The health entity, its defence and its bounded stats.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Game/Character/CharacterController/FactionsManager.h"
#include "Game/Character/CharacterController/HitEntity.h"
#include "Game/Character/CharacterController/Human.h"
#include "Game/Character/Extras/EntityManager.h"
#include "Game/Character/Extras/HitEffects.h"
#include "Game/Character/Stats/CharacterStatDisplay.h"
#include "Game/Character/Stats/LevelManager.h"
#include "Game/GlobalComponent/Qwest/GameEventManager.h"
#include "eng/physics/Collider.h"
#include "eng/test/Harness.h"

using namespace Game::Character::CharacterController;
using Game::Character::Extras::BloodHitEffect;
using Game::Character::Extras::EntityManager;
using Game::Character::Stats::CharacterStat;
using Game::Character::Stats::CharacterStatDisplay;
using Game::Character::Stats::LevelManager;
using Game::GlobalComponent::Qwest::GameEventManager;

namespace {

// Checks how hits turn into lost health, events, kills and experience, and how the defence and the
// bounded stats behind them treat odd values. The fixture's hub carries the event manager,
// factions and levels, and Make produces entities whose listeners write to this shared list. A
// test sends hits or calls Die, then compares health, last damage and the order of the notes. The
// list is global and outlives each fixture, so SetUp empties it. Defence and CharacterStat are
// also tested alone at the end.
std::vector<std::string> g_order;

// Stands in the hub's active achievements, the route by which a kill reaches it. It counts kills
// and leaves its note among those of the entity's own events.
class KillListener : public Game::GameAchievements::Achievement {
  ENG_TYPE(KillListener, Game::GameAchievements::Achievement)

 public:
  int kills = 0;
  HitEntity* lastKiller = nullptr;
  void NpcKilledEvent(const eng::Vector3&, Faction, HitEntity*, HitEntity* killer) override {
    ++kills;
    lastKiller = killer;
    g_order.push_back("npc killed");
  }
};

// Keeps each amount it is notified of, so a test can tell an announced change from a silent one.
class Bar : public CharacterStatDisplay {
  ENG_TYPE(Bar, CharacterStatDisplay)

 public:
  std::vector<float> changes;
  void OnChanged(float amount) override { changes.push_back(amount); }
};

class HitEntityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_order.clear();
    auto& hub = h.Create("Hub");
    hubComp = hub.AddComponent<GameEventManager>();
    listener = hub.AddComponent<KillListener>();
    hubComp->activeAchievements.push_back(listener);
    factions = hub.AddComponent<FactionsManager>();
    levels = hub.AddComponent<LevelManager>();
    blood = h.Create("Blood").AddComponent<BloodHitEffect>();
  }
  HitEntity& Make(const std::string& name, Faction f = Faction::Civilian) {
    auto* e = h.Create(name).AddComponent<HitEntity>();
    e->Faction_ = f;
    // Listeners go on after Initialization, since that call drops the ones on DiedEvent.
    e->Initialization(true);
    e->OnHitEvent.Add([](HitEntity*) { g_order.push_back("hit"); });
    e->AddDamageListener([this](float d, HitEntity*) {
      g_order.push_back("damage");
      lastDamageEvent = d;
    });
    return *e;
  }
  eng::test::Harness h;
  GameEventManager* hubComp = nullptr;
  KillListener* listener = nullptr;
  FactionsManager* factions = nullptr;
  LevelManager* levels = nullptr;
  BloodHitEffect* blood = nullptr;
  // A value no test sends as damage, so a missing event cannot pass for a reported 0.
  float lastDamageEvent = -999;
};

}  // namespace

// The reduction belongs to the attacker and is taken off the defence before the defence scales the
// damage.
struct DefenceHitCase {
  const char* name;
  float defence;
  float reduction;
  float damage;
  float expectedHealth;
};

class DefenceHits : public HitEntityTest, public ::testing::WithParamInterface<DefenceHitCase> {};

TEST_P(DefenceHits, DamageIsReducedByDefenceLessTheAttackersReduction) {
  const auto& c = GetParam();
  auto& e = Make("target");
  // SetValue clamps to this limit. With the usual 1, the 1.6 case would be stored as 1 and the
  // test would miss defences above full.
  e.Defence_->MaxLimit = 2;  // a widened defence, as combo buffs make
  e.Defence_->SetValue(DamageType::Bullet, c.defence);
  e.OnHit(DamageType::Bullet, nullptr, c.damage, {1, 2, 3}, {0, 0, 1}, c.reduction);
  EXPECT_FLOAT_EQ(e.Health.Current, c.expectedHealth);
  // The last damage is what the defence let through, not what the weapon sent.
  EXPECT_FLOAT_EQ(e.LastDamage, 100 - c.expectedHealth);
  EXPECT_EQ(e.LastDamageType, DamageType::Bullet);
  EXPECT_EQ(blood->emitted, 1);
  EXPECT_EQ(blood->transform()->position(), eng::Vector3(1, 2, 3));
}

// Worked through: defence 0.3 lets 50 * 0.7 = 35 pass, leaving 65. A reduction of 0.5 takes 0.3 no
// lower than 0, so all 50 land. 0.5 less 0.2 is 0.3 again, hence 65.
INSTANTIATE_TEST_SUITE_P(
    Table, DefenceHits,
    ::testing::Values(DefenceHitCase{"defence_0_3", 0.3f, 0, 50, 65}, DefenceHitCase{"reduction_above_defence", 0.3f, 0.5f, 50, 50},
                      DefenceHitCase{"reduction_cancels_part", 0.5f, 0.2f, 50, 65},
                      // Above 1 the hit does nothing at all rather than heal.
                      DefenceHitCase{"defence_1_6_never_heals", 1.6f, 0, 50, 100}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(HitEntityTest, ADefenceAboveOneReportsAZeroDamageAndHealsNothing) {
  auto& e = Make("target");
  // Health starts below its maximum so that healing would show. At a full 100 the clamp would hide
  // it.
  e.Health.Set(60);
  e.Defence_->MaxLimit = 2;
  e.Defence_->SetValue(DamageType::Explosion, 1.6f);
  e.OnHit(DamageType::Explosion, nullptr, 50, {}, {}, 0);
  EXPECT_FLOAT_EQ(e.Health.Current, 60);
  // A hit that is fully stopped is still announced, with 0 as its damage.
  EXPECT_EQ(lastDamageEvent, 0.0f);
  EXPECT_EQ(g_order, (std::vector<std::string>{"hit", "damage"}));
}

// Damage values no weapon should send: none may leave a NaN in the health, heal, or kill through a full
// defence.
TEST_F(HitEntityTest, OddDamagesNeverLeaveANaNNorHealAndInfinityKillsUnlessAFullDefenceStopsIt) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    float damage;
    float bulletDefence;
    bool dies;
    float lastDamage;
  };
  const Case cases[] = {
      {"infinite", inf, 0, true, inf},
      {"infinite_half_defence", inf, 0.5f, true, inf},
      {"infinite_full_defence", inf, 1, false, 0},
      {"negative", -30, 0, false, 0},
      {"negative_infinite", -inf, 0, false, 0},
  };
  // Infinity times 0 is NaN, so the full defence cannot be left to a plain multiplication. Half a
  // defence changes nothing, as half of infinity is still infinite. Negative damage has to count
  // as 0, or -30 would lift the health from 60 to 90.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& e = Make(c.name);
    e.Health.Set(60);
    e.Defence_->SetValue(DamageType::Bullet, c.bulletDefence);
    e.OnHit(DamageType::Bullet, nullptr, c.damage, {}, {}, 0);
    EXPECT_FALSE(std::isnan(e.Health.Current));
    EXPECT_EQ(e.IsDead(), c.dies);
    EXPECT_FLOAT_EQ(e.Health.Current, c.dies ? 0 : 60);
    EXPECT_EQ(e.LastDamage, c.lastDamage);
  }
}

TEST_F(HitEntityTest, ANaNDamageIsLoggedOnceAndDoesNothingSoTheEntityCanStillBeKilled) {
  auto& e = Make("target");
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Two hits of different types show that the error is logged once for the entity, not once per
  // hit or type.
  e.OnHit(DamageType::Bullet, nullptr, nan, {1, 1, 1}, {0, 0, 1}, 0);
  e.OnHit(DamageType::Explosion, nullptr, nan, {1, 1, 1}, {0, 0, 1}, 0);
  EXPECT_EQ(h.log().ErrorCount(), 1);
  EXPECT_FLOAT_EQ(e.Health.Current, 100);
  // Unlike a hit reduced to 0, a NaN hit is dropped before listeners, blood or the hit vector are
  // touched.
  EXPECT_TRUE(g_order.empty());
  EXPECT_EQ(blood->emitted, 0);
  EXPECT_EQ(e.LastHitVector, eng::Vector3::zero());
  // A NaN defence entry is refused as well: it would make every hit of its type harmless.
  e.Defence_->SetValue(DamageType::Bullet, nan);
  EXPECT_EQ(e.Defence_->GetValue(DamageType::Bullet), 0);
  e.OnHit(DamageType::Bullet, nullptr, 100, {}, {}, 0);
  EXPECT_TRUE(e.IsDead());
}

TEST_F(HitEntityTest, AnExactZeroKillsOnceInTheNotificationOrder) {
  auto& e = Make("target");
  auto& killer = Make("killer");
  g_order.clear();
  e.DiedEvent.Add([] { g_order.push_back("died"); });
  // 100 damage against 100 health lands exactly on 0, which counts as dead.
  e.OnHit(DamageType::MeleeHit, &killer, 100, {}, {}, 0);
  EXPECT_TRUE(e.IsDead());
  // The damage note comes last, so a damage listener already finds the entity dead when it runs.
  EXPECT_EQ(g_order, (std::vector<std::string>{"hit", "died", "npc killed", "damage"}));
  EXPECT_EQ(listener->lastKiller, &killer);
  EXPECT_TRUE(EntityManager::Instance().EntityWasKilled(&e));

  g_order.clear();
  // Calling the death event, hitting again and Die are three ways to repeat a death. None may
  // notify or count a second kill.
  e.OnDieEventCaller();
  e.OnHit(DamageType::MeleeHit, &killer, 10, {}, {}, 0);
  e.Die();
  EXPECT_TRUE(g_order.empty());
  EXPECT_EQ(listener->kills, 1);
}

TEST_F(HitEntityTest, DieKillsThroughAnInstantDefenceButNotAnImmortal) {
  auto& e = Make("target");
  // Die's hit is 200, as the immortal below records. Scaled by this defence it would take 80 and
  // leave 20 health, so Die has to bypass the defence.
  e.Defence_->SetValue(DamageType::Instant, 0.6f);
  e.Die();
  EXPECT_TRUE(e.IsDead());
  EXPECT_EQ(e.Health.Current, 0);

  auto& god = Make("god");
  god.Immortal = true;
  god.Die();
  EXPECT_FALSE(god.IsDead());
  EXPECT_EQ(god.Health.Current, 100);
  // The damage is recorded although an immortal loses no health.
  EXPECT_FLOAT_EQ(god.LastDamage, 200);
  EXPECT_EQ(blood->transform()->position(), eng::Vector3::zero());
  // Die's exemption from defence ends with it.
  god.Immortal = false;
  god.Defence_->SetValue(DamageType::Instant, 0.5f);
  god.OnHit(DamageType::Instant, nullptr, 10, {}, {}, 0);
  // The defence works again for ordinary hits of the same type: 10 * 0.5 = 5, leaving 95.
  EXPECT_FLOAT_EQ(god.Health.Current, 95);
}

TEST_F(HitEntityTest, ResurrectOnlyBringsBackTheDeadAndInitializationDropsDeathListeners) {
  auto& e = Make("target");
  int resurrected = 0, died = 0;
  e.ResurrectedEvent.Add([&] { ++resurrected; });
  // On a living entity this must do nothing, not even raise the event.
  e.Resurrect();
  EXPECT_EQ(resurrected, 0);
  e.Die();
  e.Resurrect();
  EXPECT_EQ(resurrected, 1);
  EXPECT_FALSE(e.IsDead());
  EXPECT_EQ(e.Health.Current, 100);
  // Coming back also clears the entity from the registry of the killed.
  EXPECT_FALSE(EntityManager::Instance().EntityWasKilled(&e));

  // Whoever listens for deaths has to subscribe again after each Initialization.
  e.DiedEvent.Add([&] { ++died; });
  e.Initialization(true);
  e.Die();
  EXPECT_EQ(died, 0);
}

TEST_F(HitEntityTest, PlayerKillsPayExperienceUnlessTheVictimIsFriendly) {
  // The registry's player is a local humanoid.
  auto& player = *h.Create("player").AddComponent<Human>();
  player.Faction_ = Faction::Player;
  EntityManager::Instance().RegisterPlayer(&player);
  int killEvents = 0;
  int token = EntityManager::Instance().PlayerKillEvent.Add([&](HitEntity*) { ++killEvents; });
  auto& walker = Make("walker", Faction::Civilian);
  walker.Die(&player);
  EXPECT_EQ(levels->gatheredExperience, 100);
  factions->ChangePlayerRelations(Faction::Gang, Relations::Friendly);
  auto& friendOfPlayer = Make("friend", Faction::Gang);
  friendOfPlayer.Die(&player);
  EXPECT_EQ(levels->gatheredExperience, 100);
  // The friendly victim still counts as a player kill. Only the experience is withheld.
  EXPECT_EQ(killEvents, 2);
  auto& other = Make("other", Faction::Civilian);
  // The killer here is not the registered player, so the count stays at 2.
  other.Die(&walker);
  EXPECT_EQ(killEvents, 2);
  // The listener holds a reference to a local counter and must be gone before the test returns.
  EntityManager::Instance().PlayerKillEvent.Remove(token);
}

TEST_F(HitEntityTest, AimOffsetFollowsTheEntitysAxesAndDeadByDamageCountsEquality) {
  auto& e = Make("target");
  // Turning about y leaves an offset along y as it was, so the second offset, along x, is the one
  // that proves the rotation is applied.
  e.transform()->SetRotation(eng::Quaternion::Euler(0, 90, 0));
  e.SetNPCShootVectorOffset({0, 1.5f, 0});
  EXPECT_TRUE(eng::Vector3::Distance(e.NPCShootVectorOffset(), {0, 1.5f, 0}) < 1e-5f);
  e.SetNPCShootVectorOffset({1, 0, 0});
  EXPECT_TRUE(eng::Vector3::Distance(e.NPCShootVectorOffset(), e.transform()->right()) < 1e-5f);
  EXPECT_TRUE(e.DeadByDamage(100));
  EXPECT_FALSE(e.DeadByDamage(99.9f));
}

TEST_F(HitEntityTest, SceneDataFillsHealthAndDefenceAndCopiesOwnTheirDefence) {
  auto& e = Make("template");
  e.Defence_->SetValue(DamageType::Bullet, 0.4f);
  eng::GameObject* copy = eng::Instantiate(e.gameObject());
  auto* ce = copy->GetComponent<HitEntity>();
  ASSERT_NE(ce, nullptr);
  // With one defence shared by both, changing the copy's would also change the template's.
  EXPECT_NE(ce->Defence_.get(), e.Defence_.get());
  EXPECT_FLOAT_EQ(ce->Defence_->GetValue(DamageType::Bullet), 0.4f);
}

TEST(HitEntitySceneData, TheMainColliderComesFromTheScene) {
  eng::test::Harness h;
  // The collider reference names the object by id and the component by type, and here it points
  // back to the entity's own object.
  eng::Json file = eng::Json::parse(R"({"objects":[{"id":1,"name":"Crate","components":[{"type":"BoxCollider"},
      {"type":"HitEntity","fields":{"MainCollider":{"ref":1,"component":"BoxCollider"}}}]}]})");
  auto roots = h.engine().LoadObjectsInto(h.scene(), file, "test");
  ASSERT_EQ(roots.size(), 1u);
  auto* e = roots[0]->GetComponent<HitEntity>();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->MainCollider.get(), roots[0]->GetComponent<eng::BoxCollider>());
  EXPECT_EQ(h.log().ErrorCount(), 0);
}

TEST(Defence, LookupsReadTheLastEntryAndWritesGoToTheFirst) {
  Defence d;
  EXPECT_EQ(d.GetValue(DamageType::Bullet), 0);
  // Pushed straight into the list to get two entries of one type.
  d.primitives().push_back({DamageType::Bullet, 0.2f});
  d.primitives().push_back({DamageType::Bullet, 0.4f});
  EXPECT_FLOAT_EQ(d.GetValue(DamageType::Bullet), 0.4f);
  // The write changes the first entry to 0.7, while the lookup goes on reading 0.4 from the last.
  d.SetValue(DamageType::Bullet, 0.7f);
  EXPECT_FLOAT_EQ(d.primitives()[0].DefenceMultiplier, 0.7f);
  EXPECT_FLOAT_EQ(d.GetValue(DamageType::Bullet), 0.4f);
  EXPECT_EQ(d.GetValue(DamageType::Energy), 0);
  d.SetValue(DamageType::Energy, 1.5f);
  EXPECT_FLOAT_EQ(d.GetValue(DamageType::Energy), 1);
  d.SetValue(DamageType::Energy, -0.2f);
  EXPECT_FLOAT_EQ(d.GetValue(DamageType::Energy), 0);
}

TEST(Defence, SumsWidenTheLimitsAndProductsScaleEntries) {
  Defence a, b;
  a.SetValue(DamageType::Bullet, 0.8f);
  b.SetValue(DamageType::Bullet, 0.8f);
  // The limits add up as well, 1 + 1 = 2, which leaves room for 0.8 + 0.8 = 1.6 instead of cutting
  // it to 1.
  Defence sum = a + b;
  EXPECT_FLOAT_EQ(sum.MaxLimit, 2);
  EXPECT_FLOAT_EQ(sum.GetValue(DamageType::Bullet), 1.6f);
  EXPECT_FLOAT_EQ(a.GetValue(DamageType::Bullet), 0.8f);  // operands unchanged
  Defence c;
  c.SetValue(DamageType::Bullet, 0.6f);
  // Scaling changes the entries, 0.6 * 0.5 = 0.3, and leaves the limit alone.
  Defence half = c * 0.5f;
  EXPECT_FLOAT_EQ(half.GetValue(DamageType::Bullet), 0.3f);
  EXPECT_FLOAT_EQ(half.MaxLimit, 1);
}

TEST(CharacterStat, ChangesClampAndTellTheDisplay) {
  eng::test::Harness h;
  auto* bar = h.Create("bar").AddComponent<Bar>();
  CharacterStat s;
  s.StatDisplay = bar;
  s.Setup(20, 100);
  s.Change(-30);
  EXPECT_EQ(s.Current, 0);
  s.Setup(80, 100);
  s.Change(50);
  EXPECT_EQ(s.Current, 100);
  // The display receives the requested amounts, not the applied ones: -30 though only 20 was left,
  // and 50 though only 20 fitted.
  EXPECT_EQ(bar->changes, (std::vector<float>{-30, 50}));
  s.Set(250);
  EXPECT_EQ(s.Current, 100);
  s.Set(-5);
  EXPECT_EQ(s.Current, 0);
  s.SetAmount(10);
  EXPECT_EQ(bar->changes.size(), 2u);  // silent
  EXPECT_EQ(bar->shown(), 10);
  s.Max = 150;
  // Without arguments the stat is filled up to its maximum.
  s.Setup();
  EXPECT_EQ(s.Current, 150);
  s.Setup(10, 0);  // a max of 0 keeps the old one
  EXPECT_EQ(s.Max, 150);
}

TEST(CharacterStat, NeverHoldsANaN) {
  eng::test::Harness h;
  auto* bar = h.Create("bar").AddComponent<Bar>();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  constexpr float inf = std::numeric_limits<float>::infinity();
  CharacterStat s;
  s.StatDisplay = bar;
  s.Setup(40, 100);
  s.Change(nan);
  s.SetAmount(nan);
  s.Set(nan);
  s.Setup(nan, nan);
  EXPECT_EQ(s.Current, 40);
  EXPECT_EQ(s.Max, 100);
  EXPECT_TRUE(bar->changes.empty());
  // A NaN rate must not reach the current value through regeneration.
  s.RegenPerSecond = nan;
  s.DoFixedUpdate();
  EXPECT_EQ(s.Current, 40);
  // Opposite infinities: the amount's wins.
  s.Max = inf;
  s.Setup(inf, inf);
  // Infinity minus infinity would be NaN, so the change has to decide the result: down to 0 here,
  // back up to infinity below.
  s.Change(-inf);
  EXPECT_EQ(s.Current, 0);
  s.Change(inf);
  EXPECT_EQ(s.Current, inf);
}

TEST(CharacterStat, RegenerationLandsOnTheMaximumAndFollowsRateChanges) {
  eng::test::Harness h;
  CharacterStat s;
  s.Setup(99.95f, 100);
  s.RegenPerSecond = 5;
  s.DoFixedUpdate();
  // Each step adds 5 * 0.02 = 0.1, so the value stands just over the maximum for one step. The
  // next step sets it to exactly 100.
  EXPECT_NEAR(s.Current, 100.05f, 1e-4f);
  s.DoFixedUpdate();
  EXPECT_EQ(s.Current, 100);
  s.Setup(50, 100);
  s.DoFixedUpdate();
  EXPECT_NEAR(s.Current, 50.1f, 1e-4f);
  s.RegenPerSecond = 10;
  s.DoFixedUpdate();
  // The new rate applies from the very next step: 10 * 0.02 = 0.2 on top of 50.1.
  EXPECT_NEAR(s.Current, 50.3f, 1e-4f);
  s.RegenPerSecond = 0;
  s.DoFixedUpdate();
  EXPECT_NEAR(s.Current, 50.3f, 1e-4f);
}
