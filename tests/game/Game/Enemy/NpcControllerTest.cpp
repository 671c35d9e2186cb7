// An NPC root switching between the controller templates it links: the running one goes back to the pool,
// asking for the running type gives it again, and a type without a link is a template fault.
#include <gtest/gtest.h>

#include <stdexcept>

#include "NpcScene.h"

using namespace npctest;
using Game::Enemy::BaseControllerNPC;
using Type = BaseNPC::NPCControllerType;

namespace {

class NpcControllerTest : public NpcScene {};

TEST_F(NpcControllerTest, ASwitchPoolsTheRunningControllerAndTheSameTypeKeepsIt) {
  BaseNPC* npc = Spawn({3, 0, 4}).BaseNPC_.get();
  ASSERT_NE(npc, nullptr);
  BaseControllerNPC* simple = npc->ChangeController(Type::Simple);
  ASSERT_NE(simple, nullptr);
  EXPECT_TRUE(simple->IsInited());
  EXPECT_EQ(simple->CurrentControlledNpc(), npc);
  EXPECT_EQ(simple->transform()->parent(), npc->transform());
  EXPECT_EQ(npc->ChangeController(Type::Simple), simple);
  EXPECT_EQ(pool->GetConfig(simpleController)->ItemsInUse(), 1);

  auto* smart = dynamic_cast<Game::Enemy::SmartHumanoidController*>(npc->ChangeController(Type::Smart));
  ASSERT_NE(smart, nullptr);
  EXPECT_EQ(npc->CurrentController(), smart);
  EXPECT_EQ(npc->CurrentControllerType(), Type::Smart);
  EXPECT_FALSE(simple->IsInited());
  EXPECT_EQ(pool->GetConfig(simpleController)->ItemsInUse(), 0);
}

TEST_F(NpcControllerTest, ATypeWithoutALinkThrowsAndLeavesTheNpcWithoutAController) {
  BaseNPC* npc = Spawn({0, 0, 0}).BaseNPC_.get();
  BaseControllerNPC* simple = npc->ChangeController(Type::Simple);
  npc->Controllers.pop_back();  // no Pedestrian link any more
  for (Type type : {Type::Pedestrian, Type::None}) {
    try {
      npc->ChangeController(type);
      FAIL() << "no link";
    } catch (const std::logic_error& e) {
      const std::string name = type == Type::None ? "None" : "Pedestrian";
      EXPECT_EQ(std::string(e.what()), "Controller type '" + name + "' for NPC 'Walker(Clone)' not assigned!");
    }
    EXPECT_EQ(npc->CurrentController(), nullptr);
    EXPECT_EQ(npc->CurrentControllerType(), Type::None);
  }
  EXPECT_FALSE(simple->IsInited()) << "the previous one went first";
}

}  // namespace
