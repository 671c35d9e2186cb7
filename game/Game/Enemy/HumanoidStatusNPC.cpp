#include "Game/Enemy/HumanoidStatusNPC.h"

#include "Game/Enemy/BaseNPC.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "eng/core/Fields.h"

namespace Game::Enemy {

void HumanoidStatusNPC::Reflect(eng::TypeBuilder<HumanoidStatusNPC>& t) {
  t.Field("BaseNPC", &HumanoidStatusNPC::BaseNPC)
      .Field("Ragdollable", &HumanoidStatusNPC::Ragdollable)
      .Field("Ragdoll", &HumanoidStatusNPC::Ragdoll);
}

eng::GameObject* HumanoidStatusNPC::ReplaceOnRagdoll(bool) {
  eng::GameObject* tpl = Ragdoll.get();
  if (!tpl) return nullptr;
  eng::GameObject* root = BaseNPC ? BaseNPC->gameObject() : gameObject();
  eng::Transform* at = root->transform();
  eng::GameObject* ragdoll = nullptr;
  if (auto* pool = GlobalComponent::PoolManager::InstanceOrNull())
    ragdoll = pool->GetFromPool(tpl, at->position(), at->rotation());
  else
    ragdoll = eng::Instantiate(tpl, at->position(), at->rotation());
  currentRagdoll = ragdoll;
  root->SetActive(false);
  return ragdoll;
}

eng::Transform* HumanoidStatusNPC::GetRagdollHips() const {
  eng::GameObject* ragdoll = currentRagdoll.get();
  return ragdoll ? ragdoll->transform()->Find("metarig/hips") : nullptr;
}

}  // namespace Game::Enemy
