#include "Game/Weapons/MeleeWeapon.h"

#include <algorithm>

#include "Game/Character/CharacterController/FactionsManager.h"
#include "Game/Character/CharacterController/HitEntity.h"
#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/Extras/EntityManager.h"
#include "Game/Enemy/BodyPartDamageReciever.h"
#include "eng/core/Random.h"
#include "eng/core/Fields.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Physics.h"

namespace Game::Weapons {

using Character::CharacterController::HitEntity;

MeleeWeapon::MeleeAttackState MeleeWeapon::GetMeleeAttackState() const {
  if (IsOnCooldown()) return MeleeAttackState::Idle;
  if (MeleeAttacks.empty()) return MeleeAttackState::None;
  int i = eng::Random::Range(0, static_cast<int>(MeleeAttacks.size()));
  return MeleeAttacks[static_cast<size_t>(i)];
}

void MeleeWeapon::MeleeAttack(MeleeAttackState attack) {
  if (!isActiveAndEnabled()) return;
  if (std::find(MeleeAttacks.begin(), MeleeAttacks.end(), attack) != MeleeAttacks.end()) {
    MarkAttack();
    if (HitEntity* owner = GetComponentInParent<HitEntity>()) Strike(*owner);
  }
  HitAlarm();
}

void MeleeWeapon::Strike(HitEntity& owner) {
  const eng::Transform* body = owner.transform();
  const eng::Vector3 centre = body->position() + body->forward() * StrikeReach + eng::Vector3::up() * StrikeHeight;
  std::vector<HitEntity*> hit;
  for (eng::Collider* c : eng::Physics::OverlapSphere(centre, StrikeRadius)) {
    HitEntity* victim = c->gameObject()->GetComponent<HitEntity>();
    if (auto* part = dynamic_cast<Enemy::BodyPartDamageReciever*>(victim)) victim = part->RerouteEntity.get();
    if (!victim || victim == &owner || victim->IsDead()) continue;
    if (std::find(hit.begin(), hit.end(), victim) != hit.end()) continue;
    hit.push_back(victim);
  }
  auto* factions = Character::CharacterController::FactionsManager::InstanceOrNull();
  for (HitEntity* victim : hit) {
    if (factions && factions->GetRelations(owner.Faction_, victim->Faction_) ==
                        Character::CharacterController::Relations::Friendly)
      continue;
    const eng::Vector3 toVictim = (victim->transform()->position() + eng::Vector3::up() * StrikeHeight - centre).normalized();
    if (InflictDamageEvent) InflictDamageEvent(this, &owner, victim, centre, toVictim, 0);
  }
}

void MeleeWeapon::HitAlarm() {
  auto* player = dynamic_cast<Character::CharacterController::Player*>(GetComponentInParent<HitEntity>());
  if (player) Character::Extras::EntityManager::Instance().OverallAlarm(player, nullptr, transform()->position(), AlarmRange);
}

void MeleeWeapon::UpdateStats(Character::CharacterController::Player* player) {
  if (!player || !player->stats.HasStat(Character::Stats::StatsList::MeleeWeaponAttackSpeed)) return;
  const float s = player->stats.GetPlayerStat(Character::Stats::StatsList::MeleeWeaponAttackSpeed);
  if (s <= meleeWeaponPlayerAttackSpeed) return;
  UpdateDelay(s);
  meleeWeaponPlayerAttackSpeed = s;
}

void MeleeWeapon::UpdateDelay(float attackSpeed) {
  if (attackSpeed <= 0) return;
  if (baseDelay < 0) baseDelay = AttackDelay;
  AttackDelay = baseDelay / attackSpeed;
}

void MeleeWeapon::Reflect(eng::TypeBuilder<MeleeWeapon>& t) {
  t.Field("MeleeType", &MeleeWeapon::MeleeType).Field("MeleeAttacks", &MeleeWeapon::MeleeAttacks);
}

}  // namespace Game::Weapons
