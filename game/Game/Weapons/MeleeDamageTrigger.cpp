/*
 * Turns trigger contacts of a melee weapon into hits, at most one per victim for each arming. Init
 * ties the trigger to its weapon and to the entity above it, and SetAttackStatus opens and closes
 * the window by switching the collider. OnTriggerEnter resolves the collider to an entity, filters
 * it, and leaves the damage to the weapon's InflictDamageEvent.
 */
#include "Game/Weapons/MeleeDamageTrigger.h"

#include <algorithm>

#include "Game/Character/CharacterController/FactionsManager.h"
#include "Game/Character/CharacterController/HitEntity.h"
#include "Game/Enemy/BodyPartDamageReciever.h"
#include "Game/Enemy/RagdollDamageReciever.h"
#include "Game/Managers/GameManager.h"
#include "Game/Weapons/MeleeWeapon.h"
#include "eng/core/Fields.h"
#include "eng/core/Log.h"
#include "eng/physics/Collider.h"

namespace Game::Weapons {

void MeleeDamageTrigger::Reflect(eng::TypeBuilder<MeleeDamageTrigger>& t) {
  t.Field("DebugLog", &MeleeDamageTrigger::DebugLog)
      .Field("DamageTrigger", &MeleeDamageTrigger::DamageTrigger)
      .Field("Damage", &MeleeDamageTrigger::Damage);
}

eng::Collider* MeleeDamageTrigger::TriggerCollider() {
  if (!DamageTrigger) DamageTrigger = GetComponent<eng::Collider>();
  return DamageTrigger.get();
}

void MeleeDamageTrigger::Init(MeleeWeapon* weapon) {
  TriggerCollider();
  owner = GetComponentInParent<HitEntity>();
  parentWeapon = weapon;
}

bool MeleeDamageTrigger::Armed() const {
  const eng::Collider* c = DamageTrigger.get();
  return c && c->enabled();
}

void MeleeDamageTrigger::SetAttackStatus(bool status) {
  if (eng::Collider* c = TriggerCollider()) c->SetEnabled(status);
  // Cleared on arming only, so the next swing can hit the same victims again.
  if (status) hitedObjectsList.clear();
}

void MeleeDamageTrigger::OnTriggerEnter(eng::Collider* other) {
  if (!other) return;
  HitEntity* victim = other->gameObject()->GetComponent<HitEntity>();
  // Resolved before the checks below, so they compare whole entities: an arm and then a head of
  // one victim make one hit, and the wielder's own parts are ignored.
  if (auto* part = dynamic_cast<Enemy::BodyPartDamageReciever*>(victim)) victim = part->RerouteEntity.get();
  else if (auto* bone = dynamic_cast<Enemy::RagdollDamageReciever*>(victim)) victim = bone->RagdollEntity();
  HitEntity* wielder = owner.get();
  if (!victim || victim == wielder) return;
  if (std::find(hitedObjectsList.begin(), hitedObjectsList.end(), victim) != hitedObjectsList.end()) return;
  if (DebugLog && Managers::GameManager::ShowDebugs) eng::Log::Debug("Boom");
  auto* factions = Character::CharacterController::FactionsManager::InstanceOrNull();
  // Without a wielder or a factions manager there is no relation to ask for, and the hit goes
  // through.
  if (wielder && factions &&
      factions->GetRelations(wielder->Faction_, victim->Faction_) == Character::CharacterController::Relations::Friendly)
    return;
  MeleeWeapon* weapon = parentWeapon.get();
  if (!weapon) return;
  const eng::Vector3 at = transform()->position();
  const eng::Vector3 hitVector =
      (victim->transform()->position() + victim->NPCShootVectorOffset() - at).normalized();
  if (weapon->InflictDamageEvent) weapon->InflictDamageEvent(weapon, wielder, victim, at, hitVector, 0);
  weapon->PlayHitSound(at);
  // Recorded only after a hit, so a friend who was passed over is judged afresh at the next
  // contact. The stored pointers are only compared, never followed.
  hitedObjectsList.push_back(victim);
}

}  // namespace Game::Weapons
