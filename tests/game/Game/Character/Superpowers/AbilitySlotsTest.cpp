// The ability slots: loading from the stored loadout, saving back, equipping and unequipping, the shared
// skins, and the data faults loading must survive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/BaseProfile.h"
#include "Game/Character/Superpowers/PlayerAbilityManager.h"
#include "Game/Items/GameItem.h"
#include "Game/Items/ItemsManager.h"
#include "Game/Shop/PlayerStoreProfile.h"
#include "Game/Shop/ShopManager.h"
#include "eng/test/Harness.h"

namespace {

using Game::Character::Superpowers::PlayerAbilityManager;
using Game::Items::GameItem;
using Game::Items::GameItemAbility;
using Game::Items::GameItemSkin;
using Game::Items::ItemsManager;
using Game::Shop::Loadout;
using Game::Shop::PlayerStoreProfile;

// Points at the running test's call list, as the probes have no link to the fixture. It is set in
// SetUp and null outside a test, so a probe may be switched only between SetUp and TearDown.
std::vector<std::string>* g_calls = nullptr;

// An ability that says when it is switched.
class ProbeAbility : public GameItemAbility {
  ENG_TYPE(ProbeAbility, GameItemAbility)

 public:
  // The ID goes into the text, so one comparison of the list checks which abilities were switched,
  // in which direction and in what order. The base version is not called.
  void Enable() override { g_calls->push_back("enable " + std::to_string(ID)); }
  void Disable() override { g_calls->push_back("disable " + std::to_string(ID)); }
};

// The slots and the current loadout are static and outlast a test, while the items belong to one
// test's harness. SetUp therefore empties them before it builds the new scene.
class AbilitySlotsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_calls = &calls;
    for (auto& s : PlayerAbilityManager::ActiveAbilities) s.Reset();
    for (auto& s : PlayerAbilityManager::PasiveAbilities) s.Reset();
    PlayerStoreProfile::CurrentLoadout = Loadout();
    items = &h.CreateWith<ItemsManager>("Items");
  }
  // The list is a member and goes with the fixture, so the global pointer must not outlive it.
  void TearDown() override { g_calls = nullptr; }

  // Probes go under the manager's object. A test that finds them by ID creates them first and only
  // then runs items->Init() or the shop's start-up.
  ProbeAbility* Ability(int id, bool active) {
    auto& a = h.CreateWith<ProbeAbility>("Ability" + std::to_string(id), items->gameObject());
    a.ID = id;
    // This flag decides the array: true puts the ability in the three active slots, false in the
    // five passive ones.
    a.IsActive = active;
    return &a;
  }
  GameItemSkin* Skin(int id) {
    auto& s = h.CreateWith<GameItemSkin>("Skin" + std::to_string(id), items->gameObject());
    s.ID = id;
    return &s;
  }
  // Reads the profile and not CurrentLoadout, so a test sees what was really saved.
  static Loadout Stored() { return BaseProfile::GetValue<Loadout>(PlayerStoreProfile::loadoutSavingKey); }
  // This also leaves the IDs in CurrentLoadout. A test of loading has to clear that afterwards, or
  // it could pass without reading the profile.
  void Store(std::vector<int> active, std::vector<int> passive) {
    PlayerStoreProfile::CurrentLoadout.ActiveSuperpowers = std::move(active);
    PlayerStoreProfile::CurrentLoadout.PasiveSuperpowers = std::move(passive);
    PlayerStoreProfile::SaveLoadout();
  }

  eng::test::Harness h;
  ItemsManager* items = nullptr;
  std::vector<std::string> calls;
};

