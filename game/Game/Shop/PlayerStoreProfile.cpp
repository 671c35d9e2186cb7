#include "Game/Shop/PlayerStoreProfile.h"

#include "Core/BaseProfile.h"

namespace Game::Shop {

void PlayerStoreProfile::ClearLoadout() { BaseProfile::ClearValue(loadoutSavingKey); }

bool PlayerStoreProfile::GetOldWeapon(const std::string& weaponName) {
  return BaseProfile::ResolveValue<bool>(weaponName, false);
}

}  // namespace Game::Shop
