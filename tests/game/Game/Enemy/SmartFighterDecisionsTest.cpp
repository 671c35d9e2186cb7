// The smart fighter's targets and decisions on the baked arena, with the shipped fighter and weapon sets.
#include <algorithm>

#include "Game/Enemy/DriverStatus.h"
#include "Game/Enemy/SimpleHumanoidController.h"
#include "Game/Vehicle/DrivableVehicle.h"
#include "Game/Vehicle/VehicleStatus.h"
#include "FighterArena.h"

namespace fightertest {
namespace {

// Places one smart fighter and the arena's player at known spots, hands the player over as a
// target and calls SlowUpdate, which takes one decision. The tests then read its outcome: the
// action state, the chosen target, the attack distance and the flags for moving and attacking.
// Adding a target decides nothing until SlowUpdate runs, so the order is place, add, update,
// check. The timed tests let frames run instead, and follow the fighter from its countdown through
// the search to the change of controller on its NPC.
class SmartFighterDecisionsTest : public FighterArena {};

TEST_F(SmartFighterDecisionsTest, TemperDecidesBetweenEngagingAndFleeing) {
  struct Case {
    const char* name;
    ActionType temper;
    float healthShare;
    State expected;
  };
  // The two neutral rows pin the limit: a share of 0.31 still fights, exactly 0.3 already flees.
  // The other two rows show temper outweighing health, at 10 % and at full.
  const Case cases[] = {
      {"aggressive at 10 %", ActionType::Agressive, 0.1f, State::Enemy},
      {"neutral at 31 %", ActionType::Neutral, 0.31f, State::Enemy},
      {"neutral at exactly 30 %", ActionType::Neutral, 0.3f, State::RunOut},
      {"coward at full health", ActionType::Coward, 1.0f, State::RunOut},
  };
  float x = -20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // x grows before it is used, so the fighters stand at -12, -4, 4 and 12 and do not overlap.
    SmartHumanoidController& f = Fighter("Gangster", {x += 8, 0, 0}, c.temper);
    auto& status = Status(f);
    status.Health.Current = status.Health.Max * c.healthShare;
    f.AddPersonalTarget(player);
    f.SlowUpdate();
    EXPECT_EQ(f.CurrentActionState(), c.expected);
    EXPECT_EQ(f.EnemyTarget(), player);
    EXPECT_TRUE(f.MoveToDestination());
    if (c.expected == State::RunOut) {
      EXPECT_FLOAT_EQ(f.MoveSpeed(), f.RunSpeed * SmartHumanoidController::RunOutSpeedCounter);
    }
  }
}

TEST_F(SmartFighterDecisionsTest, AnAirborneTargetDoublesTheRangeIsShotWithoutAStraightPathAndIsNotChasedTooHigh) {
  SmartHumanoidController& police = Fighter("Police", {0, 0, 0});
  ASSERT_NE(Armed<Game::Weapons::RangedWeapon>(police), nullptr);
  // The player 2 m up (jumping) 20 m away: beyond the pistol's 15 m, within twice that.
  Place(*player, {0, 2, 20});
  police.AddPersonalTarget(player);
  police.SlowUpdate();
  // The player is 20 m off along the ground. With the pistol's 15 m doubled to 30 m the shot is
  // allowed, although the plain range would refuse it.
  EXPECT_FLOAT_EQ(police.AttackDistance(), police.RangeAttackDistance * 2);
  EXPECT_TRUE(police.AttackEnemy());
  // The target point is the ground below the player, so its height is near 0 while the player
  // hangs at 2 m.
  EXPECT_NEAR(police.EnemyTargetPosition().y, 0, 0.05f);
  // On a 2 m block it stands on ground: the plain range, and no shot from 20 m.
  Block({0, 0, 20}, {2, 2, 2});
  h.Frame();
  // Put back at the height of the block's top after the frame, so that the decision starts from
  // the same spot as the first one. What differs is the ground under the player.
  Place(*player, {0, 2, 20});
  police.SlowUpdate();
  EXPECT_FLOAT_EQ(police.AttackDistance(), police.RangeAttackDistance);
  EXPECT_FALSE(police.AttackEnemy());

  // A fist fighter's reach is 3.4 m: a player 4 m up is not chased; 1.2 m up it is.
  struct Case {
    float height;
    bool chased;
  };
  float x = 6;
  for (Case c : {Case{4, false}, Case{1.2f, true}}) {
    SCOPED_TRACE(c.height);
    // The brawlers stand at x 12 and 18, each with the player 6 m ahead. Both passes pick the
    // player as enemy; the height alone decides whether the fighter sets off.
    SmartHumanoidController& brawler = Fighter("Civilian", {x += 6, 0, 0});
    ASSERT_NE(Armed<Game::Weapons::MeleeWeapon>(brawler), nullptr);
    Place(*player, {x, c.height, 6});
    brawler.AddPersonalTarget(player);
    brawler.SlowUpdate();
    EXPECT_EQ(brawler.CurrentActionState(), State::Enemy);
    EXPECT_EQ(brawler.MoveToDestination(), c.chased);
  }
}

TEST_F(SmartFighterDecisionsTest, NothingBelowTheTargetKeepsTheLastGroundPoint) {
  SmartHumanoidController& f = Fighter("Gangster", {0, 0, 0});
  Place(*player, {4, 0, 6});
  f.AddPersonalTarget(player);
  f.SlowUpdate();
  // Kept as a copy, so the next decision cannot change the value it is compared with.
  const eng::Vector3 ground = f.EnemyTargetPosition();
  EXPECT_NEAR(Flat(ground).x, 4, 0.05f);
  Place(*player, {9, -3, 9});  // under the floor: no ground below
  f.SlowUpdate();
  // Exact equality is meant: the old point near x 4 stays, and is not replaced by one computed for
  // x 9.
  EXPECT_EQ(f.EnemyTargetPosition(), ground);
  EXPECT_EQ(f.EnemyTarget(), player);
}

TEST_F(SmartFighterDecisionsTest, ThePlayerLeavingSightStaysButOthersGoUnlessTheFighterFlees) {
  SmartHumanoidController& f = Fighter("Gangster", {0, 0, 0});
  auto& rival = MakeBystander<Game::Enemy::HumanoidStatusNPC>("Rival", {3, 0, 3}, Faction::Police);
  f.AddTarget(player, false);
  f.AddTarget(&rival, false);
  f.RemoveTarget(player, true);
  f.RemoveTarget(&rival, true);
  // Must stop the test on failure, because front() on an empty list is undefined.
  ASSERT_EQ(f.TargetsInSight().size(), 1u);
  EXPECT_EQ(f.TargetsInSight().front().get(), player);

  SmartHumanoidController& coward = Fighter("Gangster", {-6, 0, 0}, ActionType::Coward);
  coward.AddTarget(&rival, false);
  coward.AddPersonalTarget(player);
  // This decision has to come before the rival is removed: it puts the coward into RunOut, and
  // that state is what keeps the rival on the list.
  coward.SlowUpdate();
  ASSERT_EQ(coward.CurrentActionState(), State::RunOut);
  coward.RemoveTarget(&rival, true);
  const auto& watched = coward.TargetsInSight();
  // The list may hold more than the rival, so it is searched rather than checked by position.
  EXPECT_TRUE(std::any_of(watched.begin(), watched.end(), [&](const auto& e) { return e.get() == &rival; }));
}

TEST_F(SmartFighterDecisionsTest, AFriendIsNeverAddedAndOneThatBecomesFriendlyIsPassedOver) {
  SmartHumanoidController& f = Fighter("Gangster", {0, 0, 0});
  auto& mate = MakeBystander<Game::Enemy::HumanoidStatusNPC>("Mate", {2, 0, 2}, Faction::Gang);
  f.AddPersonalTarget(&mate);
  f.AddTarget(&mate, true);
  EXPECT_TRUE(f.PersonalTargets().empty());
  EXPECT_TRUE(f.SecondaryTargets().empty());

  f.AddPersonalTarget(player);
  // The relation changes after the player was accepted as a target, so the check made when adding
  // cannot catch it. The decision itself has to pass over a friend already on the list.
  CC::FactionsManager::Instance().ChangePlayerRelations(Faction::Gang, Relations::Friendly);
  f.SlowUpdate();
  EXPECT_EQ(f.EnemyTarget(), nullptr);
}

TEST_F(SmartFighterDecisionsTest, ThePlayerInACarBecomesItsSeatOrTheArmouredVehicle) {
  for (bool armoured : {false, true}) {
    SCOPED_TRACE(armoured ? "armoured" : "plain car");
    SmartHumanoidController& f = Fighter("Gangster", {armoured ? 10.0f : -10.0f, 0, 0});
    Place(*player, {0, 0, 8});
    f.AddPersonalTarget(player);
    f.SlowUpdate();
    ASSERT_EQ(f.EnemyTarget(), player);

    eng::GameObject& car = h.Create(armoured ? "Tank" : "Car");
    car.transform()->SetPosition({0, 0, 8});
    car.AddComponent<Game::Vehicle::DrivableVehicle>();
    auto* carStatus = car.AddComponent<Game::Vehicle::VehicleStatus>();
    eng::GameObject& seat = h.Create("Seat", &car);
    auto* seatStatus = seat.AddComponent<Game::Enemy::DriverStatus>();
    // The flag is true for the plain car and false for the tank. It decides which status the
    // fighter ends up with: the seat's for true, the vehicle's own for false.
    seatStatus->Init(player->gameObject(), !armoured);
    // The link from the player to its seat must be in place before the next decision, which
    // follows it once the player is hidden.
    player->initiatedDriverStatusGO = &seat;
    player->gameObject()->SetActive(false);
    f.SlowUpdate();  // the hidden player hands over to its seat
    f.SlowUpdate();
    // The two statuses are pointers to different classes, so one is cast to HitEntity to give the
    // conditional expression a common type.
    EXPECT_EQ(f.EnemyTarget(), armoured ? static_cast<CC::HitEntity*>(carStatus) : seatStatus);
    for (const auto& e : f.PersonalTargets()) EXPECT_NE(e.get(), player);
    // The next pass targets the same player on foot first, so it has to be visible again and no
    // longer linked to this seat.
    player->gameObject()->SetActive(true);
    player->initiatedDriverStatusGO.Reset();
  }
}

TEST_F(SmartFighterDecisionsTest, WithTheReturnArmedItCountsDownSearchesThreeSecondsAndCalmsDown) {
  SmartHumanoidController& f = Fighter("Gangster", {0, 0, 0});
  BaseNPC& npc = Npc(f);
  f.InitBackToDummyLogic();
  ASSERT_TRUE(f.BackToDummyArmed());
  // 25 decisions of one 0.02 s physics step each: 12.5 s; then 3 s of search steps.
  const float countdown = RunUntil([&] { return f.SearchStartTime() != 0; }, 20);
  // 25 decisions in 12.5 s are 0.5 s apart, so the tolerance of 0.6 s leaves room for one decision
  // more or less.
  EXPECT_NEAR(countdown, 12.5f, 0.6f);
  EXPECT_EQ(npc.CurrentControllerType(), Type::Smart);
  const float search = RunUntil([&] { return npc.CurrentControllerType() != Type::Smart; }, 10);
  EXPECT_NEAR(search, 3.0f, 0.6f);
  EXPECT_EQ(npc.CurrentControllerType(), npc.QuietControllerType);
  EXPECT_FALSE(f.IsInited());
  EXPECT_EQ(h.log().ErrorCount(), 0);
}

TEST_F(SmartFighterDecisionsTest, ASearchCutShortByATargetResumesWithItsOldStart) {
  SmartHumanoidController& f = Fighter("Gangster", {0, 0, 0});
  BaseNPC& npc = Npc(f);
  f.InitBackToDummyLogic();
  RunUntil([&] { return f.SearchStartTime() != 0; }, 20);
  const float started = f.SearchStartTime();
  // Without a real start time the comparison further down would hold for a search that never
  // began.
  ASSERT_GT(started, 0);
  h.Frames(25);  // half a second of searching
  f.AddPersonalTarget(player);
  RunUntil([&] { return f.EnemyTarget() == player; }, 2);
  ASSERT_EQ(f.EnemyTarget(), player);
  EXPECT_EQ(f.SearchStartTime(), started);
  // Lost again: the countdown runs once more, and the first search step finds its 3 s long gone.
  Place(*player, {0, 0, 25});
  // Hidden and with no seat to hand over to, the player is lost as a target, which lets the
  // countdown start again.
  player->gameObject()->SetActive(false);
  const float back = RunUntil([&] { return npc.CurrentControllerType() != Type::Smart; }, 20);
  // The 12.5 s countdown fits below 14 s. A search begun afresh would add its 3 s and end at about
  // 15.5 s, so this limit tells the two apart.
  EXPECT_LT(back, 14.0f);
  EXPECT_EQ(npc.CurrentControllerType(), Type::Simple);
  player->gameObject()->SetActive(true);
}

TEST_F(SmartFighterDecisionsTest, WithoutTheReturnArmedItStandsAndNeverGivesUp) {
  SmartHumanoidController& f = Fighter("Gangster", {0, 0, 0});
  // An armed fighter would be back after 12.5 + 3 = 15.5 s, so 20 s is long enough to show that
  // this one stays.
  h.Frames(1000);  // 20 s
  EXPECT_EQ(Npc(f).CurrentControllerType(), Type::Smart);
  EXPECT_EQ(f.CurrentActionState(), State::None);
}

TEST_F(SmartFighterDecisionsTest, AHandedNewCharacterStartsWithEmptyLists) {
  SmartHumanoidController& f = Fighter("Gangster", {0, 0, 0});
  f.AddPersonalTarget(player);
  BaseNPC& npc = Npc(f);
  npc.ChangeController(Type::Simple);
  BaseControllerNPC* again = nullptr;
  npc.ChangeController(Type::Smart, again);
  // The empty lists below prove something only if this is the same object that held the player
  // before.
  ASSERT_EQ(again, &f);  // the pooled fighter came back
  EXPECT_TRUE(f.PersonalTargets().empty());
  EXPECT_TRUE(f.TargetsInSight().empty());
  EXPECT_EQ(f.CurrentActionState(), State::None);
}

TEST_F(SmartFighterDecisionsTest, ALineOfFireThroughAWallIsBlocked) {
  SmartHumanoidController& f = Fighter("Gangster", {0, 0, 0});
  Place(*player, {0, 0, 8});
  // Checked before the wall is built, so that the later refusal can only come from the wall at z
  // 4, halfway to the player.
  EXPECT_TRUE(f.TargetInSightLine(player));
  Block({0, 0, 4}, {4, 3, 0.4f}, "SimpleStaticObject");
  h.Frame();
  EXPECT_FALSE(f.TargetInSightLine(player));
  f.AddPersonalTarget(player);
  f.SlowUpdate();
  // At 8 m the player is well within the pistol's 15 m, so it is the blocked line and not the
  // distance that forbids the shot.
  EXPECT_FALSE(f.AttackEnemy());
  EXPECT_TRUE(f.MoveToDestination());  // it goes round
}

TEST_F(SmartFighterDecisionsTest, OffTheMeshItStandsTurnsAndStillAttacksInRange) {
  SmartHumanoidController& f = Fighter("Police", {45, 0, 45});
  Place(*player, {45, 0, 53});
  f.AddPersonalTarget(player);
  f.SlowUpdate();
  EXPECT_EQ(f.CurrentActionState(), State::Enemy);
  // No path can be planned from here, so it stays put. The player is 8 m away, within the pistol's
  // range, and the attack does not depend on a path.
  EXPECT_FALSE(f.MoveToDestination());
  EXPECT_TRUE(f.AttackEnemy());
  h.Frames(50);
  EXPECT_EQ(h.log().ErrorCount(), 0);
}

TEST_F(SmartFighterDecisionsTest, ADeadFighterDropsTheBulletsOfItsGun) {
  SmartHumanoidController& f = Fighter("Police", {0, 0, 0});
  ASSERT_NE(Armed<Game::Weapons::RangedWeapon>(f), nullptr);
  const size_t before = pickups->DropedPickups().size();
  eng::Transform* root = Npc(f).transform();
  // Worked out before the death, which may move the body: the expected spot is one metre to the
  // fighter's left.
  const eng::Vector3 left = root->position() - root->right();
  Status(f).Die(player);
  bool found = false;
  // Looks through the pickups added since the count was taken, so older ones cannot satisfy the
  // test. One match is enough, as the death may drop other things too.
  for (size_t i = before; i < pickups->DropedPickups().size(); ++i)
    found = found || (pickups->DropedPickups()[i]->transform()->position() - left).magnitude() < 0.01f;
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace fightertest
