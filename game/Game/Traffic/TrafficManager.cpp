/*
 * Fills the surroundings of the viewer with pooled pedestrians and keeps count of them. Awake
 * schedules AwakeDeferred, which loads the sidewalk graph, files its points by sector, prepares
 * the pools and last sets awaked, without which FixedUpdate does nothing. From then on SlowUpdate
 * adds at most one pedestrian per run: SpawnTraffic picks a point out of view,
 * SpawnPedestrtianAtPoint a lane, a template and a controller. Before-return events on each
 * pedestrian give its slot back. GetNextRoute picks the next stretch of a walk, and a separate
 * timer drives the police check.
 */
#include "Game/Traffic/TrafficManager.h"

#include "Game/Vehicle/Autopilot.h"
#include "Game/Vehicle/DrivableVehicle.h"

#include "eng/core/Time.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "Game/Character/CharacterController/FactionsManager.h"
#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/CharacterController/PlayerManager.h"
#include "Game/Character/WaterSensor.h"
#include "Game/Enemy/BaseNPC.h"
#include "Game/Enemy/BaseStatusNPC.h"
#include "Game/Enemy/PedestrianHumanoidController.h"
#include "Game/Enemy/SmartHumanoidController.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "Game/GlobalComponent/Quality/QualityManager.h"
#include "Game/Traffic/PrefabDistribution.h"
#include "Game/Traffic/SectorManager.h"
#include "eng/core/Assets.h"
#include "eng/core/Fields.h"
#include "eng/core/Log.h"
#include "eng/core/Random.h"
#include "eng/physics/Physics.h"
#include "eng/render/Camera.h"

