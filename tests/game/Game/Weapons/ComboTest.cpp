// Kill combos and their buffs: the window from the pedestrian limit, counting per weapon and overall, what
// does not count, the meter's throttle, and the buffs a controller starts (damage, timing, payments, the
// finisher's block, immunity counts and remembered values).
#include "Game/GlobalComponent/Quality/QualityManager.h"
#include "Game/Weapons/Combo/ComboEffects.h"
#include "Game/Weapons/Combo/ComboManager.h"
#include "Game/Weapons/Combo/SpecialWeaponComboController.h"
#include "WeaponScene.h"
#include "eng/core/Time.h"
#include "eng/ui/Widgets.h"

using namespace weapontest;
using Game::Shop::WeaponNameList;
using W::ComboManager;
using W::SpecialWeaponComboController;

namespace {

// Each test runs against one player holding one gun, with the combo manager wired to a real text
// and slider, so counting, meter and buffs can be checked together. Nearly every test runs one
// frame after its setup and before its first kill or effect, because the manager sets its window
// and checks its meter parts in that frame.
class ComboTest : public WeaponScene {
 protected:
  ComboTest() {
    eng::GameObject& panel = h.Create("ComboPanel");
    text = h.Create("ComboText", &panel).AddComponent<eng::Text>();
    slider = h.Create("ComboSlider", &panel).AddComponent<eng::Slider>();
    combos = &h.CreateWith<ComboManager>("ComboManager");
    combos->ComboPanel = panel.transform();
    combos->ComboMeterText = text;
    combos->ComboMeterSlider = slider;
    glock = Gun();
    glock->WeaponNameInList = WeaponNameList::Glock;
    Hold(glock);
  }

  // A victim killed by the player's gun now, through the entity registry's kill event.
  CC::HitEntity& Kill(WeaponNameList ability = WeaponNameList::None) {
    // Every kill makes a new victim, since a dead one could not die again. The ability has to be
    // set before the hit: 5000 damage kills within the call, and the tests read the counts
    // straight after it, with no frame between.
    CC::HitEntity& victim = Target({50, 0, 60});
    victim.KilledByAbillity = ability;
    victim.OnHit(DamageType::Bullet, player, 5000, {}, {}, 0);
    EXPECT_TRUE(victim.IsDead());
    return victim;
  }
  // The overall count comes first and the weapon's second, so (4, 1) means four kills in a row,
  // the last of them the first with its weapon.
  std::pair<int, int> Counts() const {
    return {combos->OverallComboInfo().ComboMultiplier, combos->WeaponComboInfo().ComboMultiplier};
  }
  // A controller on the gun with one trigger of those effects; the effects sit on the controller's object.
  SpecialWeaponComboController& Controller(int from, std::vector<W::ComboManager::BaseComboEffect*> effects, W::Weapon* on = nullptr) {
    eng::GameObject* go = (on ? on : static_cast<W::Weapon*>(glock))->gameObject();
    auto* c = go->AddComponent<SpecialWeaponComboController>();
    SpecialWeaponComboController::ComboEffectTrigger trigger;
    // The multiplier is a lower bound, not an exact match: a trigger at 3 starts its effects at x3
    // and again at x4 and x5, which is how stacks build up.
    trigger.ComboTriggerMultiplier = from;
    for (auto* e : effects) trigger.ComboEffects.emplace_back(e);
    c->comboEffectTriggers.push_back(trigger);
    return *c;
  }
  template <class T>
  T* Effect(W::Weapon* on = nullptr) {
    return (on ? on : static_cast<W::Weapon*>(glock))->gameObject()->AddComponent<T>();
  }
  // LastVictim stays unset here, so a test whose effect pays by victim has to fill it in itself.
  ComboManager::ComboInfo Info(int mult, WeaponNameList id = WeaponNameList::Glock) {
    ComboManager::ComboInfo info;
    info.ComboMultiplier = mult;
    info.WeaponNameInList = id;
    return info;
  }

