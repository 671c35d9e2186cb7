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
  BaseTask* NextTask = nullptr;  // none for the last task
};

class Qwest {
 public:
  virtual ~Qwest() = default;
  BaseTask* GetCurrentTask() const { return currentTask; }
  // Makes the task current; with none the quest is complete. (Starting tasks, timers and rewards come with
  // the quest engine.)
  void MoveToTask(BaseTask* task) {
    currentTask = task;
    if (!task) completed = true;
  }
  bool Completed() const { return completed; }
  BaseTask* currentTask = nullptr;

 private:
  bool completed = false;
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
  Qwest* MarkedQwest = nullptr;  // the quest the direction arrow points to, or none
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
