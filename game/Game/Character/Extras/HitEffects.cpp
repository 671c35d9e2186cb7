/*
 * Plays blood and spark effects at hit points through scene-registered components. Each one
 * collects its emitters in Awake before it registers, so whoever finds it through Instance can
 * emit at once, and unregisters in OnDestroy. The blood components share EmitBlood, which prefers
 * a pooled prefab to their own particles; the spark components just move to the point and burst.
 */
#include "Game/Character/Extras/HitEffects.h"

#include <exception>

#include "Game/GlobalComponent/PoolManager.h"
#include "eng/core/Fields.h"
#include "eng/core/Random.h"
#include "eng/core/Transform.h"

namespace Game::Character::Extras {

// Falls back to the emitters' burst when the prefab list is empty or the pool gives no copy. A
// null prefab entry or a missing pool shows nothing at all.
void EmitBlood(eng::Component& effect, const std::vector<eng::Ref<eng::GameObject>>& prefabs, float lifetime,
               const Emitters& emitters, const eng::Vector3& position) {
  effect.transform()->SetPosition(position);
  if (prefabs.empty()) {
    EmitBurst(emitters);
    return;
  }
  // The upper bound is exclusive: three prefabs give 0, 1 or 2, so the index stays inside the
  // list.
  const int pick = eng::Random::Range(0, static_cast<int>(prefabs.size()));
  eng::GameObject* prefab = prefabs[static_cast<size_t>(pick)].get();
  auto* pool = GlobalComponent::PoolManager::InstanceOrNull();
  if (!prefab || !pool) return;
  eng::GameObject* blood = nullptr;
  try {
    blood = pool->GetFromPool(prefab, position, eng::Quaternion::identity());
  } catch (const std::exception&) {
    // A hail of hits can use up the pool's copies: those hits burst the emitter's own particles.
  }
  // The pool takes the copy back after the lifetime, so no routine is needed here.
  if (blood) pool->ReturnToPoolWithDelay(blood, lifetime);
  else EmitBurst(emitters);
}

void BloodHitEffect::Reflect(eng::TypeBuilder<BloodHitEffect>& t) {
  t.Field("BloodSFXPrefabs", &BloodHitEffect::BloodSFXPrefabs);
}
BloodHitEffect* BloodHitEffect::Instance() { return Singleton::Get(); }
void BloodHitEffect::Awake() {
  emmiters = CollectEmitters(*gameObject());
  Singleton::Register(this);
}
void BloodHitEffect::OnDestroy() { Singleton::Unregister(this); }
void BloodHitEffect::Emit(const eng::Vector3& position) {
  EmitBlood(*this, BloodSFXPrefabs, DestructPrefabTime, emmiters, position);
  // Counts requests, including those for which EmitBlood showed nothing.
  ++emitted;
}

SparksHitEffect* SparksHitEffect::Instance() { return Singleton::Get(); }
void SparksHitEffect::Awake() {
  emmiters = CollectEmitters(*gameObject());
  Singleton::Register(this);
}
void SparksHitEffect::OnDestroy() { Singleton::Unregister(this); }
void SparksHitEffect::Emit(const eng::Vector3& position) {
  transform()->SetPosition(position);
  EmitBurst(emmiters);
  ++emitted;
}

void BloodSFX::Reflect(eng::TypeBuilder<BloodSFX>& t) { t.Field("BloodSFXPrefabs", &BloodSFX::BloodSFXPrefabs); }
BloodSFX* BloodSFX::Instance() { return Singleton::Get(); }
void BloodSFX::Awake() {
  emmiters = CollectEmitters(*gameObject());
  Singleton::Register(this);
}
void BloodSFX::OnDestroy() { Singleton::Unregister(this); }
// Same path as BloodHitEffect, but without a count.
void BloodSFX::Emit(const eng::Vector3& position) {
  EmitBlood(*this, BloodSFXPrefabs, DestructPrefabTime, emmiters, position);
}

SparksSFX* SparksSFX::Instance() { return Singleton::Get(); }
void SparksSFX::Awake() {
  emmiters = CollectEmitters(*gameObject());
  Singleton::Register(this);
}
void SparksSFX::OnDestroy() { Singleton::Unregister(this); }
void SparksSFX::Emit(const eng::Vector3& position) {
  transform()->SetPosition(position);
  EmitBurst(emmiters);
}

}  // namespace Game::Character::Extras
