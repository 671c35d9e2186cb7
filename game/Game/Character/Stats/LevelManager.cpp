/*
 * Keeps the component registered as the scene's singleton from Awake to OnDestroy and sums the
 * experience handed to it.
 */
#include "Game/Character/Stats/LevelManager.h"

#include <stdexcept>

namespace Game::Character::Stats {

namespace {
}

LevelManager& LevelManager::Instance() {
  return *Singleton::Get();
}
LevelManager* LevelManager::InstanceOrNull() { return Singleton::GetOrNull(); }
void LevelManager::Awake() { Singleton::Register(this); }
void LevelManager::OnDestroy() {
  Singleton::Unregister(this);
}

// The flag has no effect; the sum is a long long.
void LevelManager::AddExperience(int exp, bool /*useVIPmult*/) { gatheredExperience += exp; }

}  // namespace Game::Character::Stats
