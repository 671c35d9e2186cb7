/*
 * Keeps lists of what is inside a trigger volume, filled by an overlap query on activation and
 * then by enter and exit callbacks. Each derived area extends the activation and the physics step
 * of its base: the growing area resizes its sphere, and the damage area maps colliders to entities
 * and hits those periodically. Awake must come before activation, since it finds the volume and
 * leaves it disabled. The step may deactivate the area, so derived steps test effectIsActive after
 * calling their base.
 */
#include "Game/Effects/EffectArea.h"

#include <algorithm>

#include "Game/Character/CharacterController/HitEntity.h"
#include "Game/Enemy/BodyPartDamageReciever.h"
#include "eng/core/Fields.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Physics.h"

namespace {
template <class V, class T>
bool Contains(const V& list, const T* item) {
  return std::find_if(list.begin(), list.end(), [item](const auto& r) { return r.get() == item; }) != list.end();
}
}  // namespace

void EffectArea::Reflect(eng::TypeBuilder<EffectArea>& t) {
  t.Field("DebugLog", &EffectArea::DebugLog)
      .Field("TriggerCollider", &EffectArea::TriggerCollider)
      .Field("EffectDuration", &EffectArea::EffectDuration)
      .Field("AffectedLayers", &EffectArea::AffectedLayers);
}

void EffectArea::Awake() {
  if (!TriggerCollider) TriggerCollider = GetComponent<eng::Collider>();
  if (eng::Collider* c = TriggerCollider.get()) {
    c->SetIsTrigger(true);
    // The volume stays off until Activate, so an idle area gathers nothing.
    c->SetEnabled(false);
  } else {
    eng::Log::Warning(gameObject()->name() + ": the area has no trigger volume");
  }
}

void EffectArea::OnEnable() {
  if (Permanent()) Activate();
}

void EffectArea::OnDisable() {
  if (Permanent()) Deactivate();
}

void EffectArea::Activate(HitEntity* initiator) {
  // Stored first, so the initiator is known while the virtual Activate below runs the derived
  // version. Deactivate does not clear it, and a later Activate without an argument keeps it.
  areaInitiator = initiator;
  Activate();
}

void EffectArea::Activate() {
  // A repeated call keeps the running start time and the lists.
  if (effectIsActive) return;
  effectIsActive = true;
  activationTime = eng::Time::time();
  eng::Collider* volume = TriggerCollider.get();
  if (volume) volume->SetEnabled(true);
  // Picks up colliders that are already inside. If an enter callback reports one of them again,
  // AddCollider rejects the duplicate.
  for (eng::Collider* c : CheckTrigger(volume)) AddCollider(c);
  StartEffect();
}

void EffectArea::Deactivate() {
  if (!effectIsActive) return;
  if (eng::Collider* volume = TriggerCollider.get()) volume->SetEnabled(false);
  affectedColliders.clear();
  effectIsActive = false;
  StopEffect();
}

void EffectArea::SetIgnorable(std::vector<eng::Collider*> colliders) {
  // The list is read only when a collider is added; one that is already tracked stays tracked.
  ignoreColliders.assign(colliders.begin(), colliders.end());
}

void EffectArea::StartEffect() {
  if (!DebugLog) return;
  std::string names;
  for (const auto& c : affectedColliders)
    if (c) names += " " + c->gameObject()->name();
  eng::Log::Info(gameObject()->name() + " affects:" + names);
}

void EffectArea::FixedUpdate() {
  // An area activated at 10 with a duration of 5 ends at the first step at or after 15. Deactivate
  // is virtual, so a damage area clears its entities as well.
  if (effectIsActive && EffectDuration != 0 && eng::Time::time() - activationTime >= EffectDuration) Deactivate();
}

bool EffectArea::OnAffectedLayer(const eng::Collider* c) const {
  return c && AffectedLayers.Contains(c->gameObject()->layer());
}

bool EffectArea::AddCollider(eng::Collider* c) {
  if (!OnAffectedLayer(c) || Contains(ignoreColliders, c) || Contains(affectedColliders, c)) return false;
  affectedColliders.emplace_back(c);
  return true;
}

bool EffectArea::RemoveCollider(eng::Collider* c) {
  if (!OnAffectedLayer(c)) return false;
  const auto before = affectedColliders.size();
  // Also sweeps out references whose collider no longer exists.
  std::erase_if(affectedColliders, [c](const auto& r) { return !r || r.get() == c; });
  return affectedColliders.size() != before;
}

