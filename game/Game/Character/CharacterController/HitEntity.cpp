/*
 * Turns hits into health loss and health loss into death. OnHit records the hit, reduces it by the
 * defence and, when health runs out, calls OnDie, which marks the entity dead before telling the
 * entity manager, the listeners and the game events. Die takes the same path with the defence
 * switched off. Initialization and Resurrect bring an entity back to life and register it again.
 */
#include "Game/Character/CharacterController/HitEntity.h"

#include <algorithm>
#include <cmath>

#include "Game/Character/Extras/EntityManager.h"
#include "Game/Character/Extras/HitEffects.h"
#include "Game/GlobalComponent/Qwest/GameEventManager.h"
#include "eng/core/Log.h"
#include "eng/physics/Collider.h"

namespace Game::Character::CharacterController {

HitEntity::HitEntity() : Defence_(std::make_shared<Defence>()) { Health.Name = "Health"; }

void HitEntity::Reflect(eng::TypeBuilder<HitEntity>& t) {
  t.Field("Faction", &HitEntity::Faction_)
      .Field("MainCollider", &HitEntity::MainCollider)
      .Field("HitEffect", &HitEntity::HitEffect)
      .Field("Immortal", &HitEntity::Immortal)
      .Field("Health", &HitEntity::Health)
      .Field("Defence", &HitEntity::Defence_)
      .Field("ExperienceForAKill", &HitEntity::ExperienceForAKill)
      .Field("NpcShootVectorOffset", &HitEntity::NpcShootVectorOffset)
      .Field("IsDebug", &HitEntity::IsDebug)
      .Method("OnDieEventCaller", &HitEntity::OnDieEventCaller)
      .Method("Resurrect", &HitEntity::Resurrect);
}

void HitEntity::Awake() {
  // Scene data or a caller may have left the defence null; it has to exist before Init.
  if (!Defence_) Defence_ = std::make_shared<Defence>();
  Defence_->Init(10);
}

void HitEntity::OnHit(DamageType damageType, HitEntity* owner, float damage, const eng::Vector3& hitPos,
                      const eng::Vector3& hitVector, float defenceReduction) {
  if (Dead) return;
  // A NaN would stick in the health and no later hit could kill the entity.
  if (std::isnan(damage)) {
    if (!nanDamageLogged_) {
      nanDamageLogged_ = true;
      eng::Log::Error("HitEntity '" + name() + "': a hit with a damage that is not a number is ignored");
    }
    return;
  }
  // A hit never heals; healing has its own ways (pickups, resurrection).
  damage = std::max(0.0f, damage);
  float d = (Defence_ && !dieHit_) ? Defence_->GetValue(damageType) : 0.0f;
  LastHitVector = hitVector;
  // The owner and vector are recorded before the health changes, because OnDie reports
  // LastHitOwner as the killer and subclasses may read the vector while dying.
  LastHitOwner = owner;
  // The reduction is subtracted from the defence and cannot push it below zero. Damage 40 against
  // defence 0.5 with reduction 0.2 leaves 0.3, so 40 x 0.7 = 28 gets through.
  float k = defenceReduction >= d ? 0.0f : d - defenceReduction;
  // A defence above 1 (combo buffs widen the limits to 2) must not turn damage into healing, and a full
  // defence stops even an infinite hit (never infinity x 0).
  float share = 1.0f - k;
  damage = share > 0 ? damage * share : 0.0f;
  LastDamage = damage;
  LastDamageType = damageType;
  // An immortal entity keeps its health and raises no events, though the hit is still recorded and
  // its effect shown. For others death comes before DamageEvent, so damage listeners already see a
  // killed entity as dead.
  if (!Immortal) {
    Health.Change(-damage);
    if (OnHitEvent.HasListeners()) OnHitEvent(owner);
    if (Health.Current <= 0) OnDie();
    if (DamageEvent.HasListeners()) DamageEvent(damage, owner);
  }
  SpecifficEffect(hitPos);
}

void HitEntity::SpecifficEffect(const eng::Vector3& hitPos) {
  if (HitEffect == HitEffectType::Blood) {
    if (auto* e = Extras::BloodHitEffect::Instance()) e->Emit(hitPos);
  } else if (HitEffect == HitEffectType::Sparks) {
    if (auto* e = Extras::SparksHitEffect::Instance()) e->Emit(hitPos);
  }
}

void HitEntity::Die() { Die(nullptr); }

void HitEntity::Die(HitEntity* lastHitOwner) {
  // A kill is a kill: an Instant defence must not let the entity survive its own death.
  dieHit_ = true;
  // Clears the flag on the way out even if a listener throws; left set, it would make later hits
  // ignore the defence.
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{dieHit_};
  OnHit(DamageType::Instant, lastHitOwner, Health.Current * 2.0f, eng::Vector3::zero(), eng::Vector3::zero(), 0.0f);
}

void HitEntity::OnDie() {
  if (Dead) return;
  // Set before anything is notified, so a listener that hits or kills the entity again is stopped
  // by the Dead checks.
  Dead = true;
  Extras::EntityManager::Instance().OnDeath(this);
  if (DiedEvent.HasListeners()) DiedEvent();
  GlobalComponent::Qwest::GameEventManager::Instance().Event().NpcKilledEvent(transform()->position(), Faction_, this,
                                                                              LastHitOwner.get());
}

void HitEntity::Initialization(bool setUpHealth) {
  Dead = false;
  // Listeners from the previous life are dropped here, so subscribe to DiedEvent after this call.
  // Resurrect keeps them.
  DiedEvent.Clear();
  if (setUpHealth) Health.Setup();
  Extras::EntityManager::Instance().Register(this);
  LastDamageType = DamageType::Instant;
}

void HitEntity::Resurrect() {
  if (!Dead) return;
  Health.Setup();
  Dead = false;
  Extras::EntityManager::Instance().Register(this);
  if (ResurrectedEvent.HasListeners()) ResurrectedEvent();
}

bool HitEntity::OnHealthPickUp(float hp) {
  if (!Dead && Health.Current < Health.Max) Health.Change(hp);
  return false;
}

eng::Vector3 HitEntity::NPCShootVectorOffset() const {
  const eng::Transform* t = transform();
  // Turns the offset from the entity's own axes into world axes: (0, 1.5, 0) becomes 1.5 along its
  // up direction, however it is turned.
  return t->right() * NpcShootVectorOffset.x + t->up() * NpcShootVectorOffset.y + t->forward() * NpcShootVectorOffset.z;
}

}  // namespace Game::Character::CharacterController
