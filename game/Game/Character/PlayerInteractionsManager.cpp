#include "Game/Character/PlayerInteractionsManager.h"

namespace Game::Character {

PlayerInteractionsManager* PlayerInteractionsManager::Instance() { return instance.get(); }

void PlayerInteractionsManager::Awake() {
  if (!instance) instance = this;
}

void PlayerInteractionsManager::OnDestroy() {
  if (instance.get() == this) instance.Reset();
}

}  // namespace Game::Character