void EffectArea::OnTriggerEnter(eng::Collider* other) {
  if (effectIsActive) AddCollider(other);
}

void EffectArea::OnTriggerExit(eng::Collider* other) { RemoveCollider(other); }

std::vector<eng::Collider*> EffectArea::CheckTrigger(eng::Collider* volume) {
  const eng::Vector3 at = transform()->position();
  const uint32_t mask = AffectedLayers.value;
  if (auto* sphere = dynamic_cast<eng::SphereCollider*>(volume))
    return eng::Physics::OverlapSphere(at + sphere->center(), sphere->radius(), mask);
  if (auto* box = dynamic_cast<eng::BoxCollider*>(volume))
    return eng::Physics::OverlapBox(at + box->center(), box->bounds().extents, volume->transform()->rotation(), mask);
  if (auto* capsule = dynamic_cast<eng::CapsuleCollider*>(volume)) {
    eng::Vector3 axis = capsule->direction() == 0 ? eng::Vector3::right()
                        : capsule->direction() == 2 ? eng::Vector3::forward()
                                                    : eng::Vector3::up();
    // The overlap query takes the centres of the two end spheres, so the radius comes off half the
    // height: height 4 and radius 1 put them 1 from the middle. A capsule no taller than its
    // diameter gives 0, which is a plain sphere.
    axis = axis * std::max(0.0f, capsule->height() / 2 - capsule->radius());
    const eng::Vector3 centre = at + capsule->center();
    return eng::Physics::OverlapCapsule(centre + axis, centre - axis, capsule->radius(), mask);
  }
  // With no volume, or one of another shape, a sphere of radius 1 around the object stands in.
  return eng::Physics::OverlapSphere(at, 1, mask);
}

void EffectGrowingArea::Reflect(eng::TypeBuilder<EffectGrowingArea>& t) {
  t.Field("DebugLog_EGArea", &EffectGrowingArea::DebugLog_EGArea)
      .Field("MinRadius", &EffectGrowingArea::MinRadius)
      .Field("MaxRadius", &EffectGrowingArea::MaxRadius)
      .Field("GrowPerSecond", &EffectGrowingArea::GrowPerSecond)
      .Field("StartFromMin", &EffectGrowingArea::StartFromMin);
}

void EffectGrowingArea::Awake() {
  EffectArea::Awake();
  defaultRadius = StartFromMin ? MinRadius : MaxRadius;
  currRadius = defaultRadius;
  // Null for a box or capsule. SetAreaRadius then does nothing, though currRadius still changes in
  // Grow.
  sphereTriggerCollider = dynamic_cast<eng::SphereCollider*>(TriggerCollider.get());
  SetAreaRadius(defaultRadius);
}

void EffectGrowingArea::Activate() {
  EffectArea::Activate();
  // Brings the radius back from wherever the last run left it; without this, Grow would stay
  // stopped once the radius had passed its limit.
  currRadius = defaultRadius;
  SetAreaRadius(currRadius);
}

void EffectGrowingArea::SetAreaRadius(float radius) {
  if (eng::SphereCollider* sphere = sphereTriggerCollider.get()) sphere->SetRadius(radius);
}

void EffectGrowingArea::Grow() {
  // Stops at the first step out of the range, so it may end one step's growth beyond it.
  if (!effectIsActive || GrowPerSecond == 0 || currRadius < MinRadius || currRadius > MaxRadius) return;
  currRadius += GrowPerSecond * eng::Time::fixedDeltaTime();
  SetAreaRadius(currRadius);
}

void EffectGrowingArea::FixedUpdate() {
  // Goes first because it may end the area, and Grow does nothing on an inactive one.
  EffectArea::FixedUpdate();
  Grow();
}

void DamageOverTimeArea::Reflect(eng::TypeBuilder<DamageOverTimeArea>& t) {
  t.Field("DebugLog_DoTArea", &DamageOverTimeArea::DebugLog_DoTArea)
      .Field("TicPeriod", &DamageOverTimeArea::TicPeriod)
      .Field("DamagePerTic", &DamageOverTimeArea::DamagePerTic)
      .Field("DamageType", &DamageOverTimeArea::DamageType);
}

DamageOverTimeArea::HitEntity* DamageOverTimeArea::EntityOf(const eng::Collider* c) {
  HitEntity* entity = c ? c->gameObject()->GetComponent<HitEntity>() : nullptr;
  // A hit on a body part counts for the entity it reroutes to. If that is unset the result is null
  // and the collider is treated as having no entity.
  if (auto* part = dynamic_cast<Game::Enemy::BodyPartDamageReciever*>(entity)) entity = part->RerouteEntity.get();
  return entity;
}

