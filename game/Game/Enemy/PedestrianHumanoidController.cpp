/*
 * Walks a pedestrian from point to point on the sidewalk graph. A path comes from the spawner or
 * from Init; RecalcMovePoint turns the current link and lane into the MovePoint to walk to. The
 * slow update, driven from FixedUpdate, then decides between the next link, a turn back and more
 * waiting.
 */
#include "Game/Enemy/PedestrianHumanoidController.h"

#include <utility>

#include "Game/Enemy/BaseNPC.h"
#include "Game/Traffic/RoadPoint.h"
#include "Game/Traffic/TrafficManager.h"
#include "eng/core/Log.h"
#include "eng/core/Random.h"

namespace Game::Enemy {

using Traffic::TrafficManager;

void PedestrianHumanoidController::Awake() {
  slowUpdateProc.emplace([this] { SlowUpdate(); }, SlowUpdatePeriod);
}

void PedestrianHumanoidController::FixedUpdate() {
  if (slowUpdateProc) slowUpdateProc->ProceedOnFixedUpdate();
}

void PedestrianHumanoidController::Init(BaseNPC* npc) {
  SimpleHumanoidController::Init(npc);
  // A path set beforehand by InitPedestrianPath wins over the search for the closest point.
  if (currentFromPoint) return;
  TrafficManager* traffic = TrafficManager::InstanceOrNull();
  if (!traffic) {
    eng::Log::Error("Pedestrian '" + npc->gameObject()->name() + "' stands: TrafficManager is not initialized");
    return;
  }
  currentFromPoint = traffic->FindClosestPedestrianPoint(npc->transform()->position());
  if (!currentFromPoint) return;
  currentLine = eng::Random::Range(1, currentFromPoint->LineCount + 1);
  currentToPoint = TrafficManager::BestDestinationPoint(*currentFromPoint);
  RecalcMovePoint();
}

void PedestrianHumanoidController::DeInit() {
  // Init keeps a path it finds, so a controller used again must not carry its old points along.
  currentFromPoint.reset();
  currentToPoint.reset();
  SimpleHumanoidController::DeInit();
}

void PedestrianHumanoidController::InitPedestrianPath(std::shared_ptr<Traffic::RoadPoint> from,
                                                       std::shared_ptr<Traffic::RoadPoint> to, int line) {
  currentFromPoint = std::move(from);
  currentToPoint = std::move(to);
  currentLine = line;
  RecalcMovePoint();
}

void PedestrianHumanoidController::RecalcMovePoint() {
  stayingTime = 0;
  // Without a link (a point that leads nowhere) the pedestrian keeps standing.
  TrafficManager* traffic = TrafficManager::InstanceOrNull();
  if (!traffic || !currentFromPoint || !currentToPoint) return;
  eng::Vector3 start, end;
  traffic->CalcTargetSidewalkPoint(*currentFromPoint, *currentToPoint, currentLine, start, end);
  MovePoint = end;
  // A slow update before the next frame must not take the new lane for an arrival.
  RefreshMoving();
}

void PedestrianHumanoidController::SlowUpdate() {
  if (!IsInited() || !currentFromPoint || !currentToPoint) return;
  // Standing with a clear way ahead means arrival; standing before an obstacle only lets
  // stayingTime grow.
  if (!IsMoving() && ObstacleClear()) {
    TrafficManager::GetNextRoute(currentFromPoint, currentToPoint, currentLine);
    RecalcMovePoint();
  }
  // The time is tested before this update's share is added. With steps of 0.5 s the ninth blocked
  // update brings it to 4.5, and the tenth swaps the ends.
  if (stayingTime > StayTimeout) {
    std::swap(currentFromPoint, currentToPoint);
    RecalcMovePoint();
  }
  if (IsMoving()) stayingTime = 0;
  else stayingTime += slowUpdateProc->DeltaTime();
}

}  // namespace Game::Enemy