namespace Game::Traffic {

using Enemy::BaseNPC;
using GlobalComponent::PoolManager;

void TrafficManager::Reflect(eng::TypeBuilder<TrafficManager>& t) {
  t.Field("CollisionDetectionLayes", &TrafficManager::CollisionDetectionLayes)
      .Field("MaxCountPedestrians", &TrafficManager::MaxCountPedestrians)
      .Field("SideWalkLineSize", &TrafficManager::SideWalkLineSize)
      .Field("SerializedMapForPedestrian", &TrafficManager::SerializedMapForPedestrian)
      .Field("CiviliansWeightPoints", &TrafficManager::CiviliansWeightPoints)
      .Field("DebugShowLines", &TrafficManager::DebugShowLines)
      .Field("CopVehiclePrefab", &TrafficManager::CopVehiclePrefab)
      .Field("CopDriverPrefab", &TrafficManager::CopDriverPrefab)
      .Field("CopAutopilotPrefab", &TrafficManager::CopAutopilotPrefab)
      .Field("RacerAutopilotPrefab", &TrafficManager::RacerAutopilotPrefab)
      .Field("TrafficDriverPrefab", &TrafficManager::TrafficDriverPrefab)
      .Field("CopsVehiclesPerStar", &TrafficManager::CopsVehiclesPerStar)
      .Field("CopSpawnCooldown", &TrafficManager::CopSpawnCooldown)
      .Field("CopSpawnDistance", &TrafficManager::CopSpawnDistance)
      .Method("AwakeDeferred", &TrafficManager::AwakeDeferred);
}

TrafficManager& TrafficManager::Instance() { return *Singleton::Get(); }

TrafficManager* TrafficManager::InstanceOrNull() { return Singleton::GetOrNull(); }

void TrafficManager::Awake() {
  Singleton::Register(this);
  Invoke("AwakeDeferred", AwakeDeferredDelay);
}

void TrafficManager::OnDestroy() {
  Singleton::Unregister(this);
}

void TrafficManager::AwakeDeferred() {
  Singleton::Register(this);
  // A broken graph stops the start here: nothing spawns on it.
  if (!ReadSidewalks()) return;
  civilianWeightObjects.clear();
  if (eng::GameObject* parent = CiviliansWeightPoints.get())
    for (CivilianWeightObject* w : parent->GetComponentsInChildren<CivilianWeightObject>()) {
      for (const PrefabDistribution::Chance& c : w->Distribution.Chances) {
        // A template without a BaseNPC is reported but stays in the distribution;
        // SpawnPedestrtianAtPoint tests for it again and spawns nothing when it is drawn.
        if (c.Prefab && c.Prefab->GetComponent<BaseNPC>())
          PoolManager::Instance().InitPoolingPrefab(c.Prefab.get(), 2);
        else
          eng::Log::Error("Weight object '" + w->gameObject()->name() + "' contains not suitable prefab = " +
                          (c.Prefab ? c.Prefab->name() : std::string("none")));
      }
      civilianWeightObjects.emplace_back(w);
      if (DebugShowLines) eng::Log::Info("Weight object '" + w->gameObject()->name() + "'\n" + w->Distribution.GetStatusForLog());
    }
  // Stands in for the quality settings writing their stored limit at the scene's start.
  if (MaxCountPedestrians == 0) MaxCountPedestrians = GlobalComponent::Quality::QualityManager::CountPedestrians();
  slowUpdateProc.emplace([this] { SlowUpdate(); }, SlowUpdatePeriod);
  // Last, since FixedUpdate starts the spawning and the police check on this flag. A missing map
  // still gets here with an empty graph; a broken one does not.
  awaked = true;
}

void TrafficManager::FixedUpdate() {
  if (awaked && slowUpdateProc) slowUpdateProc->ProceedOnFixedUpdate();
  if (!awaked || !CopVehiclePrefab) return;
  copCheckTimer -= eng::Time::fixedDeltaTime();
  if (copCheckTimer > 0) return;
  copCheckTimer = CopCheckPeriod;
  CheckCopsSpawn();
}

// ---- slots ----

void TrafficManager::TakePedestrianSlot(Enemy::BaseNPC* npc) {
  ++currentPedestrianCount;
  if (!npc) return;
  spawnedNpcs.emplace_back(npc);
  if (auto* pool = PoolManager::InstanceOrNull()) {
    // The event may run after the manager or the NPC has gone, so it holds references and looks
    // them up then. The sweep also drops entries whose NPC no longer exists.
    eng::Ref<TrafficManager> self(this);
    eng::Ref<Enemy::BaseNPC> who(npc);
    pool->AddBeforeReturnEvent(npc->gameObject(), [self, who](eng::GameObject*) {
      if (TrafficManager* m = self.get())
        std::erase_if(m->spawnedNpcs, [&](const eng::Ref<Enemy::BaseNPC>& r) { return !r || r.get() == who.get(); });
    });
  }
}

void TrafficManager::ResetTransformersSpawnTime() { lastTransformerSpawnTime = eng::Time::time(); }

void TrafficManager::CalmDownCops() {
  // SpawnedNpcs returns a separate list, so changes to spawnedNpcs during the loop do not disturb
  // it.
  for (Enemy::BaseNPC* npc : SpawnedNpcs()) {
    Enemy::BaseStatusNPC* status = npc->StatusNpc.get();
    if (status && status->Faction_ == Character::CharacterController::Faction::Police)
      npc->ChangeController(npc->QuietControllerType);
  }
  if (auto* pool = PoolManager::InstanceOrNull())
    for (Vehicle::DrivableVehicle* v : SpawnedVehicles())
      if (v->GetComponentInChildren<Vehicle::Autopilot>() && pool->IsInUse(v->gameObject())) pool->ReturnToPool(v->gameObject());
}

std::vector<Enemy::BaseNPC*> TrafficManager::SpawnedNpcs() const {
  std::vector<Enemy::BaseNPC*> out;
  for (auto& r : spawnedNpcs)
    if (r) out.push_back(r.get());
  return out;
}

// ---- the sidewalk graph ----

int TrafficManager::SectorOf(const eng::Vector3& position) const {
  const SectorManager* sectors = SectorManager::InstanceOrNull();
  return sectors ? sectors->GetSector(position) : -1;
}

// True means the start may go on: no map name or no such asset leaves an empty graph and still
// returns true. Only a text that cannot be read as a graph returns false.
bool TrafficManager::ReadSidewalks() {
  if (SerializedMapForPedestrian.empty()) {
    eng::Log::Error("Missing SerializedMapForPedestrian");
    SetSidewalkPoints({});
    return true;
  }
  std::optional<std::string> text = eng::Assets::LoadText(SerializedMapForPedestrian);
  if (!text) {
    eng::Log::Error("Missing SerializedMapForPedestrian: no text asset '" + SerializedMapForPedestrian + "'");
    SetSidewalkPoints({});
    return true;
  }
  RoadGraph graph;
  std::string error;
  if (!graph.Read(*text, &error)) {
    eng::Log::Error("SerializedMapForPedestrian '" + SerializedMapForPedestrian + "' is broken: " + error);
    SetSidewalkPoints({});
    return false;
  }
  std::vector<PointPtr> points = std::move(graph.Points);
  // RoadGraph's destructor cuts the links of the points it still holds, so the local graph must be
  // empty before it goes out of scope.
  graph.Points.clear();
  SetSidewalkPoints(std::move(points));
  return true;
}

// The index shares ownership of the points, so it is emptied along with the graph. Sector numbers
// are worked out here once; if the grid's position, SectorSize or SectorLineCount changed later,
// lookups would go to the wrong lists until the points are set again.
void TrafficManager::SetSidewalkPoints(std::vector<PointPtr> points) {
  sectorToSidewalkPoints.clear();
  sidewalkGraph.Clear();
  sidewalkGraph.Points = std::move(points);
  for (const PointPtr& p : sidewalkGraph.Points)
    if (p) sectorToSidewalkPoints[SectorOf(p->Point)].push_back(p);
}

const std::vector<TrafficManager::PointPtr>* TrafficManager::SidewalkPointsOfSector(int sector) const {
  auto it = sectorToSidewalkPoints.find(sector);
  // Null also for an empty list, so callers may take a remainder by the size.
  return it == sectorToSidewalkPoints.end() || it->second.empty() ? nullptr : &it->second;
}

TrafficManager::PointPtr TrafficManager::FindClosestPedestrianPoint(const eng::Vector3& position) const {
  // Only the position's own sector is searched: a nearer point across the border is not found, and
  // a sector without points gives null.
  const std::vector<PointPtr>* points = SidewalkPointsOfSector(SectorOf(position));
  if (!points) return nullptr;
  PointPtr best;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (const PointPtr& p : *points) {
    float d = (p->Point - position).sqrMagnitude();
    if (d < bestDistance) {
      bestDistance = d;
      best = p;
    }
  }
  return best;
}

// Draws one of the links at random. The result is null with no links or when the chosen link is
// empty, so callers must test it.
TrafficManager::PointPtr TrafficManager::BestDestinationPoint(const RoadPoint& point) {
  const auto& links = point.RoadLinks;
  if (links.empty()) return nullptr;
  if (links.size() < 2) return links.front().Link;
  return links[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(links.size())))].Link;
}

