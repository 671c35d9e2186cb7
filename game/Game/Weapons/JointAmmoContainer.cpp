/*
 * Moves an ammunition count between the container and the shop's stored values, and refreshes the
 * weapon text after a load. The energy variant overrides only how the count is read, taking it
 * live from the player's stamina found in Awake.
 */
#include "Game/Weapons/JointAmmoContainer.h"

#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/CharacterController/PlayerManager.h"
#include "Game/Character/PlayerInteractionsManager.h"
#include "Game/Items/GameItem.h"
#include "Game/Shop/ShopManager.h"
#include "Game/Weapons/RangedWeapon.h"
#include "Game/Weapons/WeaponController.h"
#include "eng/core/Fields.h"

namespace Game::Weapons {

void JointAmmoContainer::Reflect(eng::TypeBuilder<JointAmmoContainer>& t) {
  t.Field("GameItemAmmo", &JointAmmoContainer::GameItemAmmo).Field("ammoCount", &JointAmmoContainer::ammoCount);
}

void JointAmmoContainer::SaveAmmo() const {
  // Goes through the virtual getter, so a container that overrides the count saves the overridden
  // value.
  if (const Items::GameItemAmmo* item = GameItemAmmo.get()) Shop::ShopManager::SetBIValue(item->ID, GetAmmoCount());
}

void JointAmmoContainer::UpdateAmmo() {
  if (const Items::GameItemAmmo* item = GameItemAmmo.get()) ammoCount = Shop::ShopManager::GetBIValue(item->ID, false);
  auto* players = Character::CharacterController::PlayerManager::Instance();
  WeaponController* weapons = players ? players->WeaponController.get() : nullptr;
  auto* ranged = weapons ? dynamic_cast<RangedWeapon*>(weapons->CurrentWeapon()) : nullptr;
  // Other guns leave the text alone. The count has been loaded by now, so the text shows the new
  // value.
  if (ranged && ranged->AmmoContainer.get() == this) weapons->UpdateAmmoText(ranged);
}

void EnergyAmmoContainer::Reflect(eng::TypeBuilder<EnergyAmmoContainer>& t) {
  t.Field("IsPlayer", &EnergyAmmoContainer::IsPlayer);
}

void EnergyAmmoContainer::Awake() {
  if (!IsPlayer) return;
  auto* interactions = Character::PlayerInteractionsManager::Instance();
  if (Character::CharacterController::Player* player = interactions ? interactions->Player() : nullptr) {
    stamina = &player->stats.stamina;
    staminaOwner = player;
  }
}

int EnergyAmmoContainer::GetAmmoCount() const {
  if (!IsPlayer) return ammoCount;
  // The stamina pointer leads into the player object, so its owner is checked before it is read. A
  // stamina of 7.9 counts as 7; with no player found the count is 0.
  if (!stamina || !staminaOwner) return 0;
  return static_cast<int>(stamina->Current);
}

}  // namespace Game::Weapons
