#pragma once
// A character's weapons: the one in hand, switching by kind, and attack requests that the animation
// carries out later.
#include <vector>

#include "Game/Character/CharacterController/AttackStateTypes.h"
#include "Game/Weapons/Weapon.h"
#include "eng/core/Layers.h"
#include "eng/math/Math.h"

namespace Game::Character::CharacterController {
class HitEntity;
}

namespace Game::Weapons {

class WeaponController : public eng::Behaviour {
  ENG_TYPE(WeaponController, eng::Behaviour)

 public:
  using MeleeAttackState = Character::CharacterController::MeleeAttackState;
  enum class AttackMethod { None, Plain, AtTarget, AlongDirection };
  struct AttackRequest {
    AttackMethod Method = AttackMethod::None;
    eng::Ref<Character::CharacterController::HitEntity> Target;
    eng::Vector3 Direction;
  };

  std::vector<eng::Ref<Weapon>> Weapons;  // the weapon set, first slots first

  static void Reflect(eng::TypeBuilder<WeaponController>& t);

  Weapon* CurrentWeapon() const { return currentWeapon.get(); }
  // Binds the controller and takes the fists in hand.
  void Initialization();
  // With more than one weapon, takes the first of that kind (a ranged one only with rounds left).
  bool ActivateWeaponByType(WeaponArchetype archetype);
  void ActivateFists();
  void Aim() {}
  void Hold() {}
  // Deactivate or activate the object of the weapon in hand.
  void HideWeapon();
  void ShowWeapon();
  void Attack();
  void Attack(Character::CharacterController::HitEntity* victim);
  void Attack(const eng::Vector3& direction);
  // Carries out the recorded attack: for now the weapon in hand only starts its cooldown; the shot and
  // the blow themselves join with each weapon kind.
  void AttackWithWeapon();
  // A melee state of the animator started that attack: a melee weapon in hand swings.
  void MeleeWeaponAttack(MeleeAttackState attack);
  // The hit of the weapon in hand: the victim's OnHit with the weapon's damage.
  void InflictDamageEvent(Weapon* weapon, Character::CharacterController::HitEntity* owner,
                          Character::CharacterController::HitEntity* victim, const eng::Vector3& hitPos,
                          const eng::Vector3& hitVector, float defenceReduction);
  // A ranged weapon in hand with an empty cartridge is reloaded at once.
  void CheckReloadOnWakeUp();
  bool CheckIsThisWeaponControllerWeapon(const Weapon* weapon) const { return weapon && weapon == currentWeapon.get(); }
  const AttackRequest& PendingAttack() const { return attackRequest; }
  // The player's weapon upgrades apply here once the shop sells them; nothing to refresh yet.
  void UpdatePlayerStats() {}

 private:
  void SetCurrent(Weapon* weapon);

  eng::Ref<Weapon> currentWeapon;
  AttackRequest attackRequest;
};

}  // namespace Game::Weapons