// All three arguments are read and rewritten: from becomes the point just reached, to the next one
// and line the lane towards it. On an early return none of them changes.
void TrafficManager::GetNextRoute(PointPtr& from, PointPtr& to, int& line) {
  if (!to || to->RoadLinks.empty()) return;  // a point that leads nowhere keeps the walker where it is
  const auto& links = to->RoadLinks;
  const int n = static_cast<int>(links.size());
  int i = eng::Random::Range(0, n);
  PointPtr next = links[static_cast<size_t>(i)].Link;
  // Turning straight back is avoided by taking the following link, wrapping round: with 3 links
  // and i = 2 that is link 0. At a dead end with one link it is the same link, so the walker turns
  // back.
  if (next == from) next = links[static_cast<size_t>((i + 1) % n)].Link;
  if (!next) return;
  from = to;
  to = next;
  // Here from is already the point just reached. Where lanes are added, or the point is not a
  // plain joint of two links, the lane is drawn afresh from 1 to LineCount; otherwise it is kept
  // but cut to the lanes there, so lane 3 going to 2 lanes becomes 2.
  if (from->LineCount < to->LineCount || from->RoadLinks.size() != 2)
    line = eng::Random::Range(1, std::max(1, to->LineCount) + 1);
  else
    line = std::min(line, to->LineCount);
}

eng::Vector3 TrafficManager::CrossRoadShift(const RoadPoint& atPoint, const eng::Vector3& lineDirection, float shiftValue) {
  // Junctions pull the end of a lane back along the road by their lane count: 2 lanes with a
  // shiftValue of 1.5 give 3. Dead ends and plain joints do not shift.
  if (atPoint.RoadLinks.size() > 2) return lineDirection * (static_cast<float>(atPoint.LineCount) * shiftValue);
  return eng::Vector3::zero();
}

