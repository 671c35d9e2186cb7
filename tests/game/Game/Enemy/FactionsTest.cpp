// Factions and police heat: the relation rules, the thresholds, crimes and attacks on people, the cooling
// after the last crime, the HUD sliders and the stored standings.
#include <gtest/gtest.h>

#include "Core/BaseProfile.h"
#include "NpcScene.h"
#include "eng/core/Time.h"
#include "eng/ui/Widgets.h"

using namespace npctest;
using CC::FactionsManager;
using CC::Relations;

namespace {

// Checks how the factions manager turns crimes, attacks and kills into a numeric standing, and
// that number into Hostile, Neutral or Friendly. Crimes lower the police standing by one point
// each and pull the police's friends down with it; after a quiet spell both climb back. Most tests
// use the scene's shared manager, while those about sliders or stored arrays wake another one,
// because sliders, defaults and storage are taken up on waking. Such a manager is built on an
// inactive object, filled in, and only then activated.
class FactionsTest : public NpcScene {
 protected:
  FactionsTest() {
    player = &StandByPlayer();
    player->Faction_ = Faction::Player;
    // Makes civilians friends of the police, so that crimes and cooling in the tests below move
    // the civilian standing as well.
    factions().NpcRelationsList.push_back({Faction::Civilian, Faction::Police, Relations::Friendly});
  }
  static FactionsManager& factions() { return FactionsManager::Instance(); }
  float Police() { return factions().GetPlayerRelationsValue(Faction::Police); }

  // A second manager woken from the scene's defaults and whatever is stored (the next scene load).
  FactionsManager& Wake(const std::vector<CC::PlayerRelations>& defaults = {}) {
    eng::GameObject& go = h.Create("Factions");
    // Kept inactive while the component is added, so that it wakes only after its defaults are
    // set; otherwise it would wake with an empty list.
    go.SetActive(false);
    auto* m = go.AddComponent<FactionsManager>();
    m->PlayerDefaultRelations = defaults;
    go.SetActive(true);
    return *m;
  }
  static CC::PlayerRelations Standing(Faction f, float v) {
    CC::PlayerRelations r;
    r.NpcFaction = f;
    r.RelationValue = v;
    return r;
  }

