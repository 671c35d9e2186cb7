#pragma once
// A queue of actions run on the frame loop, a few per frame. Work that arrives outside the loop
// (answers of the hosting activity) is handed over here.
#include <deque>
#include <functional>
#include <mutex>

#include "eng/core/Component.h"
#include "Core/SceneSingleton.h"

namespace Game::GlobalComponent {

class MainThreadExecuter : public eng::Behaviour {
  ENG_TYPE(MainThreadExecuter, eng::Behaviour)

 public:
  using Runnable = std::function<void()>;

  int RunsPerFrame = 5;

  static void Reflect(eng::TypeBuilder<MainThreadExecuter>& t);

  // The registered queue, or nullptr when none has woken yet.
  static MainThreadExecuter* Instance();

  // Queues the action for a later drain. Safe to call from any thread.
  void Run(Runnable runnable);
  // Actions waiting (any thread).
  int PendingCount() const;

  void Awake() override;
  void Update() override;

 private:
  using Singleton = SceneSingleton<MainThreadExecuter, SingletonRegistration::FirstWinsOthersGo, SingletonMissing::Null>;
  mutable std::mutex mutex_;
  std::deque<Runnable> runnables;
};

}  // namespace Game::GlobalComponent