void DamageOverTimeArea::Activate() {
  EffectArea::Activate();
  currRadius = defaultRadius;
  SetAreaRadius(currRadius);
  // The base activation recorded colliders only, so their entities are registered here.
  // EntityEntered does not touch affectedColliders, which keeps this loop valid.
  for (const auto& c : affectedColliders) EntityEntered(c.get());
}

void DamageOverTimeArea::Deactivate() {
  EffectArea::Deactivate();
  affectedHitEntities.clear();
  entityColliders.clear();
}

void DamageOverTimeArea::SetIgnorable(std::vector<HitEntity*> entities) {
  // Consulted when an entity enters, so set it before activation: an entity already listed goes on
  // being hurt.
  ignoreHitEntities.assign(entities.begin(), entities.end());
}

void DamageOverTimeArea::EntityEntered(eng::Collider* c) {
  HitEntity* entity = EntityOf(c);
  if (!entity) return;
  const bool known = std::any_of(entityColliders.begin(), entityColliders.end(),
                                 [c](const auto& p) { return p.first.get() == c; });
  // The pair is recorded even for an ignored or dead entity; only affectedHitEntities decides who
  // is hurt.
  if (!known) entityColliders.emplace_back(c, entity);
  // The dead left at their last tick; a late contact of theirs does not bring them back.
  if (entity->IsDead()) return;
  if (!Contains(ignoreHitEntities, entity) && !Contains(affectedHitEntities, entity)) affectedHitEntities.emplace_back(entity);
}

void DamageOverTimeArea::EntityLeft(eng::Collider* c) {
  HitEntity* entity = EntityOf(c);
  // The pair goes before the check below, otherwise the leaving collider would count as still
  // inside. With two colliders in the area, the first exit leaves one pair and the entity stays;
  // the second removes it.
  std::erase_if(entityColliders, [c](const auto& p) { return !p.first || p.first.get() == c; });
  if (!entity) return;
  // Another of the entity's colliders still inside keeps it hurt.
  const bool stillInside = std::any_of(entityColliders.begin(), entityColliders.end(),
                                       [entity](const auto& p) { return p.second.get() == entity; });
  if (!stillInside) std::erase_if(affectedHitEntities, [entity](const auto& r) { return r.get() == entity; });
}

void DamageOverTimeArea::OnTriggerEnter(eng::Collider* other) {
  if (!effectIsActive) return;
  AddCollider(other);
  EntityEntered(other);
}

void DamageOverTimeArea::OnTriggerExit(eng::Collider* other) {
  // No active check is needed, as Deactivate has already emptied the lists.
  RemoveCollider(other);
  EntityLeft(other);
}

void DamageOverTimeArea::FixedUpdate() {
  EffectGrowingArea::FixedUpdate();
  // Only an active area keeps the tick time, so the first step after an activation hurts at once.
  const float now = eng::Time::time();
  // With a TicPeriod of 1, a tick at 10 allows the next at 11. The time is set to now rather than
  // advanced by one period, so a gap of 3 seconds brings one tick, not three.
  if (!effectIsActive || now - lastTicTime < TicPeriod) return;
  Tick();
  lastTicTime = now;
}

void DamageOverTimeArea::Tick() {
  std::vector<HitEntity*> dead;
  // A hit may end in a death that takes colliders out of the volume: walk a copy.
  const std::vector<eng::Ref<HitEntity>> inside = affectedHitEntities;
  for (const auto& ref : inside) {
    HitEntity* entity = ref.get();
    // An earlier hit in this pass may have removed or disabled an entity that the copy still
    // lists.
    if (!entity || !entity->isActiveAndEnabled()) continue;
    entity->OnHit(DamageType, areaInitiator.get(), DamagePerTic, eng::Vector3::zero(), eng::Vector3::zero(), 0);
    if (entity->IsDead()) dead.push_back(entity);
  }
  if (DebugLog_DoTArea && !affectedHitEntities.empty())
    eng::Log::Info(gameObject()->name() + " tick on " + std::to_string(affectedHitEntities.size()));
  // The dead leave after the pass, so the list is not changed under it.
  for (HitEntity* d : dead) {
    std::erase_if(affectedHitEntities, [d](const auto& r) { return !r || r.get() == d; });
    // Dropping the pairs too means that no collider of the dead entity is left to count as inside.
    std::erase_if(entityColliders, [d](const auto& p) { return !p.second || p.second.get() == d; });
  }
}
