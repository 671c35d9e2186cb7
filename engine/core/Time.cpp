/*
 * Answers time queries and settings from the current engine's TimeState, fetched anew on each
 * call, so nothing is cached here. While a fixed step runs, both delta getters return the fixed
 * step length in place of the frame's.
 */
#include "eng/core/Time.h"

#include "eng/core/Engine.h"

namespace eng {
namespace {
Engine::TimeState& T() { return Engine::Current().time(); }
}  // namespace

float Time::time() { return static_cast<float>(T().Now()); }
double Time::timeAsDouble() { return T().Now(); }
float Time::deltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime; }
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
double Time::unscaledTimeAsDouble() { return T().unscaledTime; }
float Time::unscaledDeltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
// Zero and negative steps are ignored, leaving the previous value in force.
void Time::SetFixedDeltaTime(float v) {
  if (v > 0) T().fixedDeltaTime = v;
}
float Time::fixedTime() { return static_cast<float>(T().fixedTime); }
float Time::timeScale() { return T().pendingTimeScale; }
// Getter and setter share the pending value, so a caller reads back its own change at once;
// negatives become 0.
void Time::SetTimeScale(float v) { T().pendingTimeScale = v < 0 ? 0 : v; }
float Time::maximumDeltaTime() { return T().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float v) {
  if (v > 0) T().maximumDeltaTime = v;
}
double Time::realtimeSinceStartup() { return T().realtime; }
float Time::timeSinceLevelLoad() { return static_cast<float>(T().Now() - T().levelLoadTime); }
int Time::frameCount() { return T().frameCount; }
bool Time::inFixedTimeStep() { return T().inFixedStep; }

}  // namespace eng
