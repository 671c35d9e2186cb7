#include "Game/Character/CharacterController/PlayerDieManager.h"
#include "eng/core/Fields.h"

namespace Game::Character::CharacterController {

void PlayerDieManager::RagdolChanger::DescribeFields(eng::RecordFields<RagdolChanger>& d) {
  d.Member("LastHitDamageType", &RagdolChanger::LastHitDamageType).Member("ChangedRagdoll", &RagdolChanger::ChangedRagdoll);
}

PlayerDieManager* PlayerDieManager::Instance() {
  return Singleton::Get();
}

void PlayerDieManager::Awake() { Singleton::Register(this); }

void PlayerDieManager::OnDestroy() {
  Singleton::Unregister(this);
}

eng::GameObject* PlayerDieManager::GetSpecificRagdoll(DamageType lastDamageType) const {
  for (const RagdolChanger& c : RagdolChangers)
    if (c.LastHitDamageType == lastDamageType) return c.ChangedRagdoll.get();
  return nullptr;
}

}  // namespace Game::Character::CharacterController

namespace Game::Character::CharacterController {

void PlayerDieManager::Reflect(eng::TypeBuilder<PlayerDieManager>& t) {
  t.Field("RagdolChangers", &PlayerDieManager::RagdolChangers);
}

}  // namespace Game::Character::CharacterController
