/*
 * Steps the garage through the vehicle items that have a prefab, finding the current one by
 * comparing prefabs with the main respawner's.
 */
#include "Game/Character/Cheats/GarageCycler.h"

#include <vector>

#include "Game/Items/GameItem.h"
#include "Game/Items/ItemsManager.h"
#include "Game/Traffic/ObjectRespawner.h"
#include "Game/Vehicle/GarageManager.h"
#include "eng/core/Application.h"
#include "eng/core/Fields.h"
#include "eng/input/Input.h"

namespace Game::Character::Cheats {

void GarageCycler::Reflect(eng::TypeBuilder<GarageCycler>& t) { t.Field("Key", &GarageCycler::Key); }

void GarageCycler::Update() {
  if (eng::Application::isDebugBuild() && eng::Input::GetKeyDown(Key)) ChooseNext();
}

bool GarageCycler::ChooseNext() {
  GarageManager* garage = GarageManager::Instance();
  Items::ItemsManager* items = Items::ItemsManager::Instance();
  if (!garage || !items) return false;
  items->Init();
  std::vector<Items::GameItemVehicle*> vehicles;
  // Items without a prefab are left out, so an empty respawner cannot match one of them.
  for (const auto& [id, ref] : items->Items)
    if (auto* v = dynamic_cast<Items::GameItemVehicle*>(ref.get()); v && v->VehiclePrefab) vehicles.push_back(v);
  if (vehicles.empty()) return false;
  const eng::GameObject* current = garage->MainRespawner ? garage->MainRespawner->ObjectPrefab.get() : nullptr;
  // Stays 0 when no item matches the current prefab, so the cycle then starts at the first
  // vehicle. With three vehicles and the last one current, (2 + 1) % 3 also gives 0.
  size_t next = 0;
  for (size_t i = 0; i < vehicles.size(); ++i)
    if (vehicles[i]->VehiclePrefab.get() == current) next = (i + 1) % vehicles.size();
  garage->SetVehicle(vehicles[next]);
  return true;
}

}  // namespace Game::Character::Cheats
