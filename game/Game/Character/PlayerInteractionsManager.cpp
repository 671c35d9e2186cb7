#include "Game/Character/PlayerInteractionsManager.h"

namespace Game::Character {

PlayerInteractionsManager* PlayerInteractionsManager::Instance() { return Singleton::Get(); }

void PlayerInteractionsManager::Awake() {
  Singleton::Register(this);
}

void PlayerInteractionsManager::OnDestroy() {
  Singleton::Unregister(this);
}

}  // namespace Game::Character
