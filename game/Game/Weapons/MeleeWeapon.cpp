#include "Game/Weapons/MeleeWeapon.h"

#include "eng/core/Random.h"

namespace Game::Weapons {

MeleeWeapon::MeleeAttackState MeleeWeapon::GetMeleeAttackState() const {
  if (IsOnCooldown()) return MeleeAttackState::Idle;
  if (MeleeAttacks.empty()) return MeleeAttackState::None;
  int i = eng::Random::Range(0, static_cast<int>(MeleeAttacks.size()));
  return MeleeAttacks[static_cast<size_t>(i)];
}

}  // namespace Game::Weapons