eng::Vector3 TrafficManager::LineNormal(const RoadPoint& normalPoint, const RoadPoint& oppositePoint, float& turnRadius) {
  const eng::Vector3 up = eng::Vector3::up();
  const auto& links = normalPoint.RoadLinks;
  if (links.size() != 2 || !links[0].Link || !links[1].Link) {
    turnRadius = 1;
    return eng::Vector3::Cross((normalPoint.Point - oppositePoint.Point).normalized(), up);
  }
  const RoadPoint& other = links[0].Link.get() == &oppositePoint ? *links[1].Link : *links[0].Link;
  eng::Vector3 a = (normalPoint.Point - oppositePoint.Point).normalized();
  eng::Vector3 b = (other.Point - normalPoint.Point).normalized();
  // On a joint the normal follows the average of the two road directions, and the offset along it
  // must grow with the bend. A straight road gives a length of 0 and so the factor 1; a right
  // angle gives about 1.41, the diagonal of the corner.
  turnRadius = std::max(1.0f, (a - b).magnitude());
  return eng::Vector3::Cross((a + b).normalized(), up);
}

float TrafficManager::CalculateSpacerLineWidth(const RoadPoint& firsPoint, const RoadPoint& secondPoint) {
  // An absent link must differ from a width of 0 here: widths 2 and 4 average to 3, while a single
  // link of width 2 counts in full. RoadPoint::GetSpaceLineWidthToNode returns 0 for both cases.
  auto width = [](const RoadPoint& from, const RoadPoint& to) -> std::optional<float> {
    for (const RoadLink& l : from.RoadLinks)
      if (l.Link.get() == &to) return l.SpacerLineWidth;
    return std::nullopt;
  };
  std::optional<float> w1 = width(firsPoint, secondPoint), w2 = width(secondPoint, firsPoint);
  if (w1 && w2) return (*w1 + *w2) / 2;
  if (w1) return *w1;
  if (w2) return *w2;
  return 0;
}

void TrafficManager::CalcTargetSidewalkPoint(const RoadPoint& from, const RoadPoint& to, int line,
                                             eng::Vector3& startLine, eng::Vector3& endLine) const {
  const float w = SideWalkLineSize;
  const eng::Vector3 d = (to.Point - from.Point).normalized();
  const eng::Vector3 shiftT = CrossRoadShift(to, d, w), shiftF = CrossRoadShift(from, d, w);
  float rT = 1, rF = 1;
  const eng::Vector3 nT = LineNormal(to, from, rT), nF = LineNormal(from, to, rF);
  const float s = CalculateSpacerLineWidth(from, to);
  const float lane = static_cast<float>(line) - 0.5f;
  // LineNormal was called with the points swapped, so on a straight road nT and nF point opposite
  // ways; the opposite signs put both ends on the same side of the road.
  endLine = to.Point - shiftT - nT * (s + lane * w * rT);
  startLine = from.Point + shiftF + nF * (s + lane * w * rF);
}

// ---- spawning ----

void TrafficManager::SlowUpdate() {
  // A count below 0 would let in more than MaxCountPedestrians.
  currentPedestrianCount = std::max(0, currentPedestrianCount);
  if (MaxCountPedestrians - currentPedestrianCount > 0)
    SpawnTraffic(1, [this](const PointPtr& p) { return SpawnPedestrtianAtPoint(p); });
}

bool TrafficManager::OutOfView(const eng::Vector3& point) const {
  const eng::Camera* camera = eng::Camera::main();
  if (!camera) return true;
  // A standing person's box, so nobody appears at the edge of the picture.
  const eng::Bounds body(point + eng::Vector3(0, 1, 0), eng::Vector3(1, 2, 1));
  return !eng::GeometryUtility::TestPlanesAABB(eng::GeometryUtility::CalculateFrustumPlanes(*camera), body);
}

int TrafficManager::SpawnTraffic(int countToSpawn, const std::function<bool(const PointPtr&)>& spawnAtPoint) {
  if (countToSpawn <= 0) return 0;
  const SectorManager* sectors = SectorManager::InstanceOrNull();
  std::vector<int> active = sectors ? sectors->GetAllActiveSectors() : std::vector<int>{-1};
  if (active.empty()) return 0;
  int spawned = 0;
  const int n = static_cast<int>(active.size());
  const int first = eng::Random::Range(0, n);
  for (int k = 0; k < n && spawned < countToSpawn; ++k) {
    // A random start with wrap-round tries each entry at most once: 4 entries from 3 go 3, 0, 1,
    // 2. The points below are walked the same way, so one failed point does not end the search.
    const std::vector<PointPtr>* points = SidewalkPointsOfSector(active[static_cast<size_t>((first + k) % n)]);
    if (!points) continue;
    const int m = static_cast<int>(points->size());
    const int start = eng::Random::Range(0, m);
    for (int i = 0; i < m && spawned < countToSpawn; ++i) {
      const PointPtr& p = (*points)[static_cast<size_t>((start + i) % m)];
      if (OutOfView(p->Point) && spawnAtPoint(p)) ++spawned;
    }
  }
  return spawned;
}

