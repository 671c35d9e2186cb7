#include "Game/Weapons/TargetManager.h"

#include "eng/core/Screen.h"
#include "eng/core/Fields.h"

namespace Game::Weapons {

void TargetManager::Reflect(eng::TypeBuilder<TargetManager>& t) {
  t.Field("UseAutoAim", &TargetManager::UseAutoAim)
      .Field("LocalOffset", &TargetManager::LocalOffset)
      .Field("ShootingLayerMask", &TargetManager::ShootingLayerMask);
}

TargetManager* TargetManager::Instance() { return Singleton::Get(); }

void TargetManager::Awake() { Singleton::Register(this); }

void TargetManager::OnDestroy() {
  Singleton::Unregister(this);
}

eng::Vector3 TargetManager::TargetLocalOffset() const {
  eng::Transform* t = AutoAimTarget.get();
  if (!t) return eng::Vector3::zero();
  return t->right() * LocalOffset.x + t->up() * LocalOffset.y + t->forward() * LocalOffset.z;
}

eng::Vector3 TargetManager::RopeAimPosition() const {
  return {static_cast<float>(eng::Screen::width()) * 0.5f, static_cast<float>(eng::Screen::height()) * 0.5f, 0};
}

}  // namespace Game::Weapons
