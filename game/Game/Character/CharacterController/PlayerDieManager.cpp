#include "Game/Character/CharacterController/PlayerDieManager.h"

#include "Game/GlobalComponent/SceneDataFields.h"

namespace Game::Character::CharacterController {

PlayerDieManager* PlayerDieManager::Instance() {
  if (PlayerDieManager* m = instance.get()) return m;
  instance = eng::FindObjectOfType<PlayerDieManager>();
  return instance.get();
}

void PlayerDieManager::Awake() { instance = this; }

void PlayerDieManager::OnDestroy() {
  if (instance.get() == this) instance.Reset();
}

eng::GameObject* PlayerDieManager::GetSpecificRagdoll(DamageType lastDamageType) const {
  for (const RagdolChanger& c : RagdolChangers)
    if (c.LastHitDamageType == lastDamageType) return c.ChangedRagdoll.get();
  return nullptr;
}

}  // namespace Game::Character::CharacterController

namespace SD = Game::GlobalComponent::SceneData;
using RC = Game::Character::CharacterController::PlayerDieManager::RagdolChanger;

void eng::FieldTraits<RC>::Read(RC& v, const Json& j, LoadContext& ctx) {
  if (!j.is_object()) {
    ctx.Error("a ragdoll changer is an object");
    return;
  }
  SD::ReadMember(v.LastHitDamageType, j, "LastHitDamageType", ctx);
  SD::ReadMember(v.ChangedRagdoll, j, "ChangedRagdoll", ctx);
}

eng::Json eng::FieldTraits<RC>::Write(const RC& v) {
  Json j = Json::object();
  SD::WriteMember(v.LastHitDamageType, j, "LastHitDamageType");
  SD::WriteMember(v.ChangedRagdoll, j, "ChangedRagdoll");
  return j;
}

void eng::FieldTraits<RC>::Copy(const RC& src, RC& dst, const CloneMap& map) {
  SD::CopyMember(src.LastHitDamageType, dst.LastHitDamageType, map);
  SD::CopyMember(src.ChangedRagdoll, dst.ChangedRagdoll, map);
}