// An ID's place in the stored array is its slot, and 0 marks an empty one: {12, 0, 7} fills slots
// 0 and 2 and leaves 1 free. Saving must write the zeros back too, or 7 would move to slot 1.
TEST_F(AbilitySlotsTest, StoredIdsFillTheirSlotsAndSaveBackUnchanged) {
  ProbeAbility* fly = Ability(12, true);
  ProbeAbility* kick = Ability(7, true);
  ProbeAbility* landing = Ability(30, false);
  Store({12, 0, 7}, {0, 0, 30, 0, 0});
  // With the current loadout emptied, the IDs can come only from the profile.
  PlayerStoreProfile::CurrentLoadout = Loadout();
  auto& shop = h.CreateWith<Game::Shop::ShopManager>("Shop");  // the start-up chain
  EXPECT_TRUE(shop.Inited());
  EXPECT_EQ(PlayerAbilityManager::ActiveAbilities[0].get(), fly);
  EXPECT_EQ(PlayerAbilityManager::ActiveAbilities[1].get(), nullptr);
  EXPECT_EQ(PlayerAbilityManager::ActiveAbilities[2].get(), kick);
  EXPECT_EQ(PlayerAbilityManager::PasiveAbilities[2].get(), landing);
  // Enabled in slot order, the active slots first.
  EXPECT_EQ(calls, (std::vector<std::string>{"enable 12", "enable 7", "enable 30"}));
  PlayerAbilityManager::SaveAbilities();
  EXPECT_EQ(Stored().ActiveSuperpowers, (std::vector<int>{12, 0, 7}));
  EXPECT_EQ(Stored().PasiveSuperpowers, (std::vector<int>{0, 0, 30, 0, 0}));
}

TEST_F(AbilitySlotsTest, AddingIntoAnOccupiedSlotDisablesTheOldItemAndSaves) {
  ProbeAbility* fly = Ability(12, true);
  ProbeAbility* rope = Ability(13, true);
  PlayerAbilityManager::AddAbility(fly, 1);
  // Drops the "enable 12" of the first equip, so that the list holds the swap alone.
  calls.clear();
  PlayerAbilityManager::AddAbility(rope, 1);
  // The old ability is switched off before the new one comes on, so the two are not enabled
  // together.
  EXPECT_EQ(calls, (std::vector<std::string>{"disable 12", "enable 13"}));
  // The test calls no save itself: AddAbility stores the loadout. It writes both arrays at full
  // length, so the untouched passive one is stored as five zeros.
  EXPECT_EQ(Stored().ActiveSuperpowers, (std::vector<int>{0, 13, 0}));
  EXPECT_EQ(Stored().PasiveSuperpowers, (std::vector<int>(5, 0)));
  EXPECT_FALSE(PlayerAbilityManager::IsAbilityAdded(fly));
  EXPECT_EQ(PlayerAbilityManager::GetSlotIndex(rope), 1);
}

TEST_F(AbilitySlotsTest, RemovingSavesWhetherOrNotTheAbilityWasEquipped) {
  ProbeAbility* fly = Ability(12, true);
  ProbeAbility* kick = Ability(7, true);
  PlayerAbilityManager::AddAbility(fly, 0);
  // With the stored value gone, the {12, 0, 0} read below can only have been written by the next
  // removal, although that ability was in no slot and nothing was disabled.
  BaseProfile::ClearValue(PlayerStoreProfile::loadoutSavingKey);
  calls.clear();
  PlayerAbilityManager::RemoveAbility(kick);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(Stored().ActiveSuperpowers, (std::vector<int>{12, 0, 0}));
  PlayerAbilityManager::RemoveAbility(fly);
  EXPECT_EQ(calls, (std::vector<std::string>{"disable 12"}));
  EXPECT_EQ(Stored().ActiveSuperpowers, (std::vector<int>{0, 0, 0}));
}

// One ability sits in an active slot and the other in a passive one, so the search for another
// wearer has to cover both arrays. The question is asked while the ability that leaves is still
// equipped, so that ability itself must not count as a wearer.
TEST_F(AbilitySlotsTest, ASharedSkinStaysUntilItsLastAbilityGoes) {
  GameItemSkin* cape = Skin(50);
  GameItemSkin* boots = Skin(51);
  ProbeAbility* fly = Ability(12, true);
  ProbeAbility* landing = Ability(30, false);
  fly->RelatedSkins = {cape, boots};
  landing->RelatedSkins = {cape};
  PlayerAbilityManager::AddAbility(fly, 0);
  PlayerAbilityManager::AddAbility(landing, 4);
  // Unequipping the flight: the cape stays for the landing, the boots may go.
  EXPECT_FALSE(PlayerAbilityManager::SkinCanBeRemoved(cape, fly));
  EXPECT_TRUE(PlayerAbilityManager::SkinCanBeRemoved(boots, fly));
  PlayerAbilityManager::RemoveAbility(fly);
  // The landing is still in slot 4, but with the flight gone no other ability needs the cape.
  EXPECT_TRUE(PlayerAbilityManager::SkinCanBeRemoved(cape, landing));
}

