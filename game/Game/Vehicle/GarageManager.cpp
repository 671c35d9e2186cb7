/*
 * Keeps the player's chosen vehicle as an item ID in the profile and puts the matching template in
 * the garage. ResetVehicle reads the ID and feeds the respawner; SetVehicle writes it and spawns
 * through the sensor.
 */
#include "Game/Vehicle/GarageManager.h"

#include <string>

#include "Core/BaseProfile.h"
#include "Game/Items/GameItem.h"
#include "Game/Items/ItemsManager.h"
#include "Game/Traffic/ObjectRespawner.h"
#include "Game/Vehicle/GarageSensor.h"
#include "eng/core/Fields.h"
#include "eng/core/Log.h"

void GarageManager::Reflect(eng::TypeBuilder<GarageManager>& t) {
  t.Field("MainRespawner", &GarageManager::MainRespawner)
      .Field("GarageSensor", &GarageManager::GarageSensor)
      .Field("defaultVehicle", &GarageManager::defaultVehicle);
}

GarageManager* GarageManager::Instance() { return Singleton::Get(); }

void GarageManager::Awake() { Singleton::Register(this); }

void GarageManager::OnDestroy() { Singleton::Unregister(this); }

void GarageManager::Start() { ResetVehicle(false); }

// Start passes false, so the first fill skips the sensor's check. With true, an occupied spawn
// place leaves everything unchanged.
void GarageManager::ResetVehicle(bool checkSpawnAvaible) {
  Game::Vehicle::GarageSensor* sensor = GarageSensor.get();
  if (checkSpawnAvaible && sensor && !sensor->CheckSpawnAvaible()) return;
  const int id = BaseProfile::ResolveValue<int>(VehicleKey, 0);
  Game::Items::GameItemVehicle* item = nullptr;
  if (id != 0) {
    auto* items = Game::Items::ItemsManager::Instance();
    if (items) items->Init();  // built once; the shop's start may come after this one
    // The cast gives nullptr both for an unknown ID and for an item of another kind, so one test
    // covers both.
    item = dynamic_cast<Game::Items::GameItemVehicle*>(items ? items->GetItem(id) : nullptr);
    // A stored ID that names no vehicle item would leave the garage empty for good; the stored value stays
    // as it is, in case the item comes back.
    if (!item) {
      eng::Log::Warning("GarageManager: stored vehicle item " + std::to_string(id) +
                        " is not a vehicle item; the garage shows its default vehicle");
      item = defaultVehicle.get();
    }
  } else {
    item = defaultVehicle.get();
  }
  if (item && MainRespawner) MainRespawner->SetNewObject(item->VehiclePrefab.get(), -1, true);
}

void GarageManager::SetVehicle(Game::Items::GameItemVehicle* vehicle) {
  if (!vehicle) return;
  // Compared by template: choosing what the respawner already holds neither stores nor spawns.
  if (MainRespawner && MainRespawner->ObjectPrefab.get() == vehicle->VehiclePrefab.get()) return;
  // StoreValue takes the value first and the key second, the reverse of ResolveValue.
  BaseProfile::StoreValue<int>(vehicle->ID, VehicleKey);
  eng::Log::Info("Garage: main vehicle item " + std::to_string(vehicle->ID) + " stored");
  if (auto* sensor = GarageSensor.get()) sensor->SpawnNewVehicle(vehicle->VehiclePrefab.get());
}

// The vehicle on show stays; the next ResetVehicle reads 0 and falls back to defaultVehicle.
void GarageManager::ClearVehicleKey() { BaseProfile::ClearValue(VehicleKey); }
