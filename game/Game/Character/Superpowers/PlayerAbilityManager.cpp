/*
 * Keeps the static slot arrays and the ID lists of the current loadout in step. Loading turns IDs
 * into items through ItemsManager; an edit changes a slot, switches the ability on or off and then
 * rewrites both lists from the slots. Because saving writes 0 for a slot that reads as empty,
 * LoadAbilities has to run before anything saves, or the stored choice is overwritten. Loaded
 * abilities are switched on by a separate call to EnableEbilities.
 */
#include "Game/Character/Superpowers/PlayerAbilityManager.h"

#include <span>
#include <string>
#include <vector>

#include "Game/Items/ItemsManager.h"
#include "Game/Shop/PlayerStoreProfile.h"
#include "eng/core/Log.h"

namespace Game::Character::Superpowers {

using Items::GameItem;
using Items::GameItemAbility;
using Items::GameItemSkin;
using Shop::PlayerStoreProfile;

namespace {

// The ability must not be null. The returned span views the static array itself, so a write
// through it changes the equipped slot.
std::span<PlayerAbilityManager::Slot> SlotsOf(const GameItemAbility* ability) {
  if (ability->IsActive) return PlayerAbilityManager::ActiveAbilities;
  return PlayerAbilityManager::PasiveAbilities;
}

// The slot count sets the length: missing IDs read as 0 and surplus ones are ignored. With ids {7}
// and three slots, slot 0 gets item 7 and slots 1 and 2 end empty.
void LoadSlots(std::span<PlayerAbilityManager::Slot> slots, const std::vector<int>& ids, const char* kind) {
  Items::ItemsManager* items = Items::ItemsManager::Instance();
  for (size_t i = 0; i < slots.size(); ++i) {
    const int id = i < ids.size() ? ids[i] : 0;
    // Cleared before the lookup, so that a slot skipped below does not keep its earlier ability.
    slots[i].Reset();
    if (id == 0) continue;
    GameItem* item = items ? items->GetItem(id) : nullptr;
    if (!item) continue;
    auto* ability = dynamic_cast<GameItemAbility*>(item);
    if (!ability) {
      eng::Log::Error(std::string("PlayerAbilityManager: ") + kind + " slot " + std::to_string(i) + " holds item " +
                      std::to_string(id) + ", which is not an ability; the slot stays empty");
      continue;
    }
    slots[i] = ability;
  }
}

void SaveSlots(std::span<const PlayerAbilityManager::Slot> slots, std::vector<int>& ids) {
  ids.resize(slots.size(), 0);
  for (size_t i = 0; i < slots.size(); ++i) ids[i] = slots[i] ? slots[i]->ID : 0;
}

// Matches by ID rather than by address, so another object with the same ID counts as a match.
int FindSlot(std::span<const PlayerAbilityManager::Slot> slots, int id) {
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i] && slots[i]->ID == id) return static_cast<int>(i);
  return -1;
}

}  // namespace

void PlayerAbilityManager::LoadAbilities() {
  const Shop::Loadout& loadout = PlayerStoreProfile::CurrentLoadout;
  LoadSlots(ActiveAbilities, loadout.ActiveSuperpowers, "active");
  LoadSlots(PasiveAbilities, loadout.PasiveSuperpowers, "passive");
}

void PlayerAbilityManager::EnableEbilities() {
  for (const Slot& slot : ActiveAbilities)
    if (GameItemAbility* a = slot.get()) a->Enable();
  for (const Slot& slot : PasiveAbilities)
    if (GameItemAbility* a = slot.get()) a->Enable();
}

void PlayerAbilityManager::SaveAbilities() {
  Shop::Loadout& loadout = PlayerStoreProfile::CurrentLoadout;
  SaveSlots(ActiveAbilities, loadout.ActiveSuperpowers);
  SaveSlots(PasiveAbilities, loadout.PasiveSuperpowers);
  PlayerStoreProfile::SaveLoadout();
}

void PlayerAbilityManager::AddAbility(GameItemAbility* ability, int slotNumber) {
  if (!ability) return;
  std::span<Slot> slots = SlotsOf(ability);
  // The range depends on the ability's kind: slot 4 is valid for a passive ability but rejected
  // for an active one.
  if (slotNumber < 0 || slotNumber >= static_cast<int>(slots.size())) {
    eng::Log::Error("PlayerAbilityManager: no slot " + std::to_string(slotNumber) + " for ability " +
                    std::to_string(ability->ID));
    return;
  }
  GameItemAbility* previous = slots[static_cast<size_t>(slotNumber)].get();
  slots[static_cast<size_t>(slotNumber)] = ability;
  // Disable comes before Enable, so putting an ability back into its own slot leaves it enabled.
  if (previous) previous->Disable();
  ability->Enable();
  SaveAbilities();
}

void PlayerAbilityManager::RemoveAbility(GameItemAbility* ability) {
  if (ability) {
    std::span<Slot> slots = SlotsOf(ability);
    if (int i = FindSlot(slots, ability->ID); i >= 0) {
      slots[static_cast<size_t>(i)].Reset();
      ability->Disable();
    }
  }
  SaveAbilities();
}

bool PlayerAbilityManager::IsAbilityAdded(const GameItemAbility* ability) { return GetSlotIndex(ability) >= 0; }

int PlayerAbilityManager::GetSlotIndex(const GameItemAbility* ability) {
  if (!ability) return -1;
  return FindSlot(SlotsOf(ability), ability->ID);
}

bool PlayerAbilityManager::SkinCanBeRemoved(const GameItemSkin* skin, const GameItemAbility* ability) {
  for (std::span<const Slot> slots : {std::span<const Slot>(ActiveAbilities), std::span<const Slot>(PasiveAbilities)}) {
    for (const Slot& slot : slots) {
      const GameItemAbility* other = slot.get();
      if (!other || other == ability || other->RelatedSkins.empty()) continue;
      for (const auto& related : other->RelatedSkins)
        if (related.get() == skin) return false;
    }
  }
  return true;
}

}  // namespace Game::Character::Superpowers