  CC::Player* player = nullptr;
};

TEST_F(FactionsTest, RelationsFollowTheRulesInOrderAndAreSymmetric) {
  factions().NpcRelationsList.push_back({Faction::Gang, Faction::Mafia, Relations::Hostile});
  factions().ChangePlayerRelations(Faction::Police, Relations::Hostile);
  struct Case {
    Faction a, b;
    Relations expected;
  };
  // The order of the rules shows in the cases where two could apply: NoneFaction with itself is
  // Neutral, not Friendly as for other equal factions. The rows for Gang with Mafia and Civilian
  // with Police are asked in the reverse of their stored order.
  const Case cases[] = {
      {Faction::Police, Faction::NoneFaction, Relations::Neutral},
      {Faction::NoneFaction, Faction::NoneFaction, Relations::Neutral},
      {Faction::Gang, Faction::Gang, Relations::Friendly},
      {Faction::Player, Faction::Player, Relations::Friendly},
      {Faction::Player, Faction::Police, Relations::Hostile},
      {Faction::Police, Faction::Player, Relations::Hostile},
      {Faction::Player, Faction::Gang, Relations::Neutral},
      {Faction::Mafia, Faction::Gang, Relations::Hostile},
      {Faction::Police, Faction::Civilian, Relations::Friendly},
      {Faction::Yakuza, Faction::Rednecks, Relations::Neutral},
  };
  for (const Case& c : cases) {
    // Packs the pair into one number for the failure message: the first faction times 100 plus the
    // second.
    SCOPED_TRACE(static_cast<int>(c.a) * 100 + static_cast<int>(c.b));
    EXPECT_EQ(factions().GetRelations(c.a, c.b), c.expected);
  }
  // An unknown pair is remembered once as Neutral, for either order.
  size_t rows = factions().NpcRelationsList.size();
  // The loop already asked for Yakuza with Rednecks, which added a row. The reversed question must
  // find that row and not add another.
  EXPECT_EQ(factions().GetRelations(Faction::Rednecks, Faction::Yakuza), Relations::Neutral);
  EXPECT_EQ(factions().NpcRelationsList.size(), rows);
}

TEST_F(FactionsTest, StandingsTurnHostileAtMinusTenAndFriendlyAtTen) {
  // Both limits belong to the outer state: -10 is already Hostile and 10 already Friendly, while
  // 9.99 either way is still Neutral.
  const std::pair<float, Relations> cases[] = {{-10.5f, Relations::Hostile}, {-10, Relations::Hostile},
                                               {-9.99f, Relations::Neutral}, {0, Relations::Neutral},
                                               {9.99f, Relations::Neutral},  {10, Relations::Friendly}};
  for (auto [value, expected] : cases) {
    SCOPED_TRACE(value);
    CC::PlayerRelations r = Standing(Faction::Gang, value);
    EXPECT_EQ(r.CurrentRelations(), expected);
  }
  CC::PlayerRelations r;
  // Setting a state writes its representative number, so choosing Neutral wipes any earlier
  // standing back to 0.
  r.SetCurrentRelations(Relations::Hostile);
  EXPECT_EQ(r.RelationValue, -10);
  r.SetCurrentRelations(Relations::Friendly);
  EXPECT_EQ(r.RelationValue, 10);
  r.SetCurrentRelations(Relations::Neutral);
  EXPECT_EQ(r.RelationValue, 0);
}

TEST_F(FactionsTest, TenCrimesMakeFiveStarsAndAnEleventhOnlyRestartsTheWait) {
  auto& stars = h.CreateWith<eng::Slider>("Stars");
  auto& bar = h.CreateWith<eng::Slider>("Bar");
  eng::GameObject& go = h.Create("HeatManager");
  go.SetActive(false);
  auto* m = go.AddComponent<FactionsManager>();
  m->CopRelationSlider = &stars;
  m->CopRelationSubSlider = &bar;
  go.SetActive(true);
  EXPECT_EQ(stars.maxValue, 5);
  EXPECT_EQ(bar.maxValue, 10);
  // Civilians are the police's friends: they lose standing with every crime too.
  m->NpcRelationsList.push_back({Faction::Police, Faction::Civilian, Relations::Friendly});

  // A star is worth two points, rounded down: one crime shows 0 stars, three show 1, ten show 5.
  // The bar shows every single point.
  const int expectedStars[] = {0, 1, 1, 2, 2, 3, 3, 4, 4, 5};
  for (int i = 0; i < 10; ++i) {
    m->CommitedACrime();
    EXPECT_EQ(stars.value(), expectedStars[i]) << "after crime " << i + 1;
    EXPECT_EQ(bar.value(), i + 1);
  }
  EXPECT_EQ(m->GetPlayerRelations(Faction::Police), Relations::Hostile);
  EXPECT_EQ(m->GetPlayerRelationsValue(Faction::Civilian), -10);
  h.Frames(500);  // 10 s
  // The standing is already at its floor of -10 and stays there, but the crime time still moves
  // forward.
  m->CommitedACrime();
  EXPECT_EQ(m->GetPlayerRelationsValue(Faction::Police), -10);
  EXPECT_EQ(m->LastCrimeTime(), eng::Time::time());
  // Without the restart, cooling would have begun 20 s after the tenth crime and the standing
  // would be above -10 by now. The next 150 frames bring it to 22 s after the eleventh, past the
  // wait.
  h.Frames(950);  // 19 s after the eleventh, 29 s after the tenth
  EXPECT_EQ(m->GetPlayerRelationsValue(Faction::Police), -10);
  h.Frames(150);
  EXPECT_GT(m->GetPlayerRelationsValue(Faction::Police), -10);
}

TEST_F(FactionsTest, OnlyTheFirstAttackOnAProtectedPersonIsACrimeAndEveryKillIsOne) {
  HumanoidStatusNPC& walker = Spawn({45, 0, 45});
  walker.Health.Setup(1000, 1000);
  // Three hits on one person count as a single crime, giving -1. The fatal hit that follows is a
  // second crime, giving -2.
  for (int i = 0; i < 3; ++i) Hit(walker, player, 10);
  EXPECT_EQ(Police(), -1);
  Hit(walker, player, 2000);
  ASSERT_TRUE(walker.IsDead());
  EXPECT_EQ(Police(), -2);

  // The same pooled copy is a new person on its next use.
  HumanoidStatusNPC& again = Spawn({45, 0, 45});
  ASSERT_EQ(&again, &walker);
  // Reuse from the pool must forget the earlier attack, so the first hit costs a point again.
  Hit(again, player, 10);
  EXPECT_EQ(Police(), -3);

  eng::GameObject* gangTemplate = NpcTemplate("Gangster", Faction::Gang, ActionType::Agressive);
  HumanoidStatusNPC& gangster = Spawn({40, 0, 45}, gangTemplate);
  gangster.Health.Setup(1000, 1000);
  // Attacking a gang member costs nothing, so the standing stays at -3; only the kill below takes
  // it to -4.
  for (int i = 0; i < 3; ++i) Hit(gangster, player, 10);
  EXPECT_EQ(Police(), -3);
  Hit(gangster, player, 2000);
  EXPECT_EQ(Police(), -4);
}

TEST_F(FactionsTest, HeatCoolsByHalfAPointASecondTwentySecondsAfterTheLastCrime) {
  for (int i = 0; i < 3; ++i) factions().CommitedACrime();
  const float crime = eng::Time::time();
  ASSERT_EQ(Police(), -3);
  while (eng::Time::time() < crime + 19.9f) h.FixedSteps(1);
  EXPECT_EQ(Police(), -3);
  EXPECT_EQ(factions().GetPlayerRelationsValue(Faction::Civilian), -3);
  // Collects the times, counted from the crime, at which the police standing changed.
  std::vector<float> steps;
  while (eng::Time::time() < crime + 30) {
    float before = Police();
    h.FixedSteps(1);
    if (Police() != before) steps.push_back(eng::Time::time() - crime);
  }
  // Climbing from -3 to 0 in halves takes six steps. The loop runs on to 30 s, so a seventh step
  // past zero would be caught too.
  ASSERT_EQ(steps.size(), 6u);
  EXPECT_EQ(Police(), 0);
  for (size_t i = 1; i < steps.size(); ++i) EXPECT_NEAR(steps[i] - steps[i - 1], 1, 0.03f);
  // Cooling ticks once a second, so the first step may come up to a second after the 20 s wait.
  EXPECT_LT(steps.front(), 21.05f);
  // The police's friends warm up with them.
  EXPECT_EQ(factions().GetPlayerRelationsValue(Faction::Civilian), 0);
}

TEST_F(FactionsTest, StorageKeepsNeitherPoliceNorCiviliansAndDefaultsFillTheGaps) {
  factions().ChangePlayerRelations(Faction::Police, -4.0f);
  factions().ChangePlayerRelations(Faction::Gang, 3.5f);
  factions().ChangePlayerRelations(Faction::Civilian, -2.0f);
  factions().SavePlayerRelations();
  EXPECT_EQ(BaseProfile::ResolveArray<int>(FactionsManager::PlayerRelationsFactionsArrayName),
            (std::vector<int>{static_cast<int>(Faction::Gang)}));
  EXPECT_EQ(BaseProfile::ResolveArray<float>(FactionsManager::PlayerRelationsValuesArrayName), (std::vector<float>{3.5f}));

  // Arrays written elsewhere with a police entry: it is not restored.
  BaseProfile::StoreArray(std::vector<int>{static_cast<int>(Faction::Police), static_cast<int>(Faction::Mafia)},
                          FactionsManager::PlayerRelationsFactionsArrayName);
  BaseProfile::StoreArray(std::vector<float>{-8, 6}, FactionsManager::PlayerRelationsValuesArrayName);
  // Stored values win over defaults, so Mafia gets 6 and not 1, and restored rows come first in
  // the list. The stored police value of -8 is dropped, so police and Boss are filled in from the
  // defaults.
  FactionsManager& next = Wake({Standing(Faction::Police, -1), Standing(Faction::Mafia, 1), Standing(Faction::Boss, -10)});
  ASSERT_EQ(next.PlayerRelationsList().size(), 3u);
  EXPECT_EQ(next.PlayerRelationsList()[0].NpcFaction, Faction::Mafia);
  EXPECT_EQ(next.PlayerRelationsList()[0].RelationValue, 6);
  EXPECT_EQ(next.GetPlayerRelationsValue(Faction::Police), -1);  // the scene's default
  EXPECT_EQ(next.GetPlayerRelationsValue(Faction::Boss), -10);

  FactionsManager::ClearPlayerRelations();
  FactionsManager& fresh = Wake({Standing(Faction::Mafia, 1)});
  EXPECT_EQ(fresh.GetPlayerRelationsValue(Faction::Mafia), 1);
  // Still absent after another manager has woken, so waking does not write the defaults to
  // storage.
  EXPECT_FALSE(BaseProfile::ResolveArray<int>(FactionsManager::PlayerRelationsFactionsArrayName));
  EXPECT_FALSE(BaseProfile::ResolveArray<float>(FactionsManager::PlayerRelationsValuesArrayName));
}

TEST_F(FactionsTest, TamperedStoredArraysReadTheShorterLengthAndSkipUnknownFactions) {
  // Four factions against three values: only the first three pairs are read, so Yakuza is dropped.
  // Faction 42 is skipped together with its value 3, so Mafia still gets its own 4.
  BaseProfile::StoreArray(std::vector<int>{static_cast<int>(Faction::Gang), 42, static_cast<int>(Faction::Mafia),
                                           static_cast<int>(Faction::Yakuza)},
                          FactionsManager::PlayerRelationsFactionsArrayName);
  BaseProfile::StoreArray(std::vector<float>{2, 3, 4}, FactionsManager::PlayerRelationsValuesArrayName);
  FactionsManager& m = Wake();
  ASSERT_EQ(m.PlayerRelationsList().size(), 2u);
  EXPECT_EQ(m.PlayerRelationsList()[0].RelationValue, 2);
  EXPECT_EQ(m.PlayerRelationsList()[1].NpcFaction, Faction::Mafia);
  EXPECT_EQ(m.PlayerRelationsList()[1].RelationValue, 4);
  EXPECT_TRUE(h.log().Contains("differ in length", eng::LogLevel::Error));
  EXPECT_TRUE(h.log().Contains("stored faction 42", eng::LogLevel::Error));
  // One error for the length and one for the unknown faction; the cut-off Yakuza entry adds none
  // of its own.
  EXPECT_EQ(h.log().ErrorCount(), 2);
}

}  // namespace
