// NPC health statuses: hits and their alarm, collisions, the speed check, deaths with their drops and
// bodies, the ragdoll swap and getting up, drowning, the vehicle seat and body parts.
#include <gtest/gtest.h>

#include "Game/Character/Transformer.h"
#include "Game/Enemy/DriverStatus.h"
#include "Game/Enemy/RagdollDrowning.h"
#include "Game/Enemy/RagdollWakeUper.h"
#include "Game/Managers/GameManager.h"
#include "Game/Vehicle/DummyDriver.h"
#include "NpcScene.h"

using namespace npctest;
using Game::Enemy::BaseStatusNPC;
using Game::PickUps::PickUp;

namespace {

// Spawns pooled humanoids, hurts them through collisions, hits, water or a direct death, and
// checks health, ragdoll and pool together. A knocked-over NPC is switched off while a ragdoll
// stands in for it and may get up again; a dead one goes back to the pool and leaves its body
// behind. Its status is still read after that return, since the pool keeps the object. The fixture
// supplies a player and a friendly row between civilians and police, so crimes against civilians
// show as a falling police relation.
class NpcStatusTest : public NpcScene {
 protected:
  NpcStatusTest() {
    player = &StandByPlayer();
    player->Faction_ = Faction::Player;
    // The police guard civilians.
    factions().NpcRelationsList.push_back({Faction::Civilian, Faction::Police, CC::Relations::Friendly});
  }
  static CC::FactionsManager& factions() { return CC::FactionsManager::Instance(); }
  // The tests use this value as a count of the player's crimes: it starts at 0 and drops by one
  // for each attack or kill that is charged.
  float Police() { return factions().GetPlayerRelationsValue(Faction::Police); }

