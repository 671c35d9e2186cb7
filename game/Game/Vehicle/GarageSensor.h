#pragma once
// The trigger over the garage's parking place: it knows which vehicles stand there (by their source
// colliders), clears them away and puts a newly chosen vehicle down as soon as the place is free.
#include <optional>
#include <vector>

#include "Core/SceneSingleton.h"
#include "Game/GlobalComponent/SlowUpdateProc.h"
#include "eng/core/Component.h"

namespace Game::Traffic {
class ControlableObjectRespawner;
}

namespace Game::Vehicle {

class VehicleSource;

class GarageSensor : public eng::Behaviour {
  ENG_TYPE(GarageSensor, eng::Behaviour)

 public:
  static constexpr float SlowUpdateTime = 1;

  eng::Ref<Traffic::ControlableObjectRespawner> GarageRespawner;

  static void Reflect(eng::TypeBuilder<GarageSensor>& t);
  static GarageSensor* Instance() { return Singleton::GetOrNull(); }

  // Spawns the template now when the place is free; otherwise the point makes the new kind from now on and
  // the spawn is retried every tick.
  void SpawnNewVehicle(eng::GameObject* vehicleTemplate);
  // Clears the parked vehicles nobody sits in; true when the place is now empty and the garage vehicle is
  // neither away nor carrying the player.
  bool CheckSpawnAvaible();

  const std::vector<eng::Ref<VehicleSource>>& EnteredVehicles() const { return enteredVehicles; }
  bool SpawnRequested() const { return spawnRequest; }
  bool Occupied() const { return garageOccupied; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void FixedUpdate() override;
  void OnTriggerEnter(eng::Collider* other) override;
  void OnTriggerStay(eng::Collider* other) override;
  void OnTriggerExit(eng::Collider* other) override;

 private:
  using Singleton = SceneSingleton<GarageSensor, SingletonRegistration::LastWins, SingletonMissing::Null>;
  void SlowUpdate();

  std::vector<eng::Ref<VehicleSource>> enteredVehicles;
  std::optional<GlobalComponent::SlowUpdateProc> slowUpdateProc;
  bool garageOccupied = false;
  bool spawnRequest = false;
  eng::Ref<eng::GameObject> newVehicle;
};

}  // namespace Game::Vehicle
