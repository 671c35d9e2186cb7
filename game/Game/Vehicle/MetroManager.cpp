#include "Game/Vehicle/MetroManager.h"

#include "eng/core/Fields.h"

namespace Game::Vehicle {

void MetroManager::Reflect(eng::TypeBuilder<MetroManager>& t) { t.Field("CurrentMetro", &MetroManager::CurrentMetro); }

MetroManager* MetroManager::Instance() { return Singleton::Get(); }

void MetroManager::Awake() { Singleton::Register(this); }

void MetroManager::OnDestroy() { Singleton::Unregister(this); }

}  // namespace Game::Vehicle
