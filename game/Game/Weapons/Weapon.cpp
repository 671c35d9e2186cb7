#include "Game/Weapons/Weapon.h"

#include "eng/core/Time.h"

namespace Game::Weapons {

ENG_REGISTER_TYPE(Weapon);

void Weapon::Awake() {
  if (AttackDelay <= 0) AttackDelay = 1;
  if (Damage <= 0) Damage = 1;
}

bool Weapon::IsOnCooldown() const { return eng::Time::time() - lastAttackTime < AttackDelay; }

void Weapon::MarkAttack() { lastAttackTime = eng::Time::time(); }

}  // namespace Game::Weapons
