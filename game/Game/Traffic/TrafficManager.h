#pragma once
// The traffic and pedestrian spawner. So far: the slot counters, the NPCs it tracks until they return to
// their pools, calming the police down, the sidewalk graph filed by sector with its lane geometry and
// routes, and a pedestrian spawn every 0.5 s on the sidewalks of the active sectors out of the camera's view.
// Vehicles, the road graph and the sector mixes of pedestrians come with the traffic.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Game/GlobalComponent/SlowUpdateProc.h"
#include "Game/Traffic/RoadPoint.h"
#include "Core/SceneSingleton.h"
#include "eng/core/Engine.h"
#include "eng/core/Layers.h"

namespace Game::Enemy {
class BaseNPC;
}
namespace Game::Race {
class Racer;
}
namespace Game::Vehicle {
class Autopilot;
class DrivableVehicle;
class DummyDriver;
}  // namespace Game::Vehicle

namespace Game::Traffic {

class CivilianWeightObject;

class TrafficManager : public eng::Behaviour {
  ENG_TYPE(TrafficManager, eng::Behaviour)
  using Singleton = SceneSingleton<TrafficManager, SingletonRegistration::FirstWins, SingletonMissing::Throw>;

 public:
  using PointPtr = std::shared_ptr<RoadPoint>;

  static constexpr float AwakeDeferredDelay = 10;  // seconds after waking before the graphs are read
  static constexpr float SlowUpdatePeriod = 0.5f;
  static constexpr float PedestrianSpawnClearance = 2;  // radius kept free around a new pedestrian

  // Scene data.
  eng::LayerMask CollisionDetectionLayes;  // what blocks a spawn position
  int MaxCountPedestrians = 0;             // written by the quality settings (their stored limit at start)
  float SideWalkLineSize = 0.3f;           // width of one sidewalk lane
  std::string SerializedMapForPedestrian;  // text asset of the sidewalk graph
  eng::Ref<eng::GameObject> CiviliansWeightPoints;  // parent of the pedestrian mixes placed in the city
  bool DebugShowLines = false;
  // The police spawner's templates and limits.
  eng::Ref<eng::GameObject> CopVehiclePrefab;    // a police car (DrivableVehicle with its siren)
  eng::Ref<eng::GameObject> CopDriverPrefab;     // its seated driver (DummyDriver)
  eng::Ref<eng::GameObject> CopAutopilotPrefab;  // its autopilot
  eng::Ref<eng::GameObject> RacerAutopilotPrefab;
  eng::Ref<eng::GameObject> TrafficDriverPrefab;
  int CopsVehiclesPerStar = 1;
  float CopSpawnCooldown = 5;   // seconds between two police cars
  float CopSpawnDistance = 60;  // metres from the player, behind the camera
  static constexpr float CopCheckPeriod = 0.5f;

  int currentPedestrianCount = 0;
  int currentCopsVehicleCount = 0;  // police cars in play with an autopilot
  int currentTransformersCount = 0;
  float lastTransformerSpawnTime = 0;  // game time; no transforming car arrives soon after it

  static void Reflect(eng::TypeBuilder<TrafficManager>& t);

  // Throws "TrafficManager is not initialized" before one has registered.
  static TrafficManager& Instance();
  static TrafficManager* InstanceOrNull();

  // One more pedestrian; an NPC given is tracked until it returns to its pool. The caller frees the slot.
  void TakePedestrianSlot(Enemy::BaseNPC* npc);
  void FreePedestrianSlot() { --currentPedestrianCount; }
  void TakeCopVehicleSlot();
  void FreeCopVehicleSlot();
  void TakeTransformerVehicleSlot() { ++currentTransformersCount; }
  void FreeTransformerVehicleSlot() { --currentTransformersCount; }
  void ResetTransformersSpawnTime();
  // Tracked police NPCs go back to their quiet behaviour. (Police cars come with the traffic.)
  void CalmDownCops();

  std::vector<Enemy::BaseNPC*> SpawnedNpcs() const;

  // ---- vehicles: drivers, autopilots and the police spawner ----

