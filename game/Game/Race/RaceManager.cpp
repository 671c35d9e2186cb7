/*
 * Starts one computer racer a fixed delay after the scene begins. StartRace checks its
 * requirements, reads the course from the children of Checkpoints, places a pooled car at the
 * first one facing the second, seats a driver if one is set, and hands racer and course to the
 * traffic manager's autopilot.
 */
#include "Game/Race/RaceManager.h"

#include "Game/GlobalComponent/PoolManager.h"
#include "Game/Race/Racer.h"
#include "Game/Traffic/TrafficManager.h"
#include "Game/Vehicle/DrivableVehicle.h"
#include "eng/core/Fields.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"

namespace Game::Race {

void RaceManager::Reflect(eng::TypeBuilder<RaceManager>& t) {
  t.Field("RacerVehiclePrefab", &RaceManager::RacerVehiclePrefab)
      .Field("RacerDriverPrefab", &RaceManager::RacerDriverPrefab)
      .Field("Checkpoints", &RaceManager::Checkpoints)
      .Field("Laps", &RaceManager::Laps)
      .Field("RacerName", &RaceManager::RacerName)
      .Method("StartRace", &RaceManager::StartRace);
}

// The call goes by name, so the string must match the method name registered in Reflect.
void RaceManager::Start() { Invoke("StartRace", StartDelay); }

bool RaceManager::StartRace() {
  auto* pools = GlobalComponent::PoolManager::InstanceOrNull();
  auto* traffic = Traffic::TrafficManager::InstanceOrNull();
  if (!pools || !traffic || !RacerVehiclePrefab || !Checkpoints) {
    eng::Log::Error("RaceManager " + gameObject()->name() + ": no pool, traffic manager, racer car or checkpoints");
    return false;
  }
  std::vector<eng::Ref<eng::Transform>> course;
  eng::Transform* parent = Checkpoints->transform();
  for (int i = 0; i < parent->childCount(); ++i) course.emplace_back(parent->GetChild(i));
  // Without children the car is placed at the parent itself, and with fewer than two checkpoints
  // it faces world forward.
  eng::Vector3 at = course.empty() ? parent->position() : course.front()->position();
  eng::Vector3 ahead = course.size() > 1 ? course[1]->position() - at : eng::Vector3::forward();
  // Dropping the height keeps the car level: a step of (10, 5, 0) gives the heading (10, 0, 0).
  // Checkpoints directly above each other leave almost no length, hence the fallback to forward
  // below.
  ahead.y = 0;
  eng::GameObject* go = pools->GetFromPool(RacerVehiclePrefab.get(), at + eng::Vector3(0, 0.5f, 0),
                                           eng::Quaternion::LookRotation(ahead.sqrMagnitude() > 1e-6f ? ahead : eng::Vector3::forward()));
  auto* vehicle = go ? go->GetComponent<Vehicle::DrivableVehicle>() : nullptr;
  if (!vehicle) {
    eng::Log::Error("RaceManager: racer car template " + RacerVehiclePrefab->name() + " is not a vehicle");
    if (go) pools->ReturnToPool(go);
    return false;
  }
  go->SetTag("Racer");
  if (RacerDriverPrefab) traffic->AddDummyDriver(vehicle, RacerDriverPrefab.get());
  racer = std::make_shared<Racer>(vehicle, RacerName);
  if (!traffic->AddAutopilotForRacer(racer, std::move(course), Laps)) return false;
  // The course was moved into the call above, so the count is read from the parent's children.
  eng::Log::Info("Race: " + RacerName + " starts, " + std::to_string(Laps) + " lap(s) over " +
                 std::to_string(parent->childCount()) + " checkpoints");
  return true;
}

}  // namespace Game::Race
