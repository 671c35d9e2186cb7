#include "Game/Weapons/TargetManager.h"
#include "eng/core/Fields.h"

namespace Game::Weapons {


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

void TargetManager::Reflect(eng::TypeBuilder<TargetManager>& t) {
  t.Field("UseAutoAim", &TargetManager::UseAutoAim).Field("LocalOffset", &TargetManager::LocalOffset);
}

}  // namespace Game::Weapons
