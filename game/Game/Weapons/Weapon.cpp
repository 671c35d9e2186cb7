#include "Game/Weapons/Weapon.h"

#include "eng/core/Time.h"
#include "eng/core/Fields.h"

namespace Game::Weapons {

void Weapon::Awake() {
  if (AttackDelay <= 0) AttackDelay = 1;
  if (Damage <= 0) Damage = 1;
}

bool Weapon::IsOnCooldown() const { return eng::Time::time() - lastAttackTime < AttackDelay; }

void Weapon::MarkAttack() { lastAttackTime = eng::Time::time(); }

void Weapon::Reflect(eng::TypeBuilder<Weapon>& t) {
  t.Field("Archetype", &Weapon::Archetype)
      .Field("AmmoType", &Weapon::AmmoType)
      .Field("AttackDelay", &Weapon::AttackDelay)
      .Field("Damage", &Weapon::Damage)
      .Field("AimOffset", &Weapon::AimOffset);
}

}  // namespace Game::Weapons