  CC::Player* player = nullptr;
};

// The walker faces +z.
TEST_F(NpcStatusTest, CollisionStrengthScalesByLayerAndFacingAndHurtsByItsSizeFromTen) {
  struct Case {
    const char* name;
    const char* layer;
    eng::Vector3 relative;
    eng::Vector3 normal;
    float damage;  // 0: no hit
  };
  const Case cases[] = {
      {"9.9 side-on", "Default", {9.9f, 0, 0}, {1, 0, 0}, 0},
      {"9.9 from a big dynamic", "BigDynamic", {9.9f, 0, 0}, {1, 0, 0}, 29.7f},
      {"9.9 along the facing", "Default", {0, 0, 9.9f}, {0, 0, 1}, 19.8f},
      {"-12 never heals", "Default", {-12, 0, 0}, {1, 0, 0}, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HumanoidStatusNPC& npc = Spawn({0, 0, 0});
    // Plenty of health and no ragdoll keep the NPC alive and standing, so the health difference is
    // the plain collision damage.
    npc.Health.Setup(1000, 1000);
    npc.Ragdollable = false;
    npc.OnCollisionEnter(Contact(Other(c.layer), c.relative, c.normal));
    EXPECT_NEAR(npc.Health.Current, 1000 - c.damage, 1e-3f);
    EXPECT_EQ(npc.LastDamageType, c.damage > 0 ? DamageType::Collision : DamageType::Instant);
    pool->ReturnToPool(npc.gameObject());
  }
}

TEST_F(NpcStatusTest, AHurtingCollisionKnocksOverAndOneThatKillsLeavesOneBody) {
  HumanoidStatusNPC& knocked = Spawn({0, 0, 0});
  knocked.OnCollisionEnter(Contact(Other("Default"), {12, 0, 0}, {1, 0, 0}));
  EXPECT_NE(knocked.CurrentRagdoll(), nullptr);
  EXPECT_NE(knocked.CurrentWakeUper(), nullptr);  // it may get up
  EXPECT_FALSE(knocked.gameObject()->activeSelf());

  HumanoidStatusNPC& killed = Spawn({10, 0, 0});
  // With 5 health left, the same 12 that merely knocked the first NPC over kills this one. The two
  // ragdolls counted below are one for the knocked NPC and one dead body; a third would mean the
  // swap ran twice.
  killed.Health.Current = 5;
  killed.OnCollisionEnter(Contact(Other("Default"), {12, 0, 0}, {1, 0, 0}));
  EXPECT_TRUE(killed.IsDead());
  EXPECT_TRUE(Pooled(killed));
  // The late knock-over request after the death made no second body.
  EXPECT_EQ(RagdollsInUse(), 2);
}

TEST_F(NpcStatusTest, ThePlayersHitAlarmsTheNeighboursBeforeItHurtsEvenWhenItKills) {
  HumanoidStatusNPC& victim = Spawn({0, 0, 0});
  auto& neighbour = MakeBystander("Neighbour", {12, 0, 0}, Faction::Civilian);
  // Stays at -1 if the neighbour never hears the alarm. Hearing it at the full 100 shows that the
  // alarm goes out ahead of the damage, and so also when the hit of 500 kills.
  float healthWhenHeard = -1;
  Root(neighbour).onAlarm = [&](CC::HitEntity*) { healthWhenHeard = victim.Health.Current; };
  Hit(victim, player, 500);
  EXPECT_EQ(Root(neighbour).heard, std::vector<CC::HitEntity*>{player});
  EXPECT_EQ(healthWhenHeard, 100);
  EXPECT_TRUE(victim.IsDead());
}

TEST_F(NpcStatusTest, TheDropFollowsThePlayersHealthAndTheTransformerMode) {
  struct Case {
    const char* name;
    float playerHealth;
    bool transformersGame;
    bool transformer;
    const char* dropped;  // nullptr: nothing
  };
  // The health pickup's limit includes 25 %: 25 still gives health, 26 gives money. In the
  // transformers game a robot leaves energy and a person leaves nothing at that spot.
  const Case cases[] = {
      {"player at 20 %", 20, false, false, "HealthPickup"},
      {"player at 25 %", 25, false, false, "HealthPickup"},
      {"player at 26 %", 26, false, false, "MoneyPickup"},
      {"robot in robot mode", 80, true, true, "EnergyPickup"},
      {"person in robot mode", 80, true, false, nullptr},
  };
  auto& game = h.CreateWith<Game::Managers::GameManager>("GameManager");
  eng::GameObject* robot = NpcTemplate("Robot", Faction::Transformer, ActionType::Agressive);
  robot->AddComponent<Game::Character::Transformer>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player->Health.Current = c.playerHealth;
    game.IsTransformersGame = c.transformersGame;
    HumanoidStatusNPC& npc = Spawn({3, 0, 0}, c.transformer ? robot : nullptr);
    // Pickups from earlier cases stay in the list, so the search starts at the count taken just
    // before this death.
    size_t before = pickups->DropedPickups().size();
    npc.Die(player);
    // The status's own drop lies a unit to its right; the fighter the hit woke may add its own on the left.
    std::vector<PickUp*> placed;
    for (size_t i = before; i < pickups->DropedPickups().size(); ++i)
      if (pickups->DropedPickups()[i]->transform()->position() == eng::Vector3(4, 0, 0))
        placed.push_back(pickups->DropedPickups()[i]);
    if (!c.dropped) {
      EXPECT_TRUE(placed.empty());
      continue;
    }
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed.back()->GetType().name, std::string(c.dropped));
  }
}

