#pragma once
// Owner of the equipped loadout in the profile store, and reader of the old stored weapon flags.
#include <string>

#include "Game/Shop/Loadout.h"
#include "eng/core/Component.h"

namespace Game::Shop {

class PlayerStoreProfile : public eng::Behaviour {
  ENG_TYPE(PlayerStoreProfile, eng::Behaviour)

 public:
  static constexpr const char* loadoutSavingKey = "Loadout";

  // The equipped loadout, for the whole run.
  static inline Loadout CurrentLoadout;

  // Stores CurrentLoadout under "Loadout".
  static void SaveLoadout();
  // Reads CurrentLoadout back; a missing or unreadable one gives a new empty loadout, stored with the
  // next save.
  static void LoadLoadout();

  // The loadout's part of the progress reset.
  static void ClearLoadout();
  // The old format's flag for an owned weapon, under the weapon's name; false (and stored as false)
  // when missing.
  static bool GetOldWeapon(const std::string& weaponName);
};

}  // namespace Game::Shop
