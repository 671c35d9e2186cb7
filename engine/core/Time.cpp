#include "eng/core/Time.h"

#include "eng/core/Engine.h"

namespace eng {
namespace {
Engine::TimeState& T() { return Engine::Current().time(); }
}  // namespace

float Time::time() { return T().inFixedStep ? T().fixedTime : T().time; }
float Time::deltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime; }
float Time::unscaledTime() { return T().unscaledTime; }
float Time::unscaledDeltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float v) {
  if (v > 0) T().fixedDeltaTime = v;
}
float Time::fixedTime() { return T().fixedTime; }
float Time::timeScale() { return T().pendingTimeScale; }
void Time::SetTimeScale(float v) { T().pendingTimeScale = v < 0 ? 0 : v; }
float Time::maximumDeltaTime() { return T().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float v) {
  if (v > 0) T().maximumDeltaTime = v;
}
double Time::realtimeSinceStartup() { return T().realtime; }
float Time::timeSinceLevelLoad() { return time() - T().levelLoadTime; }
int Time::frameCount() { return T().frameCount; }
bool Time::inFixedTimeStep() { return T().inFixedStep; }

}  // namespace eng
