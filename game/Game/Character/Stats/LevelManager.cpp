#include "Game/Character/Stats/LevelManager.h"

#include <stdexcept>

namespace Game::Character::Stats {

namespace {
eng::Ref<LevelManager> g_instance;
}

LevelManager& LevelManager::Instance() {
  LevelManager* p = g_instance.get();
  if (!p) throw std::runtime_error("LevelManager is not initialized");
  return *p;
}
LevelManager* LevelManager::InstanceOrNull() { return g_instance.get(); }
void LevelManager::Awake() { g_instance = this; }
void LevelManager::OnDestroy() {
  if (g_instance.get() == this) g_instance.Reset();
}

void LevelManager::AddExperience(int exp, bool /*useVIPmult*/) { gatheredExperience += exp; }

}  // namespace Game::Character::Stats
