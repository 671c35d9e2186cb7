#include "Game/Weapons/TargetManager.h"

#include "eng/core/Screen.h"

namespace Game::Weapons {

ENG_REGISTER_TYPE(TargetManager);

eng::Ref<TargetManager> TargetManager::instance;

TargetManager* TargetManager::Instance() { return instance.get(); }

void TargetManager::Awake() { instance = this; }

void TargetManager::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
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
