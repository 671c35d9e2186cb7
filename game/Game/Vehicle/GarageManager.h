#pragma once
// The garage: the player's chosen vehicle, kept in the profile store under "MainVehicle" as the item's ID,
// stands ready at the garage's respawn point.
#include "Core/SceneSingleton.h"
#include "eng/core/Component.h"

namespace Game::Items {
class GameItemVehicle;
}
namespace Game::Traffic {
class ControlableObjectRespawner;
}
namespace Game::Vehicle {
class GarageSensor;
}

class GarageManager : public eng::Behaviour {
  ENG_TYPE(GarageManager, eng::Behaviour)

 public:
  static constexpr const char* VehicleKey = "MainVehicle";

  eng::Ref<Game::Traffic::ControlableObjectRespawner> MainRespawner;
  eng::Ref<Game::Vehicle::GarageSensor> GarageSensor;
  eng::Ref<Game::Items::GameItemVehicle> defaultVehicle;

  static void Reflect(eng::TypeBuilder<GarageManager>& t);

  // The registered manager, else the first one in the loaded scenes.
  static GarageManager* Instance();

  // A new main vehicle (the shop's equip step): stored and put into the garage as soon as it is free.
  void SetVehicle(Game::Items::GameItemVehicle* vehicle);
  // Spawns the stored choice at once; with checkSpawnAvaible only when the place is free.
  void ResetVehicle(bool checkSpawnAvaible = true);
  // The garage's part of the progress reset: forgets the chosen vehicle.
  static void ClearVehicleKey();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  using Singleton = SceneSingleton<GarageManager, SingletonRegistration::FirstWins, SingletonMissing::Search>;
};