eng::GameObject* TrafficManager::PedestrianTemplateFor(const eng::Vector3& at) const {
  // The nearest mix placed in the city (the sector blends come with the traffic).
  const CivilianWeightObject* nearest = nullptr;
  float best = std::numeric_limits<float>::infinity();
  for (const auto& r : civilianWeightObjects)
    if (const CivilianWeightObject* w = r.get()) {
      float d = (w->transform()->position() - at).sqrMagnitude();
      if (d < best) {
        best = d;
        nearest = w;
      }
    }
  // Null when no mix is left, its distribution is empty or the drawn template is gone; the caller
  // then spawns nothing.
  return nearest ? nearest->Distribution.GetRandomPrefab() : nullptr;
}

bool TrafficManager::SpawnPedestrtianAtPoint(const PointPtr& point) {
  if (!point || point->RoadLinks.empty()) return false;
  PointPtr to = BestDestinationPoint(*point);
  if (!to) return false;
  const int lanes = std::max(1, point->LineCount);
  const int first = eng::Random::Range(0, lanes);
  for (int k = 0; k < lanes; ++k) {
    const int line = (first + k) % lanes + 1;
    eng::Vector3 start, end;
    CalcTargetSidewalkPoint(*point, *to, line, start, end);
    // An occupied start moves on to the next lane, while an unsuitable template ends the whole
    // attempt.
    if (eng::Physics::CheckSphere(start, PedestrianSpawnClearance, CollisionDetectionLayes)) continue;
    eng::GameObject* templ = PedestrianTemplateFor(start);
    if (!templ || !templ->GetComponent<BaseNPC>()) return false;
    PoolManager& pool = PoolManager::Instance();
    eng::GameObject* go = pool.GetFromPool(templ, start, eng::Quaternion::identity());
    if (DebugShowLines)
      eng::Log::Info("Pedestrian '" + go->name() + "' at (" + std::to_string(start.x) + ", " + std::to_string(start.z) +
                     ") on lane " + std::to_string(line));
    BaseNPC* npc = go->GetComponent<BaseNPC>();
    // Take and free come in pairs: this counts the NPC, and the event below gives the slot back
    // when it returns to the pool.
    TakePedestrianSlot(npc);
    eng::Ref<TrafficManager> self(this);
    pool.AddBeforeReturnEvent(go, [self](eng::GameObject*) {
      if (TrafficManager* m = self.get()) m->FreePedestrianSlot();
    });
    if (Character::WaterSensor* water = npc->WaterSensor.get()) water->Reset();
    go->transform()->SetParent(transform(), true);
    go->transform()->SetRotation(eng::Quaternion::identity());

    using Character::CharacterController::Relations;
    auto* factions = Character::CharacterController::FactionsManager::InstanceOrNull();
    Enemy::BaseStatusNPC* status = npc->StatusNpc.get();
    // The test is made at the spawn alone. Without a factions manager or a status the NPC is
    // treated as a pedestrian.
    if (factions && status && factions->GetPlayerRelations(status->Faction_) == Relations::Hostile) {
      Enemy::BaseControllerNPC* controller = nullptr;
      npc->ChangeController(BaseNPC::NPCControllerType::Smart, controller);
      if (auto* smart = dynamic_cast<Enemy::SmartHumanoidController*>(controller)) {
        auto* players = Character::CharacterController::PlayerManager::Instance();
        smart->AddTarget(players ? players->Player.get() : nullptr, false);
        smart->InitBackToDummyLogic();
      }
    } else {
      Enemy::BaseControllerNPC* controller = nullptr;
      npc->ChangeController(BaseNPC::NPCControllerType::Pedestrian, controller);
      // CalmDownCops later changes police back to this type.
      npc->QuietControllerType = BaseNPC::NPCControllerType::Pedestrian;
      // The path goes to the controller just installed; one of another type gets none.
      if (auto* walker = dynamic_cast<Enemy::PedestrianHumanoidController*>(controller))
        walker->InitPedestrianPath(point, to, line);
    }
    return true;
  }
  return false;
}

}  // namespace Game::Traffic
