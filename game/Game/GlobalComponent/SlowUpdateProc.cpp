#include "Game/GlobalComponent/SlowUpdateProc.h"

#include "eng/core/Time.h"

namespace Game::GlobalComponent {

void SlowUpdateProc::ProceedOnFixedUpdate() {
  if (updateCurrentTime <= 0.0f) {
    // A throwing action leaves the countdown as it is, so it is tried again on the next call.
    if (slowUpdate) slowUpdate();
    updateCurrentTime += updateTime;
  }
  updateCurrentTime -= eng::Time::deltaTime();
}

}  // namespace Game::GlobalComponent
