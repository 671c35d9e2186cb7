#include "Game/Weapons/Weapon.h"

#include "eng/core/Time.h"

namespace Game::Weapons {

void Weapon::Awake() {
  if (AttackDelay <= 0) AttackDelay = 1;
}

bool Weapon::IsOnCooldown() const { return eng::Time::time() - lastAttackTime < AttackDelay; }

void Weapon::MarkAttack() { lastAttackTime = eng::Time::time(); }

}  // namespace Game::Weapons
