#include "Game/Character/CharacterController/PlayerManager.h"

#include <algorithm>

#include "Game/Character/CharacterController/Player.h"
#include "eng/core/Fields.h"
#include "eng/physics/Physics.h"

namespace Game::Character::CharacterController {

void PlayerManager::Reflect(eng::TypeBuilder<PlayerManager>& t) {
  t.Field("PlayerSignlineMask", &PlayerManager::PlayerSignlineMask)
      .Field("PlayerSignlineRadius", &PlayerManager::PlayerSignlineRadius)
      .Field("Player", &PlayerManager::Player).Field("playerRagdollInstance", &PlayerManager::playerRagdollInstance);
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

bool PlayerManager::OnPlayerSignline(const HitEntity& entity, float radius) const {
  CharacterController::Player* player = Player.get();
  if (!player) return false;
  eng::Vector3 from = player->transform()->position() + player->NPCShootVectorOffset();
  eng::Vector3 to = entity.transform()->position() + entity.NPCShootVectorOffset();
  float length = std::min(eng::Vector3::Distance(from, to), radius);
  return !eng::Physics::Raycast(from, to - from, length, PlayerSignlineMask);
}

}  // namespace Game::Character::CharacterController
