/*
 * Moves the one shared loadout between memory and the profile store; a change to it lasts beyond
 * the run only after SaveLoadout.
 */
#include "Game/Shop/PlayerStoreProfile.h"

#include "Core/BaseProfile.h"
#include "eng/core/Log.h"

namespace Game::Shop {

void PlayerStoreProfile::SaveLoadout() { BaseProfile::StoreValue(CurrentLoadout, loadoutSavingKey); }

void PlayerStoreProfile::LoadLoadout() {
  if (std::optional<Loadout> stored = BaseProfile::ResolveValueWitoutDefault<Loadout>(loadoutSavingKey)) {
    CurrentLoadout = *stored;
    return;
  }
  // CurrentLoadout is static and may still hold earlier contents, so the fallback replaces it
  // whole.
  eng::Log::Warning("Cant find saved loadout. Creating new one.");
  CurrentLoadout = Loadout();
}

void PlayerStoreProfile::ClearLoadout() { BaseProfile::ClearValue(loadoutSavingKey); }

bool PlayerStoreProfile::GetOldWeapon(const std::string& weaponName) {
  return BaseProfile::ResolveValue<bool>(weaponName, false);
}

}  // namespace Game::Shop
