#include "Game/Managers/GameManager.h"

#include "eng/core/Engine.h"
#include "eng/core/Fields.h"

namespace Game::Managers {

eng::Ref<GameManager> GameManager::instance;

GameManager* GameManager::Instance() {
  if (!instance.get()) instance = eng::FindObjectOfType<GameManager>();
  return instance.get();
}

void GameManager::Awake() {
  if (!instance.get()) instance = this;
}

void GameManager::Reflect(eng::TypeBuilder<GameManager>& t) {
  t.Field("IsTransformersGame", &GameManager::IsTransformersGame);
}

}  // namespace Game::Managers
