/*
 * Answers each explosion request with a sound and then with one of two looks. With a prefab and a
 * pool, a routine borrows a visual and gives it back after a delay; otherwise the component moves
 * to the point and bursts its own particle systems, which Awake collected. Awake also registers
 * the instance that callers reach through Instance, and OnDestroy withdraws it.
 */
#include "Game/Character/Extras/ExplosionSFX.h"

#include "Game/GlobalComponent/PointSoundManager.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "eng/core/Fields.h"
#include "eng/core/Log.h"
#include "eng/core/Transform.h"
#include "eng/render/Renderers.h"

namespace Game::Character::Extras {

void ExplosionSFX::Reflect(eng::TypeBuilder<ExplosionSFX>& t) {
  t.Field("PrefabDestructTime", &ExplosionSFX::PrefabDestructTime).Field("BurstCount", &ExplosionSFX::BurstCount);
}

ExplosionSFX* ExplosionSFX::Instance() { return Singleton::Get(); }

void ExplosionSFX::WarnMissing() {
  if (missingWarned) return;
  missingWarned = true;
  eng::Log::Warning("No ExplosionSFX in the scene: explosions go off unseen and unheard");
}

void ExplosionSFX::Awake() {
  emmiters = gameObject()->GetComponentsInChildren<eng::ParticleSystem>(true);
  Singleton::Register(this);
}

void ExplosionSFX::OnDestroy() { Singleton::Unregister(this); }

void ExplosionSFX::Emit(const eng::Vector3& position, eng::GameObject* prefab) { Emit(position, prefab, nullptr, 1); }

// Sound and look are independent: a missing sound manager does not stop the visual. customVolume
// applies only together with a custom clip.
void ExplosionSFX::Emit(const eng::Vector3& position, eng::GameObject* prefab, const eng::AudioClipPtr& customSound,
                        float customVolume) {
  ++emitted;
  ExplosionPrefab = prefab;
  if (auto* sounds = GlobalComponent::PointSoundManager::Instance()) {
    if (customSound) sounds->PlaySoundAtPoint(position, customSound, customVolume);
    else sounds->PlaySoundAtPoint(position, GlobalComponent::TypeOfSound::Explosion);
  }
  if (ExplosionPrefab && GlobalComponent::PoolManager::InstanceOrNull()) {
    StartRoutine(ShowVisual(ExplosionPrefab, position));
    return;
  }
  transform()->SetPosition(position);
  for (eng::ParticleSystem* e : emmiters)
    if (e) e->Emit(BurstCount);
}

// Each request runs its own routine, so overlapping explosions time out separately. The parameters
// are copies because the routine outlives the call that started it.
eng::Routine ExplosionSFX::ShowVisual(eng::Ref<eng::GameObject> prefab, eng::Vector3 position) {
  auto& pool = GlobalComponent::PoolManager::Instance();
  eng::Ref<eng::GameObject> shown = pool.GetFromPool(prefab.get(), position, eng::Quaternion::identity());
  co_await eng::WaitForSeconds{PrefabDestructTime};
  // The visual may have been destroyed during the wait; then there is nothing to give back.
  if (eng::GameObject* go = shown.get()) GlobalComponent::PoolManager::Instance().ReturnToPool(go);
}

}  // namespace Game::Character::Extras
