#pragma once
// The abilities the player has equipped: three active and five passive slots, loaded from the equipped
// loadout at the shop's start-up and written back and saved whenever a slot changes. The slots live for the
// whole run; an item destroyed with its scene reads as an empty slot.
#include <array>

#include "Game/Items/GameItem.h"

namespace Game::Character::Superpowers {

class PlayerAbilityManager {
 public:
  using Slot = eng::Ref<Items::GameItemAbility>;
  static constexpr int ActiveSlotsCount = 3;
  static constexpr int PasiveSlotsCount = 5;

  static inline std::array<Slot, ActiveSlotsCount> ActiveAbilities;
  static inline std::array<Slot, PasiveSlotsCount> PasiveAbilities;

  // Fills the slots from the loadout's IDs; a stored 0 empties its slot. Enables nothing.
  static void LoadAbilities();
  // Enable on every filled slot, the active slots first.
  static void EnableEbilities();
  // Writes the slots' IDs (0 for empty) into the loadout and saves it.
  static void SaveAbilities();
  // Puts the ability into that slot of its own array, disabling what was there; then enables and saves.
  static void AddAbility(Items::GameItemAbility* ability, int slotNumber);
  // Empties the first slot holding an ability of the same ID and disables it; saves in every case.
  static void RemoveAbility(Items::GameItemAbility* ability);
  static bool IsAbilityAdded(const Items::GameItemAbility* ability);
  // The first slot of the ability's own array holding its ID, or -1.
  static int GetSlotIndex(const Items::GameItemAbility* ability);
  // False while another equipped ability (not this very object) lists the skin among its related skins.
  static bool SkinCanBeRemoved(const Items::GameItemSkin* skin, const Items::GameItemAbility* ability);
};

}  // namespace Game::Character::Superpowers
