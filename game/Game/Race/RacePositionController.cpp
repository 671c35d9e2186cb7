/*
 * Keeps the racers in a vector re-sorted on every update by Racer::CompareTo, so an index is a
 * place as of the last sort. A separate table records finishers as they are reported.
 */
#include "Game/Race/RacePositionController.h"

#include <algorithm>
#include <utility>

#include "eng/core/Log.h"

namespace Game::Race {

std::shared_ptr<Racer> RacePositionController::AddItem(std::shared_ptr<Racer> racer, bool isPlayer) {
  // Null racers stay out of the table because the sort dereferences its entries.
  if (!racer) return racer;
  raceTable.push_back(racer);
  if (isPlayer) playerRacer = racer;
  return racer;
}

int RacePositionController::GetIndexOfItem(const Racer* racer) const {
  for (size_t i = 0; i < raceTable.size(); ++i)
    if (raceTable[i].get() == racer) return static_cast<int>(i);
  return -1;
}

void RacePositionController::Clear() {
  raceTable.clear();
  playerRacer.reset();
}

void RacePositionController::Update() {
  // The stable sort keeps tied racers in their previous order, so they do not swap places between
  // frames.
  std::stable_sort(raceTable.begin(), raceTable.end(),
                   [](const std::shared_ptr<Racer>& a, const std::shared_ptr<Racer>& b) { return a->CompareTo(*b) < 0; });
}

void UiRaceManager::AddItemToResultTable(const Racer& racer, bool isPlayer) {
  resultTable.push_back({racer.GetRacerName(), isPlayer});
  eng::Log::Info("Race: " + racer.GetRacerName() + " finished in place " + std::to_string(resultTable.size()));
}

}  // namespace Game::Race