TEST_F(AbilitySlotsTest, EachAbilityIsLookedForOnlyInItsOwnSlots) {
  // Two abilities of one ID, one of each array.
  ProbeAbility* active = Ability(12, true);
  // The shared ID makes a search in the wrong array visible: looking for 12 among the active slots
  // would find the other ability and report slot 0 instead of -1.
  ProbeAbility* passive = Ability(12, false);
  PlayerAbilityManager::AddAbility(active, 0);
  EXPECT_TRUE(PlayerAbilityManager::IsAbilityAdded(active));
  EXPECT_FALSE(PlayerAbilityManager::IsAbilityAdded(passive));
  EXPECT_EQ(PlayerAbilityManager::GetSlotIndex(passive), -1);
  PlayerAbilityManager::AddAbility(passive, 3);
  // Removing the active one must not empty passive slot 3, which holds the same ID.
  PlayerAbilityManager::RemoveAbility(active);
  EXPECT_FALSE(PlayerAbilityManager::IsAbilityAdded(active));
  EXPECT_EQ(PlayerAbilityManager::GetSlotIndex(passive), 3);
}

TEST_F(AbilitySlotsTest, AfterAProgressResetTheSlotsLoadEmpty) {
  ProbeAbility* fly = Ability(12, true);
  items->Init();
  PlayerAbilityManager::AddAbility(fly, 2);
  PlayerStoreProfile::ClearLoadout();
  PlayerStoreProfile::LoadLoadout();
  // The slot still holds the flight here, as only the loadout was cleared. Loading has to empty a
  // slot whose ID is 0; if it skipped such slots, the save below would store {0, 0, 12}.
  PlayerAbilityManager::LoadAbilities();
  EXPECT_EQ(PlayerAbilityManager::ActiveAbilities[2].get(), nullptr);
  // So the next save does not bring the old ability back.
  PlayerAbilityManager::SaveAbilities();
  EXPECT_EQ(Stored().ActiveSuperpowers, (std::vector<int>{0, 0, 0}));
}

TEST_F(AbilitySlotsTest, BadStoredIdsLeaveTheirSlotsEmptyAndTheRestLoads) {
  Ability(12, true);
  auto& plain = h.CreateWith<GameItem>("Plain", items->gameObject());
  plain.ID = 40;
  ProbeAbility* landing = Ability(30, false);
  items->Init();
  // A plain item in an ability slot, an ID no item has, and too short an array.
  PlayerStoreProfile::CurrentLoadout.ActiveSuperpowers = {40, 99};
  // One entry for five slots: the slots past its end count as empty, and the array must not be
  // read beyond it.
  PlayerStoreProfile::CurrentLoadout.PasiveSuperpowers = {30};
  PlayerStoreProfile::SaveLoadout();
  PlayerAbilityManager::LoadAbilities();
  for (const auto& slot : PlayerAbilityManager::ActiveAbilities) EXPECT_EQ(slot.get(), nullptr);
  EXPECT_EQ(PlayerAbilityManager::PasiveAbilities[0].get(), landing);
  EXPECT_TRUE(h.log().Contains("active slot 0 holds item 40"));
  // Only the plain item in an ability slot is an error. The unknown ID 99 and the short array pass
  // without one.
  EXPECT_EQ(h.log().ErrorCount(), 1);
  // Loading rewrote nothing stored.
  EXPECT_EQ(Stored().ActiveSuperpowers, (std::vector<int>{40, 99}));
}

// The first item keeps the shared ID and the later one takes its object's instance ID, under which
// it can then be found. The hidden item is switched off before Init, so 14 finds nothing.
TEST_F(AbilitySlotsTest, DuplicateIdsAreRenumberedAndInactiveItemsLeftOut) {
  ProbeAbility* first = Ability(12, true);
  ProbeAbility* second = Ability(12, true);
  ProbeAbility* hidden = Ability(14, true);
  hidden->gameObject()->SetActive(false);
  items->Init();
  EXPECT_EQ(items->GetItem(12), first);
  EXPECT_EQ(second->ID, second->gameObject()->GetInstanceID());
  EXPECT_EQ(items->GetItem(second->ID), second);
  EXPECT_EQ(items->GetItem(14), nullptr);
  // 0 stands for an empty slot in the loadout, so it must not lead to an item.
  EXPECT_EQ(items->GetItem(0), nullptr);
}

}  // namespace
