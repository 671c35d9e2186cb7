/*
 * Passes what happens to a single bone on to the ragdoll's shared health. Hits arrive through
 * OnHit with a bone factor and also push the body; collisions are filtered by owner, layer, state
 * and strength before they count as damage. RdStatus links the bone to its ragdoll, and without it
 * both paths end at once. The layer numbers are static, so all receivers share them.
 */
#include "Game/Enemy/RagdollDamageReciever.h"

#include <algorithm>
#include <cmath>

#include "Game/Enemy/RagdollStatus.h"
#include "Game/Enemy/RagdollWakeUper.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "eng/core/Engine.h"
#include "eng/core/Fields.h"
#include "eng/core/Layers.h"

namespace Game::Enemy {

using Character::CharacterController::Faction;

void RagdollDamageReciever::Reflect(eng::TypeBuilder<RagdollDamageReciever>& t) {
  t.Field("RdStatus", &RagdollDamageReciever::RdStatus)
      .Field("RecieverSensor", &RagdollDamageReciever::RecieverSensor)
      .Field("rootParent", &RagdollDamageReciever::rootParent)
      .Field("DamageMultiplier", &RagdollDamageReciever::DamageMultiplier);
}

void RagdollDamageReciever::Awake() {
  HitEntity::Awake();
  terrainLayerNumber = eng::LayerMask::NameToLayer("Terrain");
  staticObjectLayerNumber = eng::LayerMask::NameToLayer("SimpleStaticObject");
  complexStaticObjectLayerNumber = eng::LayerMask::NameToLayer("ComplexStaticObject");
  WaterLayerNumber = eng::LayerMask::NameToLayer("Water");
  // RagdollWakeUper sets the same number in its own Awake, so it is looked up here only while
  // still negative.
  if (RagdollWakeUper::BigDynamicLayerNumber < 0) RagdollWakeUper::BigDynamicLayerNumber = eng::LayerMask::NameToLayer("BigDynamic");
}

void RagdollDamageReciever::OnEnable() {
  if (!rigidBody) rigidBody = GetComponent<eng::Rigidbody>();
  Health.Setup();
  Dead = false;
}

Character::CharacterController::HitEntity* RagdollDamageReciever::RagdollEntity() const { return RdStatus.get(); }

float RagdollDamageReciever::Magnitude() {
  if (!rigidBody) rigidBody = GetComponent<eng::Rigidbody>();
  // A part without a body reports 0 and so counts as lying still in RagdollStatus::WakeUpCheck.
  eng::Rigidbody* body = rigidBody.get();
  return body ? body->velocity().magnitude() : 0;
}

void RagdollDamageReciever::OnHit(DamageType damageType, HitEntity* owner, float damage, const eng::Vector3& hitPos,
                                  const eng::Vector3& hitVector, float defenceReduction) {
  RagdollStatus* status = RdStatus.get();
  if (!status) return;
  status->OnHit(damageType, owner, damage * DamageMultiplier, hitPos, hitVector, defenceReduction);
  // The push uses the damage without the bone factor, capped at 15: 40 points give 15 / 20 = 0.75
  // of velocity change, 5 points give 0.25. A zero hit vector has no direction to normalise, so it
  // pushes nothing.
  if (eng::Rigidbody* body = rigidBody.get(); body && hitVector.sqrMagnitude() > 0)
    status->ApplyForce(body, hitVector.normalized() * (std::min(damage, MaxVelocityCounter) / AppliedForceReducer));
  SpecifficEffect(hitPos);
}

void RagdollDamageReciever::OnCollisionEnter(const eng::Collision& col) {
  RagdollStatus* status = RdStatus.get();
  if (!status || !col.collider || col.contacts.empty()) return;
  eng::Transform* other = col.collider->transform();
  // Limbs of the same ragdoll knock against each other and must not hurt it.
  if (eng::Transform* root = rootParent.get(); root && other->IsChildOf(root)) return;
  const int layer = col.collider->gameObject()->layer();
  if (layer == terrainLayerNumber || layer == staticObjectLayerNumber || layer == complexStaticObjectLayerNumber) {
    // Ground and static objects hurt only a limp body; once it is getting up, touching them costs
    // nothing.
    RagdollWakeUper* wakeUper = status->WakeUper();
    if (!wakeUper || wakeUper->CurrentState != RagdollState::Ragdolled) return;
  }
  const eng::ContactPoint& contact = col.contacts.front();
  // A spinning limb can strike while its body moves away: the sign says nothing about how hard it struck.
  const float strength = std::fabs(eng::Vector3::Dot(col.relativeVelocity, contact.normal));
  if (strength < OnCollisionKnockingTreshold) return;
  // A player's ragdoll takes no damage from this layer, whatever the strength.
  if (status->Faction_ == Faction::Player && layer == RagdollWakeUper::BigDynamicLayerNumber) return;
  // Goes straight to the status, so the bone factor plays no part: a closing speed of 8 along the
  // normal is passed on as 8 points, for the head as for other bones.
  status->OnHit(DamageType::Collision, nullptr, strength, contact.point, contact.normal.normalized(), 0);
}

void RagdollDamageReciever::DeInit() {
  eng::GameObject* sensor = RecieverSensor.get();
  // Forgotten before it is returned, so a second call cannot give back a sensor already lent to
  // another ragdoll.
  RecieverSensor.Reset();
  if (!sensor) return;
  if (auto* pool = GlobalComponent::PoolManager::InstanceOrNull()) pool->ReturnToPool(sensor);
}

}  // namespace Game::Enemy
