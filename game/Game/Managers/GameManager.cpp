/*
 * Registers the manager on waking and hands it out through the shared singleton helper.
 */
#include "Game/Managers/GameManager.h"

#include "eng/core/Engine.h"
#include "eng/core/Fields.h"

namespace Game::Managers {

GameManager* GameManager::Instance() {
  return Singleton::Get();
}

void GameManager::Awake() {
  Singleton::Register(this);
}

void GameManager::Reflect(eng::TypeBuilder<GameManager>& t) {
  // ShowDebugs is static and is not reflected, so scene data cannot set it.
  t.Field("IsTransformersGame", &GameManager::IsTransformersGame);
}

}  // namespace Game::Managers
