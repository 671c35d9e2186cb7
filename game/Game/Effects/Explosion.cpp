/*
 * Every Init ends in Detonate, which runs the whole blast synchronously: effect first, then the
 * overlap loop, then the return to the pool. For each collider the loop writes the target point,
 * distance, direction, force and damage into the current* members, and the handlers read them from
 * there, so no handler may run before they are set for its collider. The classifier picks the
 * handler, and the list of exploded entities keeps a character with several colliders from being
 * hit repeatedly. Handlers count into the outcome, which stays readable until the next detonation.
 */
#include "Game/Effects/Explosion.h"

#include <algorithm>

#include "Game/Character/CharacterController/HitEntity.h"
#include "Game/Character/CharacterController/Human.h"
#include "Game/Character/Extras/ExplosionSFX.h"
#include "Game/Enemy/BodyPartDamageReciever.h"
#include "Game/Enemy/HumanoidStatusNPC.h"
#include "Game/Enemy/RagdollMark.h"
#include "Game/Enemy/RagdollStatus.h"
#include "Game/Enemy/RagdollWakeUper.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "Game/Traffic/PseudoDynamicObject.h"
#include "Game/Vehicle/DrivableTank.h"
#include "Game/Vehicle/DrivableVehicle.h"
#include "Game/Vehicle/VehicleStatus.h"
#include "eng/core/Fields.h"
#include "eng/core/Log.h"
#include "eng/core/Random.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Physics.h"
#include "eng/physics/Rigidbody.h"

