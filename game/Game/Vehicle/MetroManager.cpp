#include "Game/Vehicle/MetroManager.h"

#include "eng/core/Log.h"

namespace Game::Vehicle {

ENG_REGISTER_TYPE(Metro);
ENG_REGISTER_TYPE(MetroManager);

MetroManager* MetroManager::Instance() {
  if (!instance) eng::Log::Error("Metro Manager not find");
  return instance.get();
}

void MetroManager::Awake() {
  if (!instance) instance = this;
}

void MetroManager::OnDestroy() {
  if (instance.get() == this) instance.Reset();
}

}  // namespace Game::Vehicle
