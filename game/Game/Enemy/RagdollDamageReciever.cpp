#include "Game/Enemy/RagdollDamageReciever.h"

#include <algorithm>

#include "Game/Enemy/RagdollStatus.h"
#include "eng/core/Engine.h"
#include "eng/core/Fields.h"
#include "eng/physics/Rigidbody.h"

namespace Game::Enemy {

void RagdollDamageReciever::Reflect(eng::TypeBuilder<RagdollDamageReciever>& t) {
  t.Field("rootParent", &RagdollDamageReciever::rootParent)
      .Field("RdStatus", &RagdollDamageReciever::RdStatus)
      .Field("DamageMultiplier", &RagdollDamageReciever::DamageMultiplier);
}

Character::CharacterController::HitEntity* RagdollDamageReciever::RagdollEntity() const {
  if (RagdollStatus* status = RdStatus.get()) return status;
  return rootParent.get();
}

void RagdollDamageReciever::OnHit(DamageType damageType, HitEntity* owner, float damage, const eng::Vector3& hitPos,
                                  const eng::Vector3& hitVector, float defenceReduction) {
  if (HitEntity* root = rootParent.get())
    root->OnHit(damageType, owner, damage * DamageMultiplier, hitPos, hitVector, defenceReduction);
  if (eng::Rigidbody* body = GetComponent<eng::Rigidbody>(); body && hitVector.sqrMagnitude() > 0)
    body->AddForceAtPosition(hitVector.normalized() * std::min(damage, MaxPushForce), hitPos, eng::ForceMode::Impulse);
}

}  // namespace Game::Enemy
