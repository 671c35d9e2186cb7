#pragma once
// A pooled set of weapons for the smart fighter: the weapons hang below two placeholders that go onto the
// character's hand bones while the set is in use. A set taken again from the pool starts with the reserve
// ammunition its ranged weapons had the first time.
#include <vector>

#include "eng/core/Engine.h"

namespace Game::Weapons {
class Weapon;
}

namespace Game::Enemy {

class BaseNPC;
class SmartHumanoidWeaponController;

class WeaponForSmartHumanoidNPC : public eng::Behaviour {
  ENG_TYPE(WeaponForSmartHumanoidNPC, eng::Behaviour)

 public:
  eng::Ref<eng::GameObject> RightHandWeaponPlaceholder;
  eng::Ref<eng::GameObject> LeftHandWeaponPlaceholder;

  static void Reflect(eng::TypeBuilder<WeaponForSmartHumanoidNPC>& t);

  // Fills the controller's Weapons with this set's weapons, in the set's order.
  void Init(BaseNPC* npc, SmartHumanoidWeaponController* controller);
  void DeInit();

  const std::vector<eng::Ref<Weapons::Weapon>>& WeaponsInCase() const { return weaponsInCase; }

 private:
  void PrepareWeapons();

  std::vector<eng::Ref<Weapons::Weapon>> weaponsInCase;
  std::vector<int> weaponsStartAmmo;
  bool collected = false;
  eng::Ref<SmartHumanoidWeaponController> currentWeaponController;
};

}  // namespace Game::Enemy
