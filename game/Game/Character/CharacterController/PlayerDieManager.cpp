#include "Game/Character/CharacterController/PlayerDieManager.h"

#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/CharacterController/PlayerManager.h"
#include "Game/Character/Input/InputManager.h"
#include "Game/Character/PlayerInteractionsManager.h"
#include "eng/core/Fields.h"
#include "eng/core/Time.h"

namespace Game::Character::CharacterController {

void PlayerDieManager::RagdolChanger::DescribeFields(eng::RecordFields<RagdolChanger>& d) {
  d.Member("LastHitDamageType", &RagdolChanger::LastHitDamageType).Member("ChangedRagdoll", &RagdolChanger::ChangedRagdoll);
}

PlayerDieManager* PlayerDieManager::Instance() {
  return Singleton::Get();
}

void PlayerDieManager::Awake() { Singleton::Register(this); }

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
