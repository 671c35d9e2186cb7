#include "Game/Weapons/WeaponManager.h"

namespace Game::Weapons {

ENG_REGISTER_TYPE(WeaponManager);

WeaponManager* WeaponManager::Instance() { return instance.get(); }

void WeaponManager::Awake() { instance = this; }

void WeaponManager::OnDestroy() {
  if (instance.get() == this) instance.Reset();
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