  // Seats a driver from the template in the vehicle; the driver goes back with the vehicle.
  Vehicle::DummyDriver* AddDummyDriver(Vehicle::DrivableVehicle* vehicle, eng::GameObject* driverPrefab);
  // Hands the vehicle to a lane driver (so far one that holds the car where it stands).
  void AddTrafficDriverForVehicle(Vehicle::DrivableVehicle* vehicle);
  // A racer autopilot below the racer's vehicle, driving the course for that many rounds.
  Vehicle::Autopilot* AddAutopilotForRacer(std::shared_ptr<Race::Racer> racer,
                                           std::vector<eng::Ref<eng::Transform>> waypoints, int rounds);
  // A police car chasing the player from that place; counted until its autopilot settles the count.
  Vehicle::DrivableVehicle* SpawnCopVehicle(const eng::Vector3& at, const eng::Quaternion& rotation);
  // Spawns a police car when the police want the player and the count allows it; true when one came.
  bool CheckCopsSpawn();
  int CopVehiclesAllowed() const;
  std::vector<Vehicle::DrivableVehicle*> SpawnedVehicles() const;

  // ---- the sidewalk graph ----

  // Reads the sidewalk graph (logs "Missing SerializedMapForPedestrian" when unset) and files its points by
  // sector; false when the text is broken. Runs at the deferred start; tests and tools may call it.
  bool ReadSidewalks();
  // Files the points under their sectors (-1 outside the grid), replacing what was filed before.
  void SetSidewalkPoints(std::vector<PointPtr> points);
  const std::vector<PointPtr>& SidewalkPoints() const { return sidewalkGraph.Points; }
  const std::vector<PointPtr>* SidewalkPointsOfSector(int sector) const;

  // The sidewalk point of the position's sector nearest to it, or none when that sector has none.
  PointPtr FindClosestPedestrianPoint(const eng::Vector3& position) const;
  // A random linked point; the first link's with fewer than two; none without links.
  static PointPtr BestDestinationPoint(const RoadPoint& point);
  // The next link from `to`, never straight back while another exists; the lane stays along a plain
  // stretch (capped at the new point's lanes) and is drawn anew at crossings, dead ends and wider points.
  static void GetNextRoute(PointPtr& from, PointPtr& to, int& line);
  // The start and end of lane `line` (from 1) of the link from→to, on the right-hand side of the way.
  void CalcTargetSidewalkPoint(const RoadPoint& from, const RoadPoint& to, int line, eng::Vector3& startLine,
                               eng::Vector3& endLine) const;

  static eng::Vector3 CrossRoadShift(const RoadPoint& atPoint, const eng::Vector3& lineDirection, float shiftValue);
  static eng::Vector3 LineNormal(const RoadPoint& normalPoint, const RoadPoint& oppositePoint, float& turnRadius);
  static float CalculateSpacerLineWidth(const RoadPoint& firsPoint, const RoadPoint& secondPoint);

  // ---- spawning ----

  // The spawn cycle: one pedestrian while the count is below the limit.
  void SlowUpdate();
  // Tries points of the active sectors, starting at random and out of the camera's view; the number spawned.
  int SpawnTraffic(int countToSpawn, const std::function<bool(const PointPtr&)>& spawnAtPoint);
  // One pedestrian on the first free lane of the point towards a linked point.
  bool SpawnPedestrtianAtPoint(const PointPtr& point);
  // A point of the active world that the camera does not see.
  bool OutOfView(const eng::Vector3& point) const;

  bool Awaked() const { return awaked; }
  // The graphs, the mixes and the periodic caller; called 10 s after waking.
  void AwakeDeferred();

  void Awake() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  int SectorOf(const eng::Vector3& position) const;
  eng::GameObject* PedestrianTemplateFor(const eng::Vector3& at) const;

  std::vector<eng::Ref<Enemy::BaseNPC>> spawnedNpcs;
  std::vector<eng::Ref<Vehicle::DrivableVehicle>> spawnedVehicles;
  // Attaches the autopilot below the vehicle with the pool-return callbacks that keep the police count.
  Vehicle::Autopilot* AttachAutopilot(Vehicle::DrivableVehicle& vehicle, eng::GameObject* autopilotPrefab, bool cop);
  // Where a new police car may come from: behind the camera, on the car navigation mesh when there is one.
  bool CopSpawnPoint(eng::Vector3& at, eng::Quaternion& rotation) const;
  float lastCopSpawnTime = -1000;
  float copCheckTimer = 0;
  RoadGraph sidewalkGraph;
  std::unordered_map<int, std::vector<PointPtr>> sectorToSidewalkPoints;
  std::vector<eng::Ref<CivilianWeightObject>> civilianWeightObjects;
  std::optional<GlobalComponent::SlowUpdateProc> slowUpdateProc;
  bool awaked = false;
};

}  // namespace Game::Traffic
