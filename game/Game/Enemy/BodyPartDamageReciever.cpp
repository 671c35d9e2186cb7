/*
 * Forwards a hit on one body part to the entity that owns the health; the part's own health is
 * never touched here.
 */
#include "Game/Enemy/BodyPartDamageReciever.h"

#include "eng/core/Fields.h"

namespace Game::Enemy {

void BodyPartDamageReciever::Reflect(eng::TypeBuilder<BodyPartDamageReciever>& t) {
  t.Field("RerouteEntity", &BodyPartDamageReciever::RerouteEntity)
      .Field("DamageCounter", &BodyPartDamageReciever::DamageCounter);
}

void BodyPartDamageReciever::OnHit(DamageType damageType, HitEntity* owner, float damage, const eng::Vector3& hitPos,
                                   const eng::Vector3& hitVector, float defenceReduction) {
  HitEntity* target = RerouteEntity.get();
  if (!target) return;
  // With a DamageCounter of 2, a shot of 10 arrives as 20 while a melee blow of 10 stays 10. The
  // scaling comes before whatever the target does with its defence.
  float factor = damageType == DamageType::MeleeHit ? 1.0f : DamageCounter;
  target->OnHit(damageType, owner, damage * factor, hitPos, hitVector, defenceReduction);
}

}  // namespace Game::Enemy
