// What the NPCs use of the world streaming so far: the sector grid around the camera, the traffic manager's
// pedestrian slots and police calming, and the respawn points holding back killed NPCs.
#include <gtest/gtest.h>

#include <stdexcept>

#include "../Enemy/NpcScene.h"
#include "Game/Traffic/ObjectRespawner.h"
#include "Game/Traffic/SectorManager.h"
#include "eng/core/Time.h"
#include "eng/render/Camera.h"

using namespace npctest;
using Game::Enemy::BaseNPC;
using Game::Traffic::SectorManager;
using Game::Traffic::TrafficManager;

namespace {

class StreamingSeamsTest : public NpcScene {};

TEST_F(StreamingSeamsTest, TheGridIsActiveAroundTheCameraAndFailsLoudlyBeforeItWakes) {
  try {
    SectorManager::Instance();
    FAIL() << "no grid yet";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "SectorManager is not initialized");
  }
  eng::GameObject& cam = h.Create("Camera");
  cam.SetTag("MainCamera");
  cam.AddComponent<eng::Camera>();
  cam.transform()->SetPosition({150, 10, 150});  // sector 6 + 6·10 of the 10 × 10 grid of 100 m about the origin
  eng::GameObject& go = h.Create("SectorManager");
  go.SetActive(false);
  auto* grid = go.AddComponent<SectorManager>();
  grid->SectorSize = 100;
  grid->SectorLineCount = 10;
  go.SetActive(true);
  EXPECT_EQ(grid->GetSector({150, 0, 150}), 66);
  EXPECT_TRUE(grid->IsInActiveSector({120, 0, 180}));
  EXPECT_TRUE(grid->IsInActiveSector({250, 0, 50}));   // a corner neighbour
  EXPECT_FALSE(grid->IsInActiveSector({320, 0, 150}));  // two sectors away
  EXPECT_FALSE(grid->IsInActiveSector({-150, 0, -150}));
}

TEST_F(StreamingSeamsTest, APedestrianSlotTracksItsNpcUntilThePoolTakesItBack) {
  EXPECT_EQ(&TrafficManager::Instance(), traffic);
  HumanoidStatusNPC& walker = Spawn({0, 0, 0});
  traffic->TakePedestrianSlot(walker.BaseNPC_.get());
  traffic->TakePedestrianSlot(nullptr);  // counted, nothing tracked
  EXPECT_EQ(traffic->currentPedestrianCount, 2);
  EXPECT_EQ(traffic->SpawnedNpcs(), std::vector<BaseNPC*>{walker.BaseNPC_.get()});
  pool->ReturnToPool(walker.gameObject());
  EXPECT_TRUE(traffic->SpawnedNpcs().empty());
  traffic->FreePedestrianSlot();
  EXPECT_EQ(traffic->currentPedestrianCount, 1);
  // The callback was one-shot: the same copy taken again is not tracked unless its slot is taken again.
  HumanoidStatusNPC& again = Spawn({0, 0, 0});
  ASSERT_EQ(&again, &walker);
  pool->ReturnToPool(again.gameObject());
  EXPECT_EQ(traffic->currentPedestrianCount, 1);
}

TEST_F(StreamingSeamsTest, CalmingDownSendsOnlyThePoliceBackToTheirQuietBehaviour) {
  eng::GameObject* copTemplate = NpcTemplate("Cop", Faction::Police, ActionType::Neutral);
  BaseNPC* cop = Spawn({0, 0, 0}, copTemplate).BaseNPC_.get();
  BaseNPC* walker = Spawn({5, 0, 0}).BaseNPC_.get();
  for (BaseNPC* npc : {cop, walker}) {
    npc->QuietControllerType = BaseNPC::NPCControllerType::Pedestrian;
    npc->ChangeController(BaseNPC::NPCControllerType::Smart);
    traffic->TakePedestrianSlot(npc);
  }
  traffic->CalmDownCops();
  EXPECT_EQ(cop->CurrentControllerType(), BaseNPC::NPCControllerType::Pedestrian);
  EXPECT_EQ(walker->CurrentControllerType(), BaseNPC::NPCControllerType::Smart);
}

TEST_F(StreamingSeamsTest, ARespawnPointHoldsAKilledNpcBackForItsRespawnTime) {
  eng::GameObject& point = h.Create("Point");
  point.SetActive(false);
  point.transform()->SetPosition({10, 0, 10});
  auto* respawner = point.AddComponent<Game::Traffic::ObjectRespawner>();
  respawner->ObjectPrefab = npcTemplate;
  point.SetActive(true);
  eng::GameObject* first = respawner->ControlledObject();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->transform()->position(), eng::Vector3(10, 0, 10));
  first->GetComponent<HumanoidStatusNPC>()->Die(nullptr);
  ASSERT_EQ(respawner->ControlledObject(), nullptr);
  const float killed = eng::Time::time();
  h.Frames(2500);  // 50 s
  point.SetActive(false);
  point.SetActive(true);
  EXPECT_EQ(respawner->ControlledObject(), nullptr);
  while (eng::Time::time() < killed + 61) h.Frame();
  point.SetActive(false);
  point.SetActive(true);
  EXPECT_NE(respawner->ControlledObject(), nullptr);
  // One that only went back to its pool comes back at the next enable.
  pool->ReturnToPool(respawner->ControlledObject());
  point.SetActive(false);
  point.SetActive(true);
  EXPECT_NE(respawner->ControlledObject(), nullptr);
}

}  // namespace