TEST_F(NpcStatusTest, ADeathLaunchesTheBodyByTheCappedDamageOnTheSmallDynamicLayer) {
  HumanoidStatusNPC& npc = Spawn({0, 0, 0});
  npc.Health.Current = 80;
  Hit(npc, nullptr, 80, DamageType::Bullet, {1, 0, 0});
  ASSERT_TRUE(Pooled(npc));
  // The blow of 80 is recorded as 30, and the bones' speed of 6 is a fifth of that. Uncapped, the
  // same ratio would give 16.
  EXPECT_FLOAT_EQ(npc.LastDamage, 30);
  eng::GameObject* body = DeadBody();
  ASSERT_NE(body, nullptr);
  // Both bones must get the full speed and the new layer, so that the body flies off as one piece.
  for (const char* bone : {"metarig/hips", "metarig/hips/spine"}) {
    SCOPED_TRACE(bone);
    eng::Transform* t = body->transform()->Find(bone);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->gameObject()->GetComponent<eng::Rigidbody>()->velocity(), eng::Vector3(6, 0, 0));
    EXPECT_EQ(t->gameObject()->layer(), Layer("SmallDynamic"));
  }
  // Posed from the model: the hips stand where the model's hips stood.
  EXPECT_EQ(body->transform()->Find("metarig/hips")->position(), eng::Vector3(0, 1, 0));
}

TEST_F(NpcStatusTest, ASecondSwapWhileARagdollStandsInGivesNothing) {
  HumanoidStatusNPC& npc = Spawn({0, 0, 0});
  eng::GameObject* first = nullptr;
  npc.ReplaceOnRagdoll(true, first);
  ASSERT_NE(first, nullptr);
  // Filled with the first ragdoll on purpose: it comes back null only if the refused swap clears
  // the caller's pointer.
  eng::GameObject* second = first;
  npc.ReplaceOnRagdoll(true, second);
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(npc.CurrentRagdoll(), first);
  EXPECT_EQ(RagdollsInUse(), 1);
}

TEST_F(NpcStatusTest, WithoutARagdollTemplateItNeverSwapsAndSaysNothing) {
  HumanoidStatusNPC& npc = Spawn({0, 0, 0});
  // Clears the ragdoll on this clone and leaves the shared template alone. Three collisions of 12
  // take 36 of its 100 health, so it is still alive and standing when the missing ragdoll is
  // checked.
  npc.Ragdoll.Reset();
  for (int i = 0; i < 3; ++i) npc.OnCollisionEnter(Contact(Other("Default"), {12, 0, 0}, {1, 0, 0}));
  EXPECT_EQ(npc.CurrentRagdoll(), nullptr);
  EXPECT_TRUE(npc.gameObject()->activeSelf());
  npc.Die(player);
  EXPECT_TRUE(Pooled(npc));
  EXPECT_EQ(h.log().ErrorCount(), 0);
}

TEST_F(NpcStatusTest, BeingCarriedFasterThan8MetresASecondKnocksOverOnlyAfterTheFirstTwoSeconds) {
  HumanoidStatusNPC& early = Spawn({0, 0, 0});
  h.FixedSteps(10);
  // Moved at 0.2 s and watched until 1.2 s. Nine units within a second is over the limit of 8, but
  // the NPC is still inside its first two seconds.
  early.transform()->SetPosition({9, 0, 0});
  h.FixedSteps(50);
  EXPECT_EQ(early.CurrentRagdoll(), nullptr);

  HumanoidStatusNPC& late = Spawn({30, 0, 0});
  h.FixedSteps(125);  // 2.5 s
  // At 2.5 s the grace is over, so a similar jump now knocks the NPC over and gives it a wake-up
  // helper.
  late.transform()->SetPosition({39, 5, 0});
  h.FixedSteps(50);
  EXPECT_NE(late.CurrentRagdoll(), nullptr);
  EXPECT_NE(late.CurrentWakeUper(), nullptr);
}

TEST_F(NpcStatusTest, AKnockedOverNpcGetsUpWhereItsBodyLiesAndItsRagdollGoesBack) {
  HumanoidStatusNPC& npc = Spawn({0, 0, 0});
  // Hurt before the swap, so that the 70 health checked after it gets up shows the damage survives
  // the time as a ragdoll and isn't reset.
  Hit(npc, nullptr, 30);
  npc.ReplaceOnRagdoll(true);
  ASSERT_NE(npc.CurrentRagdoll(), nullptr);
  h.FixedSteps(250);  // the body comes to rest and is checked once a second
  EXPECT_TRUE(npc.gameObject()->activeSelf());
  EXPECT_FALSE(npc.IsDead());
  EXPECT_FLOAT_EQ(npc.Health.Current, 70);
  EXPECT_EQ(npc.CurrentRagdoll(), nullptr);
  EXPECT_EQ(RagdollsInUse(), 0);
}

