/*
 * Keeps one input system per engine and drives it once a frame. OnFrameBegin feeds any script into
 * the device before the device opens its frame, then opens the registry's frame, and only then
 * lets desktop controls write axes and buttons into it; OnFrameEnd closes the registry.
 */
#include "eng/input/InputSystem.h"

#include "eng/core/Time.h"

namespace eng::input {

InputSystem& InputSystem::Of(Engine& engine) {
  if (InputSystem* s = engine.GetSubsystem<InputSystem>()) return *s;
  InputSystem& s = engine.GetOrCreateSubsystem<InputSystem>();
  s.registry_.BeginFrame(engine.time().frameCount);
  s.registry_.EndFrame();  // edges from now on are the next frame's
  return s;
}

InputSystem* InputSystem::Current() {
  Engine* e = Engine::CurrentOrNull();
  return e ? &Of(*e) : nullptr;
}

InputSystem::InputSystem() { desktop_.Declare(registry_); }

void InputSystem::SetDesktopControls(bool on) {
  desktopOn_ = on;
  // Device axes keep their last value until written, so a key held at switch-off would leave its
  // axis deflected.
  if (!on)
    for (auto& a : desktop_.axes()) registry_.SetDeviceAxis(a.name, 0);
}

void InputSystem::SetScript(InputScript script) {
  script_ = std::move(script);
  scriptActive_ = true;
  scriptFrame_ = 0;
}

void InputSystem::OnFrameBegin() {
  Engine& e = Engine::Current();
  if (scriptActive_) script_.Feed(device_, ++scriptFrame_);
  device_.BeginFrame();
  registry_.BeginFrame(e.time().frameCount);
  if (desktopOn_) desktop_.Apply(device_, registry_, e.time().unscaledDeltaTime);
  if (device_.focusChanged()) e.SetApplicationFocus(device_.focused());
}

void InputSystem::OnFrameEnd() { registry_.EndFrame(); }

}  // namespace eng::input
