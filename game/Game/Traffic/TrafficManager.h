#pragma once
// The traffic and pedestrian spawner. So far its slot counters, the NPCs it tracks until they return to
// their pools, and calming the police down; spawning comes with the traffic.
#include <vector>

#include "Core/SceneSingleton.h"
#include "eng/core/Engine.h"

namespace Game::Enemy {
class BaseNPC;
}

namespace Game::Traffic {

class TrafficManager : public eng::Behaviour {
  ENG_TYPE(TrafficManager, eng::Behaviour)
  using Singleton = SceneSingleton<TrafficManager, SingletonRegistration::FirstWins, SingletonMissing::Throw>;

 public:
  int currentPedestrianCount = 0;
  int currentCopsVehicleCount = 0;  // police cars in play with an autopilot
  int currentTransformersCount = 0;

  static void Reflect(eng::TypeBuilder<TrafficManager>&) {}

  // Throws "TrafficManager is not initialized" before one has registered.
  static TrafficManager& Instance();
  static TrafficManager* InstanceOrNull();

  // One more pedestrian; an NPC given is tracked until it returns to its pool. The caller frees the slot.
  void TakePedestrianSlot(Enemy::BaseNPC* npc);
  void FreePedestrianSlot() { --currentPedestrianCount; }
  void TakeCopVehicleSlot() { ++currentCopsVehicleCount; }
  void FreeCopVehicleSlot() { --currentCopsVehicleCount; }
  void TakeTransformerVehicleSlot() { ++currentTransformersCount; }
  void FreeTransformerVehicleSlot() { --currentTransformersCount; }
  // Tracked police NPCs go back to their quiet behaviour. (Police cars come with the traffic.)
  void CalmDownCops();

  std::vector<Enemy::BaseNPC*> SpawnedNpcs() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<eng::Ref<Enemy::BaseNPC>> spawnedNpcs;
};

}  // namespace Game::Traffic
