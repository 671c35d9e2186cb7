/*
 * Arms a countdown on each enabling, runs it down in frame updates and deactivates the object at
 * zero.
 */
#include "Game/GlobalComponent/TurnOffIn10sec.h"

#include "eng/core/Engine.h"
#include "eng/core/Fields.h"
#include "eng/core/Time.h"

void TurnOffIn10sec::Reflect(eng::TypeBuilder<TurnOffIn10sec>& t) { t.Field("timeDelay", &TurnOffIn10sec::timeDelay); }

void TurnOffIn10sec::OnEnable() {
  timer = timeDelay;
  isTimerOn = true;
}

void TurnOffIn10sec::Update() {
  if (!isTimerOn) return;
  timer -= eng::Time::deltaTime();
  if (timer > 0) return;
  // Disarmed and refilled before deactivation; the next OnEnable arms it again.
  isTimerOn = false;
  timer = timeDelay;
  gameObject()->SetActive(false);
}
