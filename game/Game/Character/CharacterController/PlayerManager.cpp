#include "Game/Character/CharacterController/PlayerManager.h"

#include "Game/Character/CharacterController/Player.h"
#include "eng/core/Fields.h"

namespace Game::Character::CharacterController {

void PlayerManager::Reflect(eng::TypeBuilder<PlayerManager>& t) {
  t.Field("Player", &PlayerManager::Player).Field("playerRagdollInstance", &PlayerManager::playerRagdollInstance);
}

PlayerManager* PlayerManager::Instance() {
  return Singleton::Get();
}

void PlayerManager::Awake() {
  Singleton::Register(this);
  if (!Player) Player = eng::FindObjectOfType<CharacterController::Player>();
  if (eng::GameObject* ragdoll = playerRagdollInstance.get()) ragdoll->SetActive(false);
}

void PlayerManager::OnDestroy() {
  Singleton::Unregister(this);
}

eng::GameObject* PlayerManager::PlayerRagdoll() {
  if (eng::GameObject* ragdoll = playerRagdollInstance.get()) return ragdoll;
  CharacterController::Player* player = Player.get();
  eng::GameObject* templ = player ? player->Ragdoll.get() : nullptr;
  if (!templ) return nullptr;
  eng::GameObject* ragdoll = eng::Instantiate(templ);
  if (!ragdoll) return nullptr;
  ragdoll->SetActive(false);
  playerRagdollInstance = ragdoll;
  return ragdoll;
}

}  // namespace Game::Character::CharacterController
