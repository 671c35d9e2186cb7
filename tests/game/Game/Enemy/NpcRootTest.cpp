// The NPC root: one pooled controller at a time switched by type, the alarm's switch to the fighter, the
// return to the pool outside the active sectors, the quiet type kept across uses, the controllers' animation
// graphs, and the template faults (a type without a link, a smash under the wrong controller).
#include <gtest/gtest.h>

#include "NpcBehaviourScene.h"
#include "eng/anim/Animator.h"
#include "eng/anim/Controller.h"

using namespace npctest;

namespace {

// Takes whole NPCs from the pool and compares what they report with the state of the controller
// they ran and the pool's count of clones in use. Changes meant for each clone go onto the
// template ahead of the spawn, while changes to a spawned NPC belong to that instance. Some tests
// return an NPC and spawn again to see what reuse keeps. Time moves where a test steps frames or
// fixed steps, so checks between two steps see the same instant.
class NpcRootTest : public NpcBehaviourScene {};

TEST_F(NpcRootTest, TheQuietControllerRunsFromThePoolAndEachSwitchPoolsTheOldOne) {
  BaseNPC& npc = SpawnWalker({0, 0, 0});
  auto* simple = Running<SimpleHumanoidController>(npc);
  ASSERT_NE(simple, nullptr);
  EXPECT_EQ(npc.CurrentControllerType(), Type::Simple);
  EXPECT_TRUE(simple->IsInited());
  EXPECT_EQ(simple->transform()->parent(), npc.transform());

  npc.ChangeController(Type::Pedestrian);
  // The old pointer can still be read after the switch because the pool keeps returned controllers
  // for reuse. It has to be both shut down and marked free.
  EXPECT_FALSE(simple->IsInited());
  EXPECT_FALSE(pool->IsInUse(simple->gameObject()));
  ASSERT_NE(Running<PedestrianHumanoidController>(npc), nullptr);

  pool->ReturnToPool(npc.gameObject());
  EXPECT_EQ(npc.CurrentController(), nullptr);
  EXPECT_EQ(npc.CurrentControllerType(), Type::None);
  // The pool's config is looked up by the template, not by the clone. Zero in use means that
  // returning the NPC also returned the controller parented to it.
  EXPECT_EQ(pool->GetConfig(pedestrianTemplate->gameObject())->ItemsInUse(), 0);
  EXPECT_EQ(h.log().ErrorCount(), 0);
}

TEST_F(NpcRootTest, ASwitchToTheRunningTypeKeepsTheInstanceWithItsTargetsAndTimers) {
  CC::Player& player = StandByPlayer();
  BaseNPC& npc = SpawnWalker({0, 0, 0});
  BaseControllerNPC* first = nullptr;
  npc.ChangeController(Type::Smart, first);
  auto* smart = dynamic_cast<SmartHumanoidController*>(first);
  ASSERT_NE(smart, nullptr);
  // The target and the armed timer mark this instance. If the repeated switch set the controller
  // up afresh, the two checks at the end would show it even though the pointer was the same.
  smart->AddPersonalTarget(&player);
  smart->InitBackToDummyLogic();
  BaseControllerNPC* again = nullptr;
  npc.ChangeController(Type::Smart, again);
  EXPECT_EQ(again, first);
  EXPECT_EQ(smart->PersonalTargets().size(), 1u);
  EXPECT_TRUE(smart->BackToDummyArmed());

  // A pedestrian standing blocked keeps counting across the repeated switch.
  BaseNPC& other = SpawnWalker({20, 0, 0});
  traffic->SetSidewalkPoints(Chain({{20, 0, 0}, {20, 0, 30}}));
  other.ChangeController(Type::Pedestrian);
  auto* walkerController = Running<PedestrianHumanoidController>(other);
  eng::GameObject& wall = h.Create("Wall");
  // The box is 0.5 deep around z = 1, so its near face is at 0.75. The pedestrian's bumper sits at
  // z = 0.75 with radius 0.3 and reaches 1.05, so it touches the wall from the start and the
  // walker can't follow the sidewalk along +z.
  wall.transform()->SetPosition({20, 1, 1});
  wall.AddComponent<eng::BoxCollider>()->SetSize({2, 1, 0.5f});
  h.Frames(100);
  const float stood = walkerController->StayingTime();
  EXPECT_GT(stood, 1.0f);
  other.ChangeController(Type::Pedestrian);
  EXPECT_EQ(Running<PedestrianHumanoidController>(other), walkerController);
  // Exact equality works because no frame runs between the two readings. A restarted timer would
  // read 0 here.
  EXPECT_EQ(walkerController->StayingTime(), stood);
}

struct AlarmCase {
  const char* name;
  Faction disturber;
  bool fighter;
};

class NpcAlarmTest : public NpcBehaviourScene, public ::testing::WithParamInterface<AlarmCase> {};

TEST_P(NpcAlarmTest, AnAlarmFromAnyoneNotFriendlyMakesAFighterHuntingTheDisturber) {
  // Police and Gang get rows; Military and NoneFaction get none here and still expect the fighter.
  // Civilian has no row either, but sharing the faction is enough to keep the NPC calm.
  CC::FactionsManager::Instance().NpcRelationsList.push_back({Faction::Civilian, Faction::Police, CC::Relations::Friendly});
  CC::FactionsManager::Instance().NpcRelationsList.push_back({Faction::Civilian, Faction::Gang, CC::Relations::Hostile});
  BaseNPC& npc = SpawnWalker({0, 0, 0});
  // Starting from Pedestrian rather than the quiet Simple type tells an ignored alarm apart from
  // one that resets the NPC to its quiet controller.
  npc.ChangeController(Type::Pedestrian);
  auto& disturber = MakeBystander("Disturber", {5, 0, 0}, GetParam().disturber);
  npc.OnAlarm(&disturber);
  if (!GetParam().fighter) {
    EXPECT_EQ(npc.CurrentControllerType(), Type::Pedestrian);
    return;
  }
  auto* smart = Running<SmartHumanoidController>(npc);
  ASSERT_NE(smart, nullptr);
  ASSERT_EQ(smart->PersonalTargets().size(), 1u);
  EXPECT_EQ(smart->PersonalTargets()[0].get(), &disturber);
  EXPECT_TRUE(smart->BackToDummyArmed());
}

INSTANTIATE_TEST_SUITE_P(Relations, NpcAlarmTest,
                         ::testing::Values(AlarmCase{"SameFaction", Faction::Civilian, false},
                                           AlarmCase{"FriendlyRow", Faction::Police, false},
                                           AlarmCase{"NeutralRow", Faction::Military, true},
                                           AlarmCase{"HostileRow", Faction::Gang, true},
                                           AlarmCase{"NoFaction", Faction::NoneFaction, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NpcRootTest, OutsideTheActiveSectorsItGoesBackAtTheSecondSlowUpdateAfterInitInsideItStays) {
  MakeCamera({50, 2, 50});
  auto& sectors = h.CreateWith<Game::Traffic::SectorManager>("SectorManager");
  // Both positions are checked first, so that a change in sector size fails here and not as a
  // puzzling pool result below.
  ASSERT_TRUE(sectors.IsInActiveSector({10, 0, 10}));
  ASSERT_FALSE(sectors.IsInActiveSector({-300, 0, -300}));
  BaseNPC& inside = SpawnWalker({10, 0, 10});
  BaseNPC& outside = SpawnWalker({-300, 0, -300});
  // A fixed step is 0.02 s: 49 steps end at 0.98 s, 51 more at 2 s, and the last 150 at 5 s, by
  // which time the inside NPC has outlived several slow updates.
  h.FixedSteps(49);  // 0.98 s: the grace is still running out
  EXPECT_TRUE(pool->IsInUse(outside.gameObject()));
  h.FixedSteps(51);  // 2 s
  EXPECT_FALSE(pool->IsInUse(outside.gameObject()));
  EXPECT_EQ(pool->GetConfig(simpleTemplate->gameObject())->ItemsInUse(), 1);  // the inside one's
  h.FixedSteps(150);
  EXPECT_TRUE(pool->IsInUse(inside.gameObject()));
}

TEST_F(NpcRootTest, AReusedNpcStartsWithTheQuietTypeThePreviousSpawnerLeft) {
  BaseNPC& npc = SpawnWalker({0, 0, 0});
  npc.QuietControllerType = Type::Pedestrian;  // as the traffic spawner leaves it
  pool->ReturnToPool(npc.gameObject());
  BaseNPC& again = SpawnWalker({3, 0, 0});
  // The test depends on getting the same instance back. Another clone would start with the
  // template's own quiet type and say nothing about reuse.
  ASSERT_EQ(&again, &npc);
  EXPECT_EQ(again.CurrentControllerType(), Type::Pedestrian);
}

TEST_F(NpcRootTest, AControllerBringsItsOwnGraphAndOneWithoutLeavesTheCurrentGraph) {
  walker->GetComponent<BaseNPC>()->NPCAnimator = walker->AddComponent<eng::Animator>();
  auto* brought = pedestrianTemplate->gameObject()->AddComponent<eng::Animator>();
  // This animator just carries the graph to hand over; the one that should play it is the NPC's
  // own, set on the line above.
  brought->SetEnabled(false);
  brought->Controller = "Animation/Controllers/NPC";
  pedestrianTemplate->AnimatorWithController = brought;
  BaseNPC& npc = SpawnWalker({0, 0, 0});
  auto own = eng::anim::ControllerAsset::Parse(
      R"({"parameters":[{"name":"Walk","type":"bool"}],"layers":[{"name":"Base","defaultState":"Own","states":[{"name":"Own"}]}]})",
      "Own");
  // The NPC starts with a graph of its own, so the comparison below can succeed only if the switch
  // replaced it.
  npc.NPCAnimator->SetController(own);

  BaseControllerNPC* pedestrian = nullptr;
  npc.ChangeController(Type::Pedestrian, pedestrian);
  const auto& graph = pedestrian->AnimatorWithController->runtimeAnimatorController();
  ASSERT_NE(graph, nullptr);
  EXPECT_EQ(npc.NPCAnimator->runtimeAnimatorController(), graph);
  npc.ChangeController(Type::Smart);  // no graph of its own
  EXPECT_EQ(npc.NPCAnimator->runtimeAnimatorController(), graph);
}

TEST_F(NpcRootTest, ATypeWithoutALinkIsLoggedOnceNamingTypeAndNpcAndLeavesItWithoutController) {
  // Pedestrian is the last entry the walker template lists, so dropping the last one removes
  // exactly that link. Reordering the list would break this test.
  walker->GetComponent<BaseNPC>()->Controllers.pop_back();  // no Pedestrian
  BaseNPC& npc = SpawnWalker({0, 0, 0});
  npc.ChangeController(Type::Pedestrian);
  EXPECT_TRUE(h.log().Contains("Controller type 'Pedestrian' for NPC 'Walker2(Clone)' not assigned!", eng::LogLevel::Error));
  EXPECT_EQ(npc.CurrentController(), nullptr);
  EXPECT_EQ(npc.CurrentControllerType(), Type::None);
  // The Simple controller is already back in the pool, so the switch lets go of the old one even
  // when the new type can't be found.
  EXPECT_EQ(pool->GetConfig(simpleTemplate->gameObject())->ItemsInUse(), 0);
  h.Frames(50);
  // Fifty frames without a controller add no further error, so the NPC's updates must cope with
  // having none.
  EXPECT_EQ(h.log().ErrorCount(), 1);

  // A quiet type of None always ends so.
  npc.QuietControllerType = Type::None;
  // The NPC goes back so that the next spawn reuses it with the quiet type None; the error then
  // comes from the spawn itself, with no switch asked for.
  pool->ReturnToPool(npc.gameObject());
  SpawnWalker({5, 0, 0});
  EXPECT_TRUE(h.log().Contains("Controller type 'None' for NPC 'Walker2(Clone)' not assigned!", eng::LogLevel::Error));
}

TEST_F(NpcRootTest, ASmashUnderAnythingButTheFighterIsAnErrorLineAndNothingElse) {
  eng::GameObject* robot = Template("Robot");
  auto* root = robot->AddComponent<Game::Enemy::HumanoidNPC>();
  auto* status = robot->AddComponent<HumanoidStatusNPC>();
  root->StatusNpc = status;
  root->Controllers = {{Type::Simple, simpleTemplate}, {Type::Smart, smartTemplate}};
  auto& npc = *pool->GetFromPool(robot)->GetComponent<Game::Enemy::HumanoidNPC>();
  npc.Smash();
  EXPECT_EQ(h.log().Count("Smash while its Simple controller runs", eng::LogLevel::Error), 1);
  npc.ChangeController(Type::Smart);
  npc.Smash();
  pool->ReturnToPool(npc.gameObject());
  // The total stays at one: the smash under the fighter and the one with no controller at all are
  // both silent, and just the one under Simple was logged.
  npc.Smash();  // nothing runs
  EXPECT_EQ(h.log().ErrorCount(), 1);
}

}  // namespace
