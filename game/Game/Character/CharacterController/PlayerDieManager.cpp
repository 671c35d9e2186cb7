#include "Game/Character/CharacterController/PlayerDieManager.h"

#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/CharacterController/PlayerManager.h"
#include "Game/Character/Input/InputManager.h"
#include "Game/Character/PlayerInteractionsManager.h"
#include "Game/GlobalComponent/SceneDataFields.h"
#include "eng/core/Time.h"

namespace Game::Character::CharacterController {

ENG_REGISTER_TYPE(PlayerDieManager);

PlayerDieManager* PlayerDieManager::Instance() {
  if (PlayerDieManager* m = instance.get()) return m;
  instance = eng::FindObjectOfType<PlayerDieManager>();
  return instance.get();
}

void PlayerDieManager::Awake() { instance = this; }

void PlayerDieManager::OnPlayerDie() {
  if (deathHandled) return;
  deathHandled = true;
  if (PlayerDiedEvent.HasListeners()) PlayerDiedEvent(eng::Time::time());
  if (auto* interactions = PlayerInteractionsManager::Instance()) interactions->SwitchInOutVehicleButtons(false, false, false);
}

void PlayerDieManager::FixedUpdate() {
  PlayerManager* players = PlayerManager::Instance();
  CharacterController::Player* player = players ? players->Player.get() : nullptr;
  // A living player has its next death ahead of it.
  if (player && !player->IsDead() && !player->CurrentRagdoll()) deathHandled = dieInCar = false;
  if (!player || !player->IsDead() || player->gameObject()->activeInHierarchy()) return;
  Input::InputManager* hub = Input::InputManager::InstanceOrNull();
  if (hub && hub->GetInput<bool>(Input::InputType::Reset, false)) player->Resurrect();
}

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
