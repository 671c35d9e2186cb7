// The entity registry: area alarms (reload, sight, who hears), kill reports, the killed set, searches and
// the two clean-ups.
#include <gtest/gtest.h>

#include "Game/Enemy/DriverStatus.h"
#include "Game/Enemy/RagdollStatus.h"
#include "Game/Enemy/RagdollWakeUper.h"
#include "NpcScene.h"

using namespace npctest;
using Game::Character::Extras::EntityManager;

namespace {

// Sends hits, deaths and pool returns through spawned NPCs, and in some tests calls the registry
// directly, then reads what came of it. Alarms show up as entries in a bystander's heard list,
// kills as experience in the level manager and as calls to PlayerKillEvent subscribers. The
// fixture's player is the usual disturber and also the viewpoint for the sight check, so positions
// in the tests are chosen relative to it. Time matters for alarms and delayed deaths: a frame is
// 0.02 s, so 75 frames make 1.5 s.
class EntityRegistryTest : public NpcScene {
 protected:
  EntityRegistryTest() {
    player = &StandByPlayer();
    player->Faction_ = Faction::Player;
    // Only this layer blocks the player's sight here, so a wall has to be put on it to hide
    // anyone.
    players->PlayerSignlineMask = eng::LayerMask::GetMask({"SimpleStaticObject"});
    levels = Game::Character::Stats::LevelManager::InstanceOrNull();
  }
  static EntityManager& registry() { return EntityManager::Instance(); }

