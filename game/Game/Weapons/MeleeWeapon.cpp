#include "Game/Weapons/MeleeWeapon.h"

#include "eng/core/Random.h"
#include "eng/core/Fields.h"

namespace Game::Weapons {

MeleeWeapon::MeleeAttackState MeleeWeapon::GetMeleeAttackState() const {
  if (IsOnCooldown()) return MeleeAttackState::Idle;
  if (MeleeAttacks.empty()) return MeleeAttackState::None;
  int i = eng::Random::Range(0, static_cast<int>(MeleeAttacks.size()));
  return MeleeAttacks[static_cast<size_t>(i)];
}

void MeleeWeapon::Reflect(eng::TypeBuilder<MeleeWeapon>& t) {
  t.Field("MeleeType", &MeleeWeapon::MeleeType).Field("MeleeAttacks", &MeleeWeapon::MeleeAttacks);
}

}  // namespace Game::Weapons
