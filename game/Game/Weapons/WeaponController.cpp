#include "Game/Weapons/WeaponController.h"

#include "Game/Character/CharacterController/HitEntity.h"
#include "Game/Weapons/MeleeWeapon.h"
#include "Game/Weapons/RangedWeapon.h"
#include "eng/core/Log.h"
#include "eng/core/Fields.h"

namespace Game::Weapons {

void WeaponController::Reflect(eng::TypeBuilder<WeaponController>& t) {
  t.Field("Weapons", &WeaponController::Weapons).Field("currentWeapon", &WeaponController::currentWeapon);
}

void WeaponController::Initialization() { ActivateFists(); }

void WeaponController::SetCurrent(Weapon* weapon) {
  if (weapon == currentWeapon.get()) return;
  if (Weapon* old = currentWeapon.get()) {
    old->InflictDamageEvent = nullptr;
    old->DeInit();
  }
  currentWeapon = weapon;
  if (!weapon) return;
  eng::Ref<WeaponController> self(this);
  weapon->InflictDamageEvent = [self](Weapon* w, Character::CharacterController::HitEntity* owner,
                                      Character::CharacterController::HitEntity* victim, const eng::Vector3& hitPos,
                                      const eng::Vector3& hitVector, float defenceReduction) {
    if (WeaponController* c = self.get()) c->InflictDamageEvent(w, owner, victim, hitPos, hitVector, defenceReduction);
  };
  weapon->Init();
}

bool WeaponController::ActivateWeaponByType(WeaponArchetype archetype) {
  if (Weapons.size() <= 1) return false;
  for (auto& ref : Weapons) {
    Weapon* w = ref.get();
    if (!w || w->Archetype != archetype) continue;
    if (auto* ranged = dynamic_cast<RangedWeapon*>(w); ranged && ranged->AmmoCount() <= 0) continue;
    SetCurrent(w);
    return true;
  }
  return false;
}

void WeaponController::ActivateFists() {
  for (auto& ref : Weapons)
    if (auto* melee = dynamic_cast<MeleeWeapon*>(ref.get()); melee && melee->MeleeType == MeleeWeapon::MeleeWeaponType::Hand) {
      SetCurrent(melee);
      return;
    }
}

void WeaponController::HideWeapon() {
  if (Weapon* w = currentWeapon.get()) w->gameObject()->SetActive(false);
}

void WeaponController::ShowWeapon() {
  if (Weapon* w = currentWeapon.get()) w->gameObject()->SetActive(true);
}

void WeaponController::Attack() {
  if (!currentWeapon) return;
  attackRequest = {AttackMethod::Plain, nullptr, {}};
}

void WeaponController::Attack(Character::CharacterController::HitEntity* victim) {
  if (!currentWeapon) return;
  attackRequest = {AttackMethod::AtTarget, victim, {}};
}

void WeaponController::Attack(const eng::Vector3& direction) {
  if (!currentWeapon) return;
  attackRequest = {AttackMethod::AlongDirection, nullptr, direction};
}

void WeaponController::AttackWithWeapon() {
  switch (attackRequest.Method) {
    case AttackMethod::None:  // nothing was asked for
      break;
    case AttackMethod::Plain:
    case AttackMethod::AtTarget:
    case AttackMethod::AlongDirection:
      if (Weapon* w = currentWeapon.get()) w->MarkAttack();
      break;
    default:
      eng::Log::Error("Unsupported attack method!");
  }
}

void WeaponController::MeleeWeaponAttack(MeleeAttackState attack) {
  if (auto* melee = dynamic_cast<MeleeWeapon*>(currentWeapon.get())) melee->MeleeAttack(attack);
}

void WeaponController::InflictDamageEvent(Weapon* weapon, Character::CharacterController::HitEntity* owner,
                                          Character::CharacterController::HitEntity* victim, const eng::Vector3& hitPos,
                                          const eng::Vector3& hitVector, float defenceReduction) {
  if (!weapon || !victim) return;
  using Character::CharacterController::DamageType;
  const DamageType type = weapon->Archetype == WeaponArchetype::Melee ? DamageType::MeleeHit : DamageType::Bullet;
  victim->OnHit(type, owner, weapon->Damage, hitPos, hitVector, defenceReduction);
}

void WeaponController::CheckReloadOnWakeUp() {
  if (auto* ranged = dynamic_cast<RangedWeapon*>(currentWeapon.get()); ranged && ranged->AmmoInCartridgeCount <= 0)
    ranged->FinishRecharge();
}

}  // namespace Game::Weapons