TEST_F(NpcStatusTest, KillingTheLyingRagdollKillsTheNpcAsThePlayersCrime) {
  HumanoidStatusNPC& npc = Spawn({0, 0, 0});
  npc.ReplaceOnRagdoll(true);
  // The lying body has a health entity of its own. Hits on it have to be passed on with their
  // owner, or the NPC would not die and the player would not be charged.
  auto* ragdollStatus = npc.CurrentWakeUper()->GetComponent<Game::Enemy::RagdollStatus>();
  ASSERT_NE(ragdollStatus, nullptr);
  Hit(*ragdollStatus, player, 500);
  EXPECT_TRUE(npc.IsDead());
  EXPECT_TRUE(Pooled(npc));
  EXPECT_EQ(npc.LastHitOwner.get(), player);
  EXPECT_EQ(Police(), -2);  // the killing blow reaches it as the first attack on it, then the kill
  EXPECT_NE(DeadBody(), nullptr);
}

TEST_F(NpcStatusTest, DrowningHurtsTwelveAndTheDrownedBodyFloatsAtTheHeightBeforeTheLastHit) {
  HumanoidStatusNPC& npc = Spawn({0, -5, 0});
  npc.Drowning(-2, 1);
  EXPECT_FLOAT_EQ(npc.Health.Current, 88);
  EXPECT_TRUE(npc.IsInWater);
  npc.Health.Current = 10;
  // Each call takes 12, so 10 health is not enough. The body gets the -2 of the first call, not
  // the -1 passed with the killing one, which is why the two heights differ.
  npc.Drowning(-1, 1);
  ASSERT_TRUE(npc.IsDead());
  eng::GameObject* body = DeadBody();
  ASSERT_NE(body, nullptr);
  auto* sinking = body->GetComponent<Game::Enemy::RagdollDrowning>();
  ASSERT_NE(sinking, nullptr);
  EXPECT_EQ(sinking->WaterHight(), -2);
  EXPECT_FALSE(npc.IsInWater);  // cleared with its return to the pool
}

TEST_F(NpcStatusTest, AMissingPickupTemplateStillPoolsTheDeadAndFreesItsPedestrianSlot) {
  MakePickUpManager(false);
  HumanoidStatusNPC& npc = Spawn({0, 0, 0});
  traffic->TakePedestrianSlot(npc.BaseNPC_.get());
  // Stands in for a spawner's hook: the slot is freed when the NPC returns to the pool. A death
  // that stopped at the missing pickup would leave the count at 1.
  pool->AddBeforeReturnEvent(npc.gameObject(), [this](eng::GameObject*) { traffic->FreePedestrianSlot(); });
  ASSERT_EQ(traffic->currentPedestrianCount, 1);
  npc.Die(player);
  EXPECT_TRUE(Pooled(npc));
  EXPECT_EQ(traffic->currentPedestrianCount, 0);
  EXPECT_TRUE(traffic->SpawnedNpcs().empty());
  EXPECT_TRUE(h.log().Contains("Pickup Money not assigned!", eng::LogLevel::Error));
}

TEST_F(NpcStatusTest, ABodyPartPassesMeleeBlowsUnscaledAndOtherHitsByItsFactor) {
  HumanoidStatusNPC& npc = Spawn({0, 0, 0});
  npc.Health.Setup(1000, 1000);
  auto* head = npc.transform()->Find("Model/metarig/hips/spine/head")->gameObject()->GetComponent<Game::Enemy::BodyPartDamageReciever>();
  // The head's factor is 3. A melee blow of 10 takes 10, from 1000 to 990; a bullet of 10 takes
  // 30, down to 960.
  Hit(*head, nullptr, 10, DamageType::MeleeHit);
  EXPECT_FLOAT_EQ(npc.Health.Current, 990);
  Hit(*head, nullptr, 10, DamageType::Bullet);
  EXPECT_FLOAT_EQ(npc.Health.Current, 960);
  EXPECT_FALSE(head->IsDead());  // its own health is never used
}

