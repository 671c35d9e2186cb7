#pragma once
// Owner of the equipped loadout in the profile store, and reader of the old stored weapon flags.
#include <string>

#include "eng/core/Component.h"

namespace Game::Shop {

class PlayerStoreProfile : public eng::Behaviour {
  ENG_TYPE(PlayerStoreProfile, eng::Behaviour)

 public:
  static constexpr const char* loadoutSavingKey = "Loadout";

  // The loadout's part of the progress reset.
  static void ClearLoadout();
  // The old format's flag for an owned weapon, under the weapon's name; false (and stored as false)
  // when missing.
  static bool GetOldWeapon(const std::string& weaponName);
};

}  // namespace Game::Shop
