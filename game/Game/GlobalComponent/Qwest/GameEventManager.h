#pragma once
// The game scene's event hub: every gameplay event enters through Event() and goes to the current task of
// every active quest (only the timed one while it runs) and to every unfinished achievement.
#include <memory>
#include <vector>

#include "Game/GameAchievements/Achievement.h"
#include "Core/SceneSingleton.h"
#include "Game/GlobalComponent/Qwest/IEvent.h"
#include "eng/core/Component.h"

namespace Game::GlobalComponent::Qwest {

// A quest's current task receives the events (the quest engine fills these in).
class BaseTask : public EventReceiver {
 public:
  ~BaseTask() override = default;
};

class Qwest {
 public:
  virtual ~Qwest() = default;
  BaseTask* GetCurrentTask() const { return currentTask; }
  BaseTask* currentTask = nullptr;
};

class GameEventManager : public eng::Behaviour {
  ENG_TYPE(GameEventManager, eng::Behaviour)
  using Singleton = SceneSingleton<GameEventManager, SingletonRegistration::FirstWins, SingletonMissing::Throw>;

 public:
  GameEventManager();
  // The registered hub; throws "GameEventManager is not initialized" before one has woken.
  static GameEventManager& Instance();
  static GameEventManager* InstanceOrNull();
  IEvent& Event() { return *event_; }

  bool MassacreTaskActive = false;
  Qwest* CurrentTimeQwest = nullptr;
  std::vector<GameAchievements::Achievement*> activeAchievements;
  std::vector<Qwest*>& ActiveQwests() { return activeQwests_; }
  bool TimeQwestActive() const { return CurrentTimeQwest != nullptr; }
  bool TaskSelectionAvailable() const { return !MassacreTaskActive; }
  // Points the quest arrow at the marked quest's target; nothing until the screen marks exist.
  void RefreshQwestArrow() {}

  void Awake() override;
  void OnDestroy() override;

  class GameEvent;

 private:
  std::unique_ptr<IEvent> event_;
  std::vector<Qwest*> activeQwests_;
};

}  // namespace Game::GlobalComponent::Qwest
