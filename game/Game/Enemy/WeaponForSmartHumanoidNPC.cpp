/*
 * Lends a set of weapons to one fighter at a time. Init collects the weapons or restores their
 * reserve ammunition, hangs the placeholders on the hand bones and fills the controller's list;
 * DeInit takes all of that back so the set can return to the pool.
 */
#include "Game/Enemy/WeaponForSmartHumanoidNPC.h"

#include "Game/Enemy/BaseNPC.h"
#include "Game/Enemy/SmartHumanoidWeaponController.h"
#include "Game/Enemy/SpecificNPCLinks.h"
#include "Game/Weapons/RangedWeapon.h"
#include "eng/core/Fields.h"

namespace Game::Enemy {

void WeaponForSmartHumanoidNPC::Reflect(eng::TypeBuilder<WeaponForSmartHumanoidNPC>& t) {
  t.Field("RightHandWeaponPlaceholder", &WeaponForSmartHumanoidNPC::RightHandWeaponPlaceholder)
      .Field("LeftHandWeaponPlaceholder", &WeaponForSmartHumanoidNPC::LeftHandWeaponPlaceholder);
}

// The first call collects the weapons, inactive ones included, and notes their reserve; later
// calls only write the reserve back. The two lists run in parallel.
void WeaponForSmartHumanoidNPC::PrepareWeapons() {
  if (!collected) {
    collected = true;
    for (Weapons::Weapon* w : gameObject()->GetComponentsInChildren<Weapons::Weapon>(true)) {
      weaponsInCase.emplace_back(w);
      auto* ranged = dynamic_cast<Weapons::RangedWeapon*>(w);
      // Melee weapons get a 0 as well, so an index means the same weapon in both lists.
      weaponsStartAmmo.push_back(ranged ? ranged->AmmoOutOfCartridgeCount : 0);
      w->gameObject()->SetActive(false);
    }
    return;
  }
  for (size_t i = 0; i < weaponsInCase.size(); ++i)
    if (auto* ranged = dynamic_cast<Weapons::RangedWeapon*>(weaponsInCase[i].get()))
      ranged->AmmoOutOfCartridgeCount = weaponsStartAmmo[i];
}

void WeaponForSmartHumanoidNPC::Init(BaseNPC* npc, SmartHumanoidWeaponController* controller) {
  // Must come before the placeholders move to the hands: the search covers this object's children,
  // and weapons already hung on the bones would be missed.
  PrepareWeapons();
  SpecificNPCLinks* links = npc ? npc->SpecificNpcLinks.get() : nullptr;
  auto hang = [](eng::GameObject* placeholder, eng::GameObject* bone) {
    if (placeholder && bone) placeholder->transform()->SetParent(bone->transform(), false);
  };
  if (links) {
    hang(RightHandWeaponPlaceholder.get(), links->RightHand.get());
    hang(LeftHandWeaponPlaceholder.get(), links->LeftHand.get());
  }
  currentWeaponController = controller;
  if (controller)
    for (const auto& w : weaponsInCase)
      if (w) controller->Weapons.push_back(w);
}

// The placeholders must come back under the set, otherwise they would stay on the character when
// the set is pooled.
void WeaponForSmartHumanoidNPC::DeInit() {
  if (SmartHumanoidWeaponController* controller = currentWeaponController.get()) controller->Weapons.clear();
  currentWeaponController.Reset();
  for (eng::GameObject* placeholder : {RightHandWeaponPlaceholder.get(), LeftHandWeaponPlaceholder.get()})
    if (placeholder) placeholder->transform()->SetParent(transform(), false);
}

}  // namespace Game::Enemy
