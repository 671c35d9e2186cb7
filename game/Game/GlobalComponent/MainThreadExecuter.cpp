#include "Game/GlobalComponent/MainThreadExecuter.h"

#include "eng/core/Engine.h"
#include "eng/core/Fields.h"

namespace Game::GlobalComponent {

MainThreadExecuter* MainThreadExecuter::Instance() { return Singleton::Get(); }

void MainThreadExecuter::Awake() {
  if (!Singleton::Register(this)) return;  // the first one runs on; this copy's object goes
  eng::DontDestroyOnLoad(gameObject());
  std::lock_guard lock(mutex_);
  runnables.clear();
}

void MainThreadExecuter::Run(Runnable runnable) {
  std::lock_guard lock(mutex_);
  runnables.push_back(std::move(runnable));
}

int MainThreadExecuter::PendingCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(runnables.size());
}

void MainThreadExecuter::Update() {
  for (int i = 0; i < RunsPerFrame; ++i) {
    Runnable next;
    {
      // Count and take under the lock; the action itself runs outside it so it may queue more.
      std::lock_guard lock(mutex_);
      if (runnables.empty()) return;
      next = std::move(runnables.front());
      runnables.pop_front();
    }
    // A throwing action ends this frame's drain; the ones behind it wait for the next frame.
    if (next) next();
  }
}

void MainThreadExecuter::Reflect(eng::TypeBuilder<MainThreadExecuter>& t) {
  t.Field("RunsPerFrame", &MainThreadExecuter::RunsPerFrame);
}

}  // namespace Game::GlobalComponent