  CC::Player* player = nullptr;
  Game::Character::Stats::LevelManager* levels = nullptr;
};

TEST_F(EntityRegistryTest, ADisturbersAlarmsComeAtMostOnceInTwoSecondsAndTheFirstAtOnce) {
  HumanoidStatusNPC& victim = Spawn({40, 0, 40});
  // Plenty of health keeps the victim alive through the 1-point hits, so the alarms counted come
  // from attacks and not from a death.
  victim.Health.Setup(1000, 1000);
  auto& coward = MakeBystander("Coward", {45, 0, 40}, Faction::Gang, ActionType::Coward);
  Hit(victim, player, 1);
  EXPECT_EQ(Root(coward).heard.size(), 1u);
  h.Frames(75);  // 1.5 s
  Hit(victim, player, 1);
  EXPECT_EQ(Root(coward).heard.size(), 1u);
  h.Frames(30);  // 2.1 s after the first
  Hit(victim, player, 1);
  EXPECT_EQ(Root(coward).heard.size(), 2u);
}

TEST_F(EntityRegistryTest, NpcsThePlayerCannotSeeAreNotAlarmed) {
  HumanoidStatusNPC& victim = Spawn({40, 0, 40});
  victim.Health.Setup(1000, 1000);
  auto& seen = MakeBystander("Seen", {45, 0, 40}, Faction::Gang, ActionType::Coward);
  auto& hidden = MakeBystander("Hidden", {40, 0, 25}, Faction::Gang, ActionType::Coward);
  // A wall between the player at (50, 0, 50) and the hidden coward, 15 m from the victim.
  eng::GameObject& wall = h.Create("Wall");
  wall.SetLayer(Layer("SimpleStaticObject"));
  // The midpoint of the line from the player to the hidden coward at (40, 0, 25). The 20 degree
  // turn sets the wall nearly square to that line, while the other coward at z = 40 stays on the
  // player's side of it.
  wall.transform()->SetPosition({45, 1, 37.5f});
  wall.transform()->SetRotation(eng::Quaternion::Euler(0, 20, 0));
  wall.AddComponent<eng::BoxCollider>()->SetSize({8, 4, 0.5f});
  Hit(victim, player, 1);
  EXPECT_EQ(Root(seen).heard.size(), 1u);
  EXPECT_TRUE(Root(hidden).heard.empty());
}

TEST_F(EntityRegistryTest, PoliceHearEveryFightOthersOnlyTheirFriendsAndCowardsTwiceWhenBoth) {
  struct Case {
    const char* name;
    Faction listener;
    ActionType temper;
    Faction victim;
    size_t heard;
  };
  const Case cases[] = {
      {"police, civilian hit", Faction::Police, ActionType::Agressive, Faction::Civilian, 1},
      {"gang, civilian hit", Faction::Gang, ActionType::Agressive, Faction::Civilian, 0},
      {"gang, gang member hit", Faction::Gang, ActionType::Agressive, Faction::Gang, 1},
      {"civilian coward, civilian hit", Faction::Civilian, ActionType::Coward, Faction::Civilian, 2},
      {"civilian, the player's own side", Faction::Civilian, ActionType::Neutral, Faction::Player, 0},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Victims stand 30 m apart and the alarm radius is 20 m, so listeners left over from earlier
    // cases are out of reach of the next alarm.
    eng::Vector3 at(40, 0, 40.0f - 30.0f * static_cast<float>(n++));  // far apart: one alarm each
    auto& victim = MakeBystander("Victim", at, c.victim);
    auto& listener = MakeBystander("Listener", at + eng::Vector3(5, 0, 0), c.listener, c.temper);
    // A new attacker for each case, because the two-second limit counts per disturber and would
    // silence the later alarms of a shared one.
    CC::HitEntity& attacker = *h.Create("Attacker").AddComponent<CC::HitEntity>();
    registry().OverallAlarm(&attacker, &victim, at, 20);
    EXPECT_EQ(Root(listener).heard.size(), c.heard);
  }
}

TEST_F(EntityRegistryTest, KillsPayExperienceUnlessFriendlyAndTheKillEventHearsEveryPlayerKill) {
  int kills = 0;
  int token = registry().PlayerKillEvent.Add([&](CC::HitEntity*) { ++kills; });
  HumanoidStatusNPC& walker = Spawn({10, 0, 0});
  walker.ExperienceForAKill = 100;
  walker.Die(player);
  EXPECT_EQ(levels->gatheredExperience, 100);
  EXPECT_EQ(kills, 1);
  // Changed only after the first kill, so the total of 100 must come from the walker alone. The
  // friendly gang member's death adds nothing to it but still raises the event count to 2.
  CC::FactionsManager::Instance().ChangePlayerRelations(Faction::Gang, CC::Relations::Friendly);
  eng::GameObject* friendTemplate = NpcTemplate("Friend", Faction::Gang, ActionType::Neutral);
  Spawn({20, 0, 0}, friendTemplate).Die(player);
  EXPECT_EQ(levels->gatheredExperience, 100);
  EXPECT_EQ(kills, 2);
  // The handler writes to a local counter by reference, so it is removed before that counter goes
  // out of scope.
  registry().PlayerKillEvent.Remove(token);
}

TEST_F(EntityRegistryTest, AKillByThePlayersCarSeatIsACrimeWithoutExperienceOrKillEvent) {
  int kills = 0;
  int token = registry().PlayerKillEvent.Add([&](CC::HitEntity*) { ++kills; });
  eng::GameObject& car = h.Create("Car");
  car.SetLayer(Layer("BigDynamic"));
  auto* body = car.AddComponent<eng::BoxCollider>();
  auto* vehicle = car.AddComponent<Game::Vehicle::VehicleStatus>();
  auto* seat = h.Create("Seat", &car).AddComponent<Game::Enemy::DriverStatus>();
  // The seat is a separate hit entity standing in for the player. The death is credited to the
  // seat, which is why police standing drops by 1 while experience and the event stay untouched.
  seat->Init(player->gameObject(), true);
  vehicle->SetVehicleDriver(seat);
  HumanoidStatusNPC& walker = Spawn({10, 0, 0});
  walker.OnCollisionEnter(Contact(body, {-50, 0, 0}, {-1, 0, 0}));
  ASSERT_TRUE(walker.IsDead());
  EXPECT_EQ(walker.LastHitOwner.get(), seat);
  EXPECT_EQ(CC::FactionsManager::Instance().GetPlayerRelationsValue(Faction::Police), -1);
  EXPECT_EQ(levels->gatheredExperience, 0);
  EXPECT_EQ(kills, 0);
  registry().PlayerKillEvent.Remove(token);
}

TEST_F(EntityRegistryTest, AKilledNpcIsRememberedUntilThePoolGivesItOutAgain) {
  HumanoidStatusNPC& npc = Spawn({10, 0, 0});
  EXPECT_TRUE(registry().IsLiving(&npc));
  npc.Die(player);
  EXPECT_TRUE(registry().EntityWasKilled(&npc));
  EXPECT_FALSE(registry().IsLiving(&npc));
  HumanoidStatusNPC& again = Spawn({10, 0, 0});
  // The checks below mean something only if the pool hands back the same object: the killed mark
  // is looked up by entity, and reuse has to clear it.
  ASSERT_EQ(&again, &npc);  // the same pooled copy
  EXPECT_FALSE(registry().EntityWasKilled(&npc));
  EXPECT_TRUE(registry().IsLiving(&npc));
}

TEST_F(EntityRegistryTest, FindKeepsStrictlyWithinTheRadiusAndSkipsTheIgnoredTag) {
  HumanoidStatusNPC& atTwo = Spawn({102, 0, 100});
  // The NPC is exactly 2 m away, so a radius of 2 misses it and 2.01 finds it.
  EXPECT_EQ(registry().Find({100, 0, 100}, 2, "Player"), nullptr);
  EXPECT_EQ(registry().Find({100, 0, 100}, 2.01f, "Player"), &atTwo);
  atTwo.gameObject()->SetTag("Ignored");
  EXPECT_EQ(registry().Find({100, 0, 100}, 3, "Ignored"), nullptr);
}

TEST_F(EntityRegistryTest, FindAllClosestNpcsKeepsActiveNonPlayerStatusesWithinTheRadius) {
  HumanoidStatusNPC& near = Spawn({100, 0, 100});
  HumanoidStatusNPC& edge = Spawn({110, 0, 100});
  Spawn({111, 0, 100});
  HumanoidStatusNPC& lying = Spawn({101, 0, 100});
  lying.ReplaceOnRagdoll(true);
  auto& ally = MakeBystander("Ally", {100, 0, 101}, Faction::Player);
  (void)ally;
  // Unlike Find, this search includes its border: the NPC at exactly 10 m is kept and the one at
  // 11 m is not. The ragdolled NPC and the player's ally are left out though both are only 1 m
  // away. Comparing whole vectors also fixes the order, here the order of spawning.
  std::vector<Game::Enemy::BaseStatusNPC*> found = registry().FindAllClosestNPCs({100, 0, 100}, 10, false);
  EXPECT_EQ(found, (std::vector<Game::Enemy::BaseStatusNPC*>{&near, &edge}));
}

TEST_F(EntityRegistryTest, ThePlayersDeathClearsNpcsAroundAndEndsLyingRagdollsFartherAway) {
  HumanoidStatusNPC& close = Spawn({60, 0, 50});
  HumanoidStatusNPC& far = Spawn({300, 0, 50});
  HumanoidStatusNPC& lyingFar = Spawn({320, 0, 50});
  HumanoidStatusNPC& lyingClose = Spawn({70, 0, 50});
  lyingFar.ReplaceOnRagdoll(true);
  lyingClose.ReplaceOnRagdoll(true);
  lyingFar.LastHitOwner = player;  // the player knocked it down
  // With a radius of 160 m, the standing NPC 10 m away goes back to the pool and the one 250 m
  // away stays. For ragdolls it is the reverse: the one 20 m away is left lying, and the one 270 m
  // away dies within the next 15 frames (0.3 s), is pooled and is recorded as killed.
  registry().ReturnToPoolAllEnemiesAroundPoint(player->transform()->position(), 160);
  EXPECT_TRUE(Pooled(close));
  EXPECT_FALSE(Pooled(far));
  EXPECT_FALSE(lyingFar.IsDead());  // ended a moment later
  h.Frames(15);
  EXPECT_TRUE(lyingFar.IsDead());
  EXPECT_TRUE(Pooled(lyingFar));
  EXPECT_TRUE(registry().EntityWasKilled(&lyingFar));
  EXPECT_FALSE(lyingClose.IsDead());
  EXPECT_NE(lyingClose.CurrentRagdoll(), nullptr);
}

}  // namespace
