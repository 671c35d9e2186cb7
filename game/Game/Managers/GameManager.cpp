#include "Game/Managers/GameManager.h"

#include "eng/core/Engine.h"

namespace Game::Managers {

eng::Ref<GameManager> GameManager::instance;

GameManager* GameManager::Instance() {
  if (!instance.get()) instance = eng::FindObjectOfType<GameManager>();
  return instance.get();
}

void GameManager::Awake() {
  if (!instance.get()) instance = this;
}

}  // namespace Game::Managers