namespace Game::Effects {

using Character::CharacterController::Human;

void Explosion::Reflect(eng::TypeBuilder<Explosion>& t) {
  t.Field("AffectedLayerMask", &Explosion::AffectedLayerMask)
      .Field("ExplosionBlockerLayerMask", &Explosion::ExplosionBlockerLayerMask)
      .Field("ExplosionFxPrefab", &Explosion::ExplosionFxPrefab)
      .Field("ExplosionRange", &Explosion::ExplosionRange)
      .Field("MaxDamage", &Explosion::MaxDamage)
      .Field("DamageType", &Explosion::DamageType)
      .Field("ChangeHumanOnRagdoll", &Explosion::ChangeHumanOnRagdoll)
      .Field("MaxForce", &Explosion::MaxForce)
      .Field("ForceMultipliers", &Explosion::ForceMultipliers)
      .Field("DebugLog", &Explosion::DebugLog);
}

void Explosion::Init(HitEntity* initiator, const std::vector<eng::GameObject*>& ignored) {
  explosionInitiator = initiator;
  // MaxDamage may have been overwritten by an earlier use of this pooled copy, since the longer
  // Init stores its argument there.
  currentMaxDamage = MaxDamage;
  Detonate(ignored);
}

void Explosion::Init(HitEntity* initiator, float maxDamage, float explosionRange,
                     const std::vector<eng::GameObject*>& ignored) {
  explosionInitiator = initiator;
  currentMaxDamage = MaxDamage = maxDamage;
  ExplosionRange = explosionRange;
  Detonate(ignored);
}

void Explosion::Init(HitEntity* initiator, float maxDamage, float explosionRange, float explosionForce,
                     const std::vector<eng::GameObject*>& ignored) {
  // The force has to be stored before delegating, because the Init called next has already
  // detonated when it returns.
  MaxForce = explosionForce;
  Init(initiator, maxDamage, explosionRange, ignored);
}

void Explosion::Detonate(const std::vector<eng::GameObject*>& ignored) {
  // A scene without the emitter still detonates: the damage and the pool return matter more than the look.
  if (auto* sfx = Character::Extras::ExplosionSFX::Instance()) sfx->Emit(transform()->position(), ExplosionFxPrefab.get());
  else Character::Extras::ExplosionSFX::WarnMissing();
  // Cleared ahead of the range test, so a detonation without range reports zeros and not the
  // previous counts.
  outcome = {};
  // This test also protects the falloff, which divides by ExplosionRange.
  if (ExplosionRange > 0) {
    ExplosionProcess(ignored);
    if (DebugLog)
      eng::Log::Info("Explosion " + gameObject()->name() + " at " + std::to_string(static_cast<int>(transform()->position().x)) +
                     " " + std::to_string(static_cast<int>(transform()->position().z)) + ": " + std::to_string(outcome.hits) + " hits, " +
                     std::to_string(outcome.knockDowns) + " knocked down, " + std::to_string(outcome.pushes) + " pushed");
  } else if (!noRangeWarned) {
    noRangeWarned = true;
    eng::Log::Warning(gameObject()->name() + ": explosion range " + std::to_string(ExplosionRange) +
                      ", only the effect and the sound");
  }
  // The reference to the initiator is dropped before the object goes back, so a pooled copy does
  // not hold on to its last user. The pool return comes last because the object may be reused from
  // then on.
  explosionInitiator = nullptr;
  if (auto* pool = GlobalComponent::PoolManager::InstanceOrNull()) pool->ReturnToPool(gameObject());
}

void Explosion::ExplosionProcess(const std::vector<eng::GameObject*>& ignored) {
  // The clear at the end of the loop keeps the vector's capacity, so a reused copy does not
  // allocate again for up to 100 entities.
  explodedEntities.reserve(100);
  const eng::Vector3 centre = transform()->position();
  for (eng::Collider* collider : eng::Physics::OverlapSphere(centre, ExplosionRange, AffectedLayerMask)) {
    if (!collider || (!ignored.empty() && OneOfThem(collider->gameObject(), ignored))) continue;
    // Distance is taken to the nearest point of the bounds, not to the object's pivot, so a long
    // vehicle is judged by its closest side.
    currentTargetPos = collider->bounds().ClosestPoint(centre);
    const eng::Vector3 d = currentTargetPos - centre;
    currentDistance = d.magnitude();
    // With the centre inside the bounds the distance is 0. The direction then stays zero instead
    // of dividing by zero: damage is full, but the directional part of a push vanishes.
    currentDirection = currentDistance > 0 ? d / currentDistance : eng::Vector3::zero();
    // Overlaps may report by bounds or with a margin: a point beyond the range neither heals nor pulls.
    const float share = std::max(0.0f, 1 - currentDistance / ExplosionRange);
    // With range 10, MaxForce 1000 and maximum damage 100, a point 2.5 away has share 0.75, giving
    // force 750 and damage 75. At 10 or beyond both are 0.
    currentForce = MaxForce * share;
    currentDamage = currentMaxDamage * share;
    eng::Component* component = nullptr;
    switch (GetExplodableType(collider, component)) {
      case ExplodableTypes::HitEntity: ExplodeHitEntity(component); break;
      case ExplodableTypes::BodyPartDMGReceiver: ExplodeBodyPart(component); break;
      case ExplodableTypes::PDO: ExplodePDO(component); break;
      case ExplodableTypes::Ragdoll: ExplodeRagdoll(component); break;
      default: break;
    }
  }
  explodedEntities.clear();
}

ExplodableTypes Explosion::GetExplodableType(const eng::Collider* collider, eng::Component*& component) {
  component = nullptr;
  eng::GameObject* go = collider ? collider->gameObject() : nullptr;
  if (!go) return ExplodableTypes::None;
  // The order is the priority: an object carrying both a prop component and a HitEntity is handled
  // as a prop. The found component is handed out together with its type and is null for None.
  if ((component = go->GetComponent<Traffic::PseudoDynamicObject>())) return ExplodableTypes::PDO;
  if ((component = go->GetComponent<Enemy::BodyPartDamageReciever>())) return ExplodableTypes::BodyPartDMGReceiver;
  if ((component = go->GetComponent<HitEntity>())) return ExplodableTypes::HitEntity;
  if ((component = go->GetComponent<Enemy::RagdollMark>())) return ExplodableTypes::Ragdoll;
  return ExplodableTypes::None;
}

// An entity is recorded only once it has really been hit. If one collider is behind cover, a later
// collider of the same entity can still take the hit. The damage comes from the first unobstructed
// collider in overlap order, which need not be the nearest.
void Explosion::ExplodeHitEntity(eng::Component* component) {
  auto* entity = dynamic_cast<HitEntity*>(component);
  if (!entity || !entity->enabled()) return;
  if (std::find(explodedEntities.begin(), explodedEntities.end(), entity) != explodedEntities.end()) return;
  if (TargetIsBlocked(currentTargetPos)) return;
  entity->OnHit(DamageType, explosionInitiator.get(), currentDamage, currentTargetPos, currentDirection, 0);
  explodedEntities.push_back(entity);
  ++outcome.hits;
  if (!ChangeHumanOnRagdoll) return;
  // The hit is already applied here, so the handlers see the entity's state after the damage. An
  // entity matching none of these types takes damage without a push.
  if (dynamic_cast<Human*>(entity)) ExplodeHuman(entity);
  else if (dynamic_cast<Enemy::HumanoidStatusNPC*>(entity)) ExplodeNPC(entity);
  else if (dynamic_cast<Enemy::RagdollStatus*>(entity))
    ExplodeRigidbody(entity->gameObject()->GetComponent<eng::Rigidbody>(), ForceMultipliers.ragdoll);
  else if (dynamic_cast<Vehicle::VehicleStatus*>(entity)) ExplodeVehicle(entity);
}

void Explosion::ExplodeBodyPart(eng::Component* component) {
  auto* part = dynamic_cast<Enemy::BodyPartDamageReciever*>(component);
  // The limb's own closest point and damage stay in force, but the hit lands on the entity it
  // reroutes to, where the duplicate check applies. A null target falls out at the cast in
  // ExplodeHitEntity.
  if (part) ExplodeHitEntity(part->RerouteEntity.get());
}

// The upward unit is added after scaling, so it is independent of force and multiplier. For a
// blast centred inside the target, the result is exactly (0, 1, 0).
eng::Vector3 Explosion::KnockDownForce() const {
  return currentDirection * currentForce * ForceMultipliers.human + eng::Vector3(0, 1, 0);
}

void Explosion::ExplodeHuman(HitEntity* entity) {
  // The unchecked cast relies on the dynamic_cast made by ExplodeHitEntity just before this call.
  auto* human = static_cast<Human*>(entity);
  if (human->IsDead() || human->RDExpInvul()) return;
  human->ReplaceOnRagdoll(true, KnockDownForce(), false);
  ++outcome.knockDowns;
}

void Explosion::ExplodeNPC(HitEntity* entity) {
  // The hit came first: an NPC it killed is left to its death handling.
  auto* npc = static_cast<Enemy::HumanoidStatusNPC*>(entity);
  if (npc->IsDead() || !npc->Ragdollable) return;
  npc->ReplaceOnRagdoll(true, KnockDownForce());
  ++outcome.knockDowns;
}

void Explosion::ExplodeVehicle(HitEntity* status) {
  // The status may sit on a child object, so the vehicle that owns the main body is searched for
  // upwards. Without a vehicle or a body the damage stands and nothing is pushed.
  auto* vehicle = status->gameObject()->GetComponentInParent<Vehicle::DrivableVehicle>();
  eng::Rigidbody* body = vehicle ? vehicle->MainRigidbody() : nullptr;
  if (!body) return;
  const float multiplier = dynamic_cast<Vehicle::DrivableTank*>(vehicle) ? ForceMultipliers.hevyVehicle : ForceMultipliers.car;
  // The random lift is added to the direction before scaling. For direction (1, 0, 0), force 500
  // and multiplier 1, the impulse is 500 along x and between 150 and 500 upwards.
  const eng::Vector3 lift(0, eng::Random::Range(0.3f, 1.0f), 0);
  const eng::Vector3 force = (currentDirection + lift) * currentForce * multiplier;
  // The cross product with up gives a horizontal axis at right angles to the push, so the vehicle
  // tips instead of turning on the spot. Direction (1, 0, 0) gives axis (0, 0, 1), turned to (0,
  // 0, -1) by the sign. A push that points downwards keeps the axis unflipped, and a purely
  // vertical one gives no torque.
  const float sign = currentDirection.y < 0 ? 1.0f : -1.0f;
  const eng::Vector3 torque =
      eng::Vector3::Cross(currentDirection, eng::Vector3(0, 1, 0)) * sign * currentForce * multiplier * body->mass();
  ExplodeRigidbody(body, force, torque);
}

void Explosion::ExplodeRigidbody(eng::Component* component, float multiplier) {
  ExplodeRigidbody(component, currentDirection * currentForce * multiplier, eng::Vector3::zero());
}

// Pushes for ragdolls and vehicles end here. Cover is tested again because a marked ragdoll
// arrives without passing ExplodeHitEntity. A missing body or one lighter than MinMassToBeExploded
// is left alone; exactly 4.5 is pushed.
void Explosion::ExplodeRigidbody(eng::Component* component, const eng::Vector3& force, const eng::Vector3& torque) {
  if (TargetIsBlocked(currentTargetPos)) return;
  auto* body = dynamic_cast<eng::Rigidbody*>(component);
  if (!body || body->mass() < MinMassToBeExploded) return;
  body->AddForce(force, eng::ForceMode::Impulse);
  ++outcome.pushes;
  if (torque != eng::Vector3::zero()) body->AddTorque(torque, eng::ForceMode::Impulse);
}

// The prop receives its impulse as part of the switch to a dynamic object, so no Rigidbody is
// looked up and the minimum mass does not apply.
void Explosion::ExplodePDO(eng::Component* component) {
  auto* prop = dynamic_cast<Traffic::PseudoDynamicObject*>(component);
  if (!prop || TargetIsBlocked(currentTargetPos)) return;
  prop->ReplaceOnDynamic(currentDirection * currentForce * ForceMultipliers.PDO, eng::Vector3::zero());
  ++outcome.pushes;
}

void Explosion::ExplodeRagdoll(eng::Component* component) {
  // Only props move when the explosion leaves characters standing.
  if (!ChangeHumanOnRagdoll) return;
  eng::GameObject* marked = component->gameObject();
  if (auto* waker = marked->GetComponentInChildren<Enemy::RagdollWakeUper>(true)) waker->SetRagdollWakeUpStatus(false);
  // A marked object without a Rigidbody passes null on, which the push ignores.
  ExplodeRigidbody(marked->GetComponent<eng::Rigidbody>(), ForceMultipliers.ragdoll);
}

// Only layers in the blocker mask count as cover, and the line ends at the target point, so
// obstacles behind the target do not matter.
bool Explosion::TargetIsBlocked(const eng::Vector3& targetPos) const {
  return eng::Physics::Linecast(transform()->position(), targetPos, ExplosionBlockerLayerMask);
}

// Climbing the parents means that listing a character's root also spares the colliders on its
// limbs.
bool Explosion::OneOfThem(const eng::GameObject* go, const std::vector<eng::GameObject*>& ignored) {
  for (const eng::Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
    if (std::find(ignored.begin(), ignored.end(), t->gameObject()) != ignored.end()) return true;
  return false;
}

}  // namespace Game::Effects