  ComboManager* combos = nullptr;
  eng::Text* text = nullptr;
  eng::Slider* slider = nullptr;
  RangedWeapon* glock = nullptr;
};

// The division drops its remainder: 90 / 4 gives 22, 90 / 7 gives 12 and 90 / 8 gives 11. A limit
// of 0 yields a window of 0 instead of dividing by it. With factor 1.5, a limit of 5 gives 18 x
// 1.5 = 27.
TEST(ComboWindow, NinetyDivTheLimitTimesTheFactor) {
  const std::pair<int, float> table[] = {{3, 30}, {4, 22}, {5, 18}, {6, 15}, {7, 12}, {8, 11}, {9, 10}, {10, 9}, {0, 0}};
  for (auto [limit, window] : table) EXPECT_FLOAT_EQ(ComboManager::WindowFor(limit, 1), window) << limit;
  EXPECT_FLOAT_EQ(ComboManager::WindowFor(5, 1.5f), 27);
}

TEST_F(ComboTest, TheStoredLimitSetsTheWindowAndTheMeterStartsHidden) {
  h.Frame();
  EXPECT_FLOAT_EQ(combos->WindowInForce(), 18) << "the stored limit's default 5";
  EXPECT_FLOAT_EQ(combos->MaxTimeBetweenKills, 18);
  EXPECT_FALSE(text->gameObject()->activeSelf());
  EXPECT_FALSE(combos->ComboPanel->gameObject()->activeSelf());
}

TEST_F(ComboTest, KillsWithOneWeaponChainAndAnotherWeaponStartsItsOwnCount) {
  h.Frame();
  std::vector<std::pair<WeaponNameList, int>> weaponEvents;
  std::vector<int> overallEvents;
  combos->WeaponComboEvent.Add([&](const ComboManager::ComboInfo& i) { weaponEvents.emplace_back(i.WeaponNameInList, i.ComboMultiplier); });
  combos->OverallComboEvent.Add([&](const ComboManager::ComboInfo& i) { overallEvents.push_back(i.ComboMultiplier); });
  // A frame is 0.02 s, so 100 frames put the kills 2 s apart, well inside the 18 s window.
  for (int i = 1; i <= 3; ++i) {
    CC::HitEntity& victim = Kill();
    EXPECT_EQ(Counts(), std::make_pair(i, i));
    EXPECT_EQ(combos->WeaponComboInfo().LastVictim.get(), &victim);
    h.Frames(100);  // 2 s
  }
  // The ability named on the victim decides the weapon, not the gun in hand. The overall chain
  // goes on to 4 while the weapon's count starts again at 1.
  Kill(WeaponNameList::SuperKick);
  EXPECT_EQ(Counts(), std::make_pair(4, 1));
  EXPECT_EQ(combos->OverallComboInfo().WeaponNameInList, WeaponNameList::SuperKick);
  EXPECT_EQ(overallEvents, (std::vector<int>{1, 2, 3, 4}));
  ASSERT_EQ(weaponEvents.size(), 4u);
  EXPECT_EQ(weaponEvents[2], std::make_pair(WeaponNameList::Glock, 3));
  EXPECT_EQ(weaponEvents[3], std::make_pair(WeaponNameList::SuperKick, 1));

  // 905 frames are 18.1 s, just past the window counted from the last kill. Running out clears the
  // weapon's name as well as both counts.
  h.Frames(18 * 50 + 5);
  EXPECT_EQ(Counts(), std::make_pair(0, 0)) << "the window ran out";
  EXPECT_EQ(combos->WeaponComboInfo().WeaponNameInList, WeaponNameList::None);
  Kill();
  EXPECT_EQ(Counts(), std::make_pair(1, 1));
  deaths->OnPlayerDie();
  EXPECT_EQ(Counts(), std::make_pair(0, 0)) << "the player's death resets";
}

TEST_F(ComboTest, ElapsedEqualToTheWindowCountsAndAZeroWindowRestartsEveryFrame) {
  // The automatic window has to be off before the first frame, or the 0 set below would be
  // replaced by the one from the stored limit.
  combos->AutoСalculateMaxTime = false;
  combos->MaxTimeBetweenKills = 0;
  h.Frame();
  Kill();
  Kill();  // the same instant: elapsed 0, equal to the window
  EXPECT_EQ(Counts(), std::make_pair(2, 2));
  // One frame makes the elapsed time 0.02 s, which is more than the window of 0, so both counts
  // reset.
  h.Frame();
  EXPECT_EQ(Counts(), std::make_pair(0, 0));
  Kill();
  EXPECT_EQ(Counts(), std::make_pair(1, 1));
}

TEST_F(ComboTest, AVehicleVictimNeitherCountsNorRefreshesAndAKillFromAVehicleIsOverallOnly) {
  h.Frame();
  int weaponEvents = 0, overallEvents = 0;
  combos->WeaponComboEvent.Add([&](const ComboManager::ComboInfo&) { ++weaponEvents; });
  combos->OverallComboEvent.Add([&](const ComboManager::ComboInfo&) { ++overallEvents; });
  Kill();
  h.Frames(100);
  // Taken 2 s after the kill, when about 16 of the 18 s are left; a refresh by the wreck would put
  // it back to 18 and fail the comparison below.
  const float left = combos->TimeLeft();
  eng::GameObject& car = h.Create("Car");
  auto* wreck = car.AddComponent<Game::Vehicle::VehicleStatus>();
  combos->ComboCount(wreck);
  EXPECT_EQ(Counts(), std::make_pair(1, 1));
  EXPECT_FLOAT_EQ(combos->TimeLeft(), left) << "the window is not refreshed";
  EXPECT_EQ(overallEvents, 1);

  // In a vehicle the weapon's count still rises to 2 along with the overall one; only its event is
  // held back.
  Game::Character::PlayerInteractionsManager::Instance()->inVehicle = true;
  Kill();
  EXPECT_EQ(Counts(), std::make_pair(2, 2));
  EXPECT_EQ(overallEvents, 2);
  EXPECT_EQ(weaponEvents, 1) << "no weapon event from a vehicle";
}

TEST_F(ComboTest, MeterTextsFasterThanTheCooldownAreDroppedAndHidingNever) {
  h.Frame();
  combos->UpdateComboMeter(3, "Glock", false);
  EXPECT_EQ(text->text, "X3 COMBO with Glock");
  EXPECT_TRUE(text->gameObject()->activeSelf());
  // No frame runs between these calls, so no time has passed and the text is dropped. The hiding
  // call below comes at the same instant and still works. One frame later, 0.02 s have passed and
  // a text gets through again.
  combos->UpdateComboMeter(4, "Glock", false);
  EXPECT_EQ(text->text, "X3 COMBO with Glock") << "dropped within 0.01 s";
  combos->UpdateComboMeter(0, "", true);
  EXPECT_FALSE(text->gameObject()->activeSelf());
  EXPECT_FALSE(slider->gameObject()->activeSelf());
  EXPECT_EQ(text->text, "");
  h.Frame();
  combos->UpdateComboMeter(5, "Glock", false);
  EXPECT_EQ(text->text, "X5 COMBO with Glock");
}

TEST_F(ComboTest, AMeterWithoutItsPartsIsReportedAndCountingGoesOn) {
  // Taken away before the first frame, because the manager reports missing parts there. Without
  // the slider the text is not written either, but the kill still counts.
  combos->ComboMeterSlider.Reset();
  h.Frame();
  EXPECT_TRUE(h.log().Contains("Some components of ComboManager was NOT be seted. It's may cause some problems."));
  Kill();
  EXPECT_EQ(Counts(), std::make_pair(1, 1));
  EXPECT_EQ(text->text, "");
}

// ---- buffs ----

TEST_F(ComboTest, DamageBurstStacksOnTheLinkedWeaponAndClearsBackMeleeThroughSetDamage) {
  for (W::Weapon* weapon : {static_cast<W::Weapon*>(glock), static_cast<W::Weapon*>(fists)}) {
    weapon->gameObject()->SetActive(true);
    weapon->Damage = 20;
    auto* burst = Effect<W::DamageBurstCombo>(weapon);
    burst->MaxStacks = 3;
    Controller(3, {burst}, weapon);
    h.Frame();
    // Four starts against a limit of three: each stack adds a tenth of the original 20, so the
    // damage is 20 + 3 x 2 = 26. The stacks don't compound, which would give 26.62, and the fourth
    // start adds nothing.
    for (int i = 0; i < 4; ++i) burst->StartEffect(Info(3));
    EXPECT_FLOAT_EQ(weapon->Damage, 26) << weapon->gameObject()->name();
    burst->StopEffect(Info(0));
    EXPECT_FLOAT_EQ(weapon->Damage, 20);
  }
}

TEST_F(ComboTest, AStackableBuffExtendsAndAPlainOneRestarts) {
  auto* stackable = Effect<W::EnrageCombo>();
  stackable->StackableDuration = true;
  stackable->MaxStacks = 3;
  auto* plain = Effect<W::EnrageCombo>();
  h.Frame();
  const float t0 = eng::Time::time();
  // Starts fall at 0, 1 and 2 s with a duration of 5 s. The stackable buff adds them up and ends
  // at 3 x 5 = 15 s; the plain one counts from its last start and ends at 2 + 5 = 7 s.
  for (int s = 0; s < 3; ++s) {
    stackable->StartEffect(Info(1));
    plain->StartEffect(Info(1));
    h.Frames(50);
  }
  EXPECT_NEAR(stackable->TimeToStop() - t0, 15, 1e-3);
  EXPECT_NEAR(plain->TimeToStop() - t0, 7, 1e-3);
  EXPECT_EQ(stackable->CurrStacks(), 3);
  // The loop ended at 3 s, so this reaches 8.1 s, between the two ends; the 8 s after it reach
  // 16.1 s, past both.
  h.Frames(5 * 50 + 5);  // past t0 + 7
  EXPECT_FALSE(plain->IsActive());
  EXPECT_TRUE(stackable->IsActive());
  h.Frames(8 * 50);
  EXPECT_FALSE(stackable->IsActive());
  EXPECT_EQ(stackable->CurrStacks(), 0);
}

TEST_F(ComboTest, HealthAndExperiencePaymentsPerCombo) {
  auto* heal = Effect<W::HPRegenCombo>();
  auto* exp = Effect<W::ExperienceBurstCombo>();
  h.Frame();
  // Healing is 5 % of the maximum per combo step: x4 lifts 10 to 30, and x20 would be 100 % but is
  // capped at 50 %, lifting 30 to 80. The payment is made at once, so the effect is not active
  // afterwards.
  player->Health.Setup(10, 100);
  heal->StartEffect(Info(4));
  EXPECT_FLOAT_EQ(player->Health.Current, 30) << "x4: 20 %";
  heal->StartEffect(Info(20));
  EXPECT_FLOAT_EQ(player->Health.Current, 80) << "x20: the 50 % cap";
  player->Health.Setup(90, 100);
  heal->StartEffect(Info(20));
  EXPECT_FLOAT_EQ(player->Health.Current, 100) << "never above the maximum";
  EXPECT_FALSE(heal->IsActive());

  // This victim is never killed; it only supplies the experience value that the effect multiplies.
  CC::HitEntity& victim = Target({60, 0, 60});
  victim.ExperienceForAKill = 15;
  auto info = Info(10);
  info.LastVictim = &victim;
  auto& levels = Game::Character::Stats::LevelManager::Instance();
  // The level manager is a shared instance, so the test compares the gain and not the total. x10
  // pays half of 15, which is 7.5, stored as 7.
  const long long before = levels.gatheredExperience;
  exp->StartEffect(info);
  EXPECT_EQ(levels.gatheredExperience - before, 7) << "0.5 x 15 truncated";
  EXPECT_FALSE(exp->IsActive());
}

TEST_F(ComboTest, AFinisherStopsTheOthersBlocksThenTheWeaponComboRestarts) {
  auto* burst = Effect<W::DamageBurstCombo>();
  burst->MaxStacks = 10;
  // With a duration of 0 the burst does not time out between kills, so only the finisher can end
  // it here.
  burst->EffectDuration = 0;
  auto* finisher = Effect<W::EnrageCombo>();
  finisher->IsFinisher = true;
  finisher->EffectDuration = 8;
  auto& c = Controller(3, {burst});
  SpecialWeaponComboController::ComboEffectTrigger late;
  late.ComboTriggerMultiplier = 5;
  late.ComboEffects.emplace_back(finisher);
  c.comboEffectTriggers.push_back(late);
  glock->Damage = 20;
  h.Frame();
  for (int i = 1; i <= 4; ++i) {
    Kill();
    h.Frame();
  }
  EXPECT_EQ(burst->CurrStacks(), 2) << "kills 3 and 4";
  EXPECT_EQ(text->text, "X4 COMBO with Glock");
  EXPECT_GT(slider->value(), 0.9f) << "the meter's bar drains from full";
  Kill();  // x5: the burst starts again, then the finisher stops it
  EXPECT_TRUE(finisher->IsActive());
  EXPECT_FALSE(burst->IsActive());
  EXPECT_FLOAT_EQ(glock->Damage, 20);
  EXPECT_FALSE(c.ComboAllowed());
  h.Frame();
  Kill();
  EXPECT_FALSE(burst->IsActive()) << "blocked";
  EXPECT_FALSE(text->gameObject()->activeSelf()) << "a blocked controller hides the meter";
  // These 8 s end the finisher but not the 18 s kill window, so the weapon count of 0 comes from
  // the finisher's end.
  h.Frames(8 * 50);
  EXPECT_TRUE(c.ComboAllowed());
  EXPECT_EQ(combos->WeaponComboInfo().ComboMultiplier, 0);
  Kill();
  EXPECT_EQ(Counts().second, 1) << "the weapon combo restarts from 0";
}

TEST_F(ComboTest, MultAsStackCountRunsOneStackMoreBelowTheLimit) {
  auto* burst = Effect<W::DamageBurstCombo>();
  burst->MultAsStackCount = true;
  burst->MaxStacks = 5;
  glock->Damage = 20;
  h.Frame();
  // x2 is below the limit of 5, so it runs 2 + 1 = 3 stacks and the damage becomes 20 + 3 x 2 =
  // 26. x7 then sets only the stack count to 7 and leaves the damage alone.
  burst->StartEffect(Info(2));
  EXPECT_EQ(burst->CurrStacks(), 3);
  EXPECT_FLOAT_EQ(glock->Damage, 26);
  burst->StartEffect(Info(7));
  EXPECT_EQ(burst->CurrStacks(), 7) << "at the limit or beyond: the multiplier, no stack effect";
  EXPECT_FLOAT_EQ(glock->Damage, 26);
}

TEST_F(ComboTest, AKillWithAnotherWeaponHidesTheMeterAndAControllerWithoutWeaponStartsNothing) {
  auto* burst = Effect<W::DamageBurstCombo>();
  Controller(1, {burst});
  // This object has no weapon, so its controller stays blocked and its effect never starts, even
  // with a trigger at 1.
  eng::GameObject& loose = h.Create("Loose");
  auto* orphanEffect = loose.AddComponent<W::EnrageCombo>();
  auto* orphan = loose.AddComponent<SpecialWeaponComboController>();
  orphan->comboEffectTriggers.push_back({1, {eng::Ref<W::ComboManager::BaseComboEffect>(orphanEffect)}});
  h.Frame();
  EXPECT_FALSE(orphan->ComboAllowed());
  Kill();
  EXPECT_TRUE(burst->IsActive());
  EXPECT_FALSE(orphanEffect->IsActive());
  eng::Destroy(&loose);  // a blocked controller hides the meter too
  h.Frame();
  Kill();
  EXPECT_EQ(text->text, "X2 COMBO with Glock");
  h.Frame();
  Kill(WeaponNameList::SuperKick);
  EXPECT_FALSE(text->gameObject()->activeSelf());
}

TEST_F(ComboTest, FallImmunityGivesBackExactlyTheCountsItsStacksAdded) {
  auto* immune = Effect<W::ImuneToFallCombo>();
  immune->CollisionInvul = true;
  immune->MaxStacks = 3;
  h.Frame();
  player->SetRDExpInvul(true);  // super flight holds one
  // Each start adds one to the collision count, so a single stop has to give back three. Giving
  // back one would leave the player immune for good.
  for (int i = 0; i < 3; ++i) immune->StartEffect(Info(1));
  EXPECT_TRUE(player->RDCollInvul());
  immune->StopEffect(Info(0));
  EXPECT_FALSE(player->RDCollInvul()) << "all three stacks taken back";
  EXPECT_TRUE(player->RDExpInvul()) << "a switch the buff never set keeps its count";

  // With one count from elsewhere, the start makes two and the stop takes back only its own,
  // leaving the switch on.
  player->SetRDCollInvul(true);
  immune->StartEffect(Info(1));
  immune->StopEffect(Info(0));
  EXPECT_TRUE(player->RDCollInvul()) << "another source's count stays";
}

TEST_F(ComboTest, DefenceAndSpeedRememberTheValuesInForceAtTheFirstStack) {
  auto* defence = Effect<W::DefenceBurstCombo>();
  defence->DefencePerStack.SetValue(DamageType::Bullet, 0.1f);
  defence->MaxStacks = 2;
  auto* speed = Effect<W::SpeedBurstCombo>();
  CC::AnimationController* anim = player->GetAnimationController();
  ASSERT_NE(anim, nullptr);
  player->Defence_ = std::make_shared<CC::Defence>();
  h.Frame();
  // Set after the first frame on purpose: a buff that remembered its base in that frame would wipe
  // out the 0.3 when it stops. Two stacks of 0.1 on top give 0.5, and the speed buff adds a tenth,
  // from 10 to 11.
  player->Defence_->SetValue(DamageType::Bullet, 0.3f);  // an upgrade bought after the first frame
  anim->SetAirSpeed(10);
  defence->StartEffect(Info(1));
  defence->StartEffect(Info(2));
  speed->StartEffect(Info(1));
  EXPECT_NEAR(player->Defence_->GetValue(DamageType::Bullet), 0.5f, 1e-5);
  EXPECT_FLOAT_EQ(anim->AirSpeed(), 11);
  defence->StopEffect(Info(0));
  speed->StopEffect(Info(0));
  EXPECT_NEAR(player->Defence_->GetValue(DamageType::Bullet), 0.3f, 1e-5) << "the upgrade survives";
  EXPECT_FLOAT_EQ(anim->AirSpeed(), 10);
}

TEST_F(ComboTest, DeathAndVehiclesEndEveryEffect) {
  auto* enrage = Effect<W::EnrageCombo>();
  // With no time limit on the effect, getting into a vehicle or dying is what ends it in the
  // checks below.
  enrage->EffectDuration = 0;
  Controller(1, {enrage});
  h.Frame();
  Kill();
  EXPECT_TRUE(enrage->IsActive());
  player->PlayerGetInOutVehicleEvent(true);
  EXPECT_FALSE(enrage->IsActive());
  h.Frame();
  Kill();
  EXPECT_TRUE(enrage->IsActive());
  deaths->OnPlayerDie();
  EXPECT_FALSE(enrage->IsActive());
}

}  // namespace
