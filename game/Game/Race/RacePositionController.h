#pragma once
// The race standings: every racer in the table, sorted each frame, leader first. So far it only keeps and
// sorts the table; the race manager and its screens come with the races.
#include <memory>
#include <vector>

#include "Core/SceneSingleton.h"
#include "Game/Race/Racer.h"
#include "eng/core/Component.h"

namespace Game::Race {

class RacePositionController : public eng::Behaviour {
  ENG_TYPE(RacePositionController, eng::Behaviour)
  using Singleton = SceneSingleton<RacePositionController, SingletonRegistration::FirstWins, SingletonMissing::Search>;

 public:
  static void Reflect(eng::TypeBuilder<RacePositionController>&) {}

  // Looked up in the scene on first use; nullptr when the scene has none.
  static RacePositionController* Instance() { return Singleton::Get(); }

  std::shared_ptr<Racer> AddItem(std::shared_ptr<Racer> racer, bool isPlayer);
  // Index in the sorted table (0 leads), -1 when absent.
  int GetIndexOfItem(const Racer* racer) const;
  const std::shared_ptr<Racer>& GetPlayerRacer() const { return playerRacer; }
  const std::vector<std::shared_ptr<Racer>>& GetRaceTable() const { return raceTable; }
  void Clear();

  void Awake() override { Singleton::Register(this); }
  void OnDestroy() override { Singleton::Unregister(this); }
  void Update() override;

 private:
  std::vector<std::shared_ptr<Racer>> raceTable;
  std::shared_ptr<Racer> playerRacer;
};

// The race screen. So far only its result table: the finishers in the order they came in.
class UiRaceManager : public eng::Behaviour {
  ENG_TYPE(UiRaceManager, eng::Behaviour)
  using Singleton = SceneSingleton<UiRaceManager, SingletonRegistration::FirstWins, SingletonMissing::Throw>;

 public:
  struct ResultLine {
    std::string name;
    bool isPlayer = false;
  };

  static void Reflect(eng::TypeBuilder<UiRaceManager>&) {}

  // Throws "UiRaceManager is not initialized" before one has woken.
  static UiRaceManager& Instance() { return *Singleton::Get(); }
  static UiRaceManager* InstanceOrNull() { return Singleton::GetOrNull(); }

  void AddItemToResultTable(const Racer& racer, bool isPlayer);
  const std::vector<ResultLine>& ResultTable() const { return resultTable; }

  void Awake() override { Singleton::Register(this); }
  void OnDestroy() override { Singleton::Unregister(this); }

 private:
  std::vector<ResultLine> resultTable;
};

}  // namespace Game::Race
