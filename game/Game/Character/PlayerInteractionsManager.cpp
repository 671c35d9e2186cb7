#include "Game/Character/PlayerInteractionsManager.h"

namespace Game::Character {

ENG_REGISTER_TYPE(PlayerInteractionsManager);

PlayerInteractionsManager* PlayerInteractionsManager::Instance() { return instance.get(); }

void PlayerInteractionsManager::Awake() {
  if (!instance) instance = this;
}

void PlayerInteractionsManager::OnDestroy() {
  if (instance.get() == this) instance.Reset();
}

}  // namespace Game::Character
