#pragma once
// Runs a piece of slow logic once per period from its owner's per-step callback.
#include <functional>
#include <utility>

namespace Game::GlobalComponent {

class SlowUpdateProc {
 public:
  using SlowUpdateDelegate = std::function<void()>;

  SlowUpdateProc(SlowUpdateDelegate slowUpdate, float updateTime)
      : slowUpdate(std::move(slowUpdate)), updateTime(updateTime) {}

  // Called by the owner once per step (physics step as a rule, frame update for a few owners).
  // Fires at once on the first call, then whenever the countdown has run out; the overshoot is carried.
  void ProceedOnFixedUpdate();

  // Inside the periodic action: the time this call stands for (the period plus the overshoot).
  float DeltaTime() const { return updateTime - updateCurrentTime; }

  float UpdateTime() const { return updateTime; }
  // Takes effect at the next refill of the countdown.
  void SetUpdateTime(float value) { updateTime = value; }

 private:
  SlowUpdateDelegate slowUpdate;
  float updateTime;
  float updateCurrentTime = 0.0f;
};

}  // namespace Game::GlobalComponent
