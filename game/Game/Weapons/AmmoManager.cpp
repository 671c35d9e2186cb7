/*
 * Keeps the ammo containers under this object and finds them by ammo type or item. The first
 * lookup collects the existing containers through Init; later ones are created on demand and added
 * to the same list. Adding ammo changes the container's count, stores it where needed and
 * refreshes the player's ammo text.
 */
#include "Game/Weapons/AmmoManager.h"

#include "Game/Character/CharacterController/PlayerManager.h"
#include "Game/Items/GameItem.h"
#include "Game/Shop/ShopManager.h"
#include "Game/Weapons/RangedWeapon.h"
#include "Game/Weapons/WeaponController.h"
#include "eng/core/GameObject.h"

using Game::Weapons::AmmoTypes;
using Game::Weapons::JointAmmoContainer;

AmmoManager* AmmoManager::Instance() { return Singleton::Get(); }
void AmmoManager::Awake() { Singleton::Register(this); }
void AmmoManager::OnDestroy() { Singleton::Unregister(this); }

// The flag is set before the scan, so a call that comes back here while containers update does not
// collect them twice.
void AmmoManager::Init() {
  if (inited) return;
  inited = true;
  std::vector<JointAmmoContainer*> found;
  gameObject()->GetComponentsInChildren(found);
  for (JointAmmoContainer* container : found) {
    ammoContainers.emplace_back(container);
    container->UpdateAmmo();
  }
}

// Skips containers that are gone or have no item; returns nullptr when no container holds this
// type.
JointAmmoContainer* AmmoManager::GetContainer(AmmoTypes ammoType) {
  Init();
  for (auto& ref : ammoContainers) {
    JointAmmoContainer* container = ref.get();
    const Game::Items::GameItemAmmo* item = container ? container->GameItemAmmo.get() : nullptr;
    if (item && item->AmmoType == ammoType) return container;
  }
  return nullptr;
}

// Does nothing unless the weapon in hand is a ranged one that uses this ammo type.
void AmmoManager::RefreshPlayerAmmoText(AmmoTypes ammoType) {
  auto* players = Game::Character::CharacterController::PlayerManager::Instance();
  Game::Weapons::WeaponController* weapons = players ? players->WeaponController.get() : nullptr;
  Game::Weapons::Weapon* current = weapons ? weapons->CurrentWeapon() : nullptr;
  if (!current || current->AmmoType != ammoType) return;
  if (auto* ranged = dynamic_cast<Game::Weapons::RangedWeapon*>(current)) weapons->UpdateAmmoText(ranged);
}

void AmmoManager::AddAmmo(AmmoTypes ammoType) {
  Init();
  if (ammoType == AmmoTypes::None) return;
  if (JointAmmoContainer* container = GetContainer(ammoType)) {
    // Adds one stack: 30 rounds with a PerStackAmount of 20 become 50.
    container->SetAmmoCount(container->AmmoCount() + container->GameItemAmmo->ShopVariables.PerStackAmount);
    // Stored at once: a stack kept only in memory is lost at quit or under a purchase's reload.
    auto* energy = dynamic_cast<Game::Weapons::EnergyAmmoContainer*>(container);
    // An energy container marked IsPlayer is the one kind not stored here.
    if (!energy || !energy->IsPlayer) container->SaveAmmo();
  }
  RefreshPlayerAmmoText(ammoType);
}

void AmmoManager::UpdateAmmo(AmmoTypes ammoType) {
  if (JointAmmoContainer* container = GetContainer(ammoType)) container->UpdateAmmo();
}

void AmmoManager::CreateContainer(Game::Items::GameItemAmmo* item) {
  // GetContainer also runs Init, so the scan is over before the new child exists; otherwise the
  // child would be listed by the scan and again at the end of this method.
  if (!item || GetContainer(item->AmmoType)) return;
  eng::GameObject* go = eng::GameObject::CreateIn(*gameObject()->scene(), Game::Weapons::AmmoTypeName(item->AmmoType));
  go->transform()->SetParent(transform(), false);
  auto* container = go->AddComponent<JointAmmoContainer>();
  container->GameItemAmmo = item;
  // A kind stored before keeps its count; only a kind never stored gets the free stack, stored at once so
  // that the next start does not hand it out again.
  if (Game::Shop::ShopManager::HasBIValue(item->ID, false)) {
    container->SetAmmoCount(Game::Shop::ShopManager::GetBIValue(item->ID, false));
  } else {
    container->SetAmmoCount(item->ShopVariables.PerStackAmount);
    container->SaveAmmo();
  }
  ammoContainers.emplace_back(container);
}

// Looks for the same item ID, not the ammo type. A container that exists gains one stack; a new
// one gets its count from CreateContainer, with no further stack on top.
void AmmoManager::AddContainer(Game::Items::GameItemAmmo* item) {
  if (!item) return;
  Init();
  for (auto& ref : ammoContainers)
    if (JointAmmoContainer* container = ref.get(); container && container->GameItemAmmo && container->GameItemAmmo->ID == item->ID) {
      container->SetAmmoCount(container->AmmoCount() + item->ShopVariables.PerStackAmount);
      return;
    }
  CreateContainer(item);
}