// A car with a seat health entity for its driver.
class SeatTest : public NpcStatusTest {
 protected:
  Game::Enemy::DriverStatus& Seat(eng::GameObject& driver, bool vulnerable) {
    eng::GameObject& car = h.Create("Car");
    car.AddComponent<eng::BoxCollider>()->SetSize({2, 1.5f, 4});
    auto* vehicle = car.AddComponent<Game::Vehicle::VehicleStatus>();
    auto* seat = h.Create("Seat", &car).AddComponent<Game::Enemy::DriverStatus>();
    // The seat takes its faction and health from the driver here, so the driver has to be complete
    // before this helper is called.
    seat->Init(&driver, vulnerable);
    vehicle->SetVehicleDriver(seat);
    return *seat;
  }
};

TEST_F(SeatTest, AnArmouredNpcSeatTakesOnlyInstantDamageAndCopiesTheDriversNpc) {
  eng::GameObject& driver = h.Create("DummyDriver");
  driver.AddComponent<Game::Vehicle::DummyDriver>()->DriverNPC = npcTemplate;
  // Current and maximum differ so that the seat must copy both; a seat that merely filled up to
  // the maximum would start at 80. It has to be set before the seat is made.
  npcTemplate->GetComponent<HumanoidStatusNPC>()->Health.Setup(60, 80);
  auto& seat = Seat(driver, false);
  EXPECT_FALSE(seat.IsPlayer());
  EXPECT_TRUE(seat.InArmoredVehicle());
  EXPECT_EQ(seat.Faction_, Faction::Civilian);
  EXPECT_EQ(seat.Health.Max, 80);
  EXPECT_EQ(seat.Defence_, npcTemplate->GetComponent<HumanoidStatusNPC>()->Defence_);  // shared
  Hit(seat, player, 50, DamageType::Bullet);
  Hit(seat, player, 50, DamageType::Explosion);
  // Bullet and explosion, 100 together, would have killed a driver with 60. The Instant hits then
  // take it to 50 and below zero, and the death is also noted on the dummy driver.
  EXPECT_EQ(seat.Health.Current, 60);
  EXPECT_EQ(Police(), 0);  // a blocked shot is no attack
  Hit(seat, player, 10, DamageType::Instant);
  EXPECT_EQ(seat.Health.Current, 50);
  EXPECT_EQ(Police(), -1);  // the first attack on a civilian driver
  Hit(seat, player, 100, DamageType::Instant);
  EXPECT_TRUE(driver.GetComponent<Game::Vehicle::DummyDriver>()->DriverDead);
  EXPECT_TRUE(seat.IsDead());
}

TEST_F(SeatTest, ThePlayersSeatPassesHitsToThePlayerAndArmourFailsARobot) {
  player->Health.Setup(100, 100);
  auto& seat = Seat(*player->gameObject(), false);
  EXPECT_TRUE(seat.IsPlayer());
  EXPECT_EQ(seat.Faction_, Faction::Player);
  Hit(seat, nullptr, 20, DamageType::Bullet);
  EXPECT_EQ(player->Health.Current, 100);
  // Set after the seat was made, so the seat has to look at the player when the hit comes. The
  // first 20 is stopped by the armour; the second goes through and leaves 80.
  player->IsTransformer = true;
  Hit(seat, nullptr, 20, DamageType::Bullet);
  EXPECT_EQ(player->Health.Current, 80);
  EXPECT_EQ(seat.Health.Current, seat.Health.Max);  // the seat's own health is untouched
}

}  // namespace
