#pragma once
// The races of the city. So far one loop: at the scene's start a computer racer's car comes from the pool on
// the first checkpoint with a seated driver, and its autopilot drives the checkpoints for the laps; the race
// screens and the player's own races come with the races.
#include <memory>
#include <vector>

#include "eng/core/Component.h"

namespace Game::Race {

class Racer;

class RaceManager : public eng::Behaviour {
  ENG_TYPE(RaceManager, eng::Behaviour)

 public:
  static constexpr float StartDelay = 1.0f;  // after the traffic manager has read its graphs

  eng::Ref<eng::GameObject> RacerVehiclePrefab;
  eng::Ref<eng::GameObject> RacerDriverPrefab;
  eng::Ref<eng::GameObject> Checkpoints;  // its children, in order, are the course
  int Laps = 1;
  std::string RacerName = "Racer";

  static void Reflect(eng::TypeBuilder<RaceManager>& t);

  void Start() override;
  // Puts the computer racer on the course; false (logged) when it cannot.
  bool StartRace();
  const std::shared_ptr<Racer>& ComputerRacer() const { return racer; }

 private:
  std::shared_ptr<Racer> racer;
};

}  // namespace Game::Race
