#include "Game/Weapons/WeaponManager.h"

#include "eng/core/Fields.h"

namespace Game::Weapons {

void WeaponManager::Reflect(eng::TypeBuilder<WeaponManager>& t) {
  t.Field("ShootSFXSources", &WeaponManager::ShootSFXSources).Field("FlashLight", &WeaponManager::FlashLight);
}

WeaponManager* WeaponManager::Instance() { return Singleton::Get(); }

void WeaponManager::Awake() { Singleton::Register(this); }

void WeaponManager::OnDestroy() {
  Singleton::Unregister(this);
}

void WeaponManager::ResetShootSFX() {
  for (auto& ref : ShootSFXSources) {
    eng::AudioSource* source = ref.get();
    if (!source) continue;
    source->Stop();
    source->transform()->SetParent(transform(), false);
  }
  if (eng::GameObject* light = FlashLight.get()) light->transform()->SetParent(transform(), false);
}

}  // namespace Game::Weapons
