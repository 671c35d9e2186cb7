#pragma once
// The engine module of input: applies the device events, then the desktop mapping, at the start of every
// frame, before pointer events are dispatched and before the physics steps.
#include <string>

#include "eng/core/Engine.h"
#include "eng/input/DesktopControls.h"
#include "eng/input/Input.h"
#include "eng/input/InputScript.h"
#include "eng/input/VirtualInput.h"

namespace eng::input {

class InputSystem : public Subsystem {
 public:
  static InputSystem& Of(Engine& engine);
  // Of the current engine; nullptr without one.
  static InputSystem* Current();

  InputSystem();
  int Order() const override { return -1000; }  // before the UI's pointer events
  void OnFrameBegin() override;
  // Edges made from here to the next frame's start (destroys, the host between frames) count for that frame.
  void OnFrameEnd() override;

  DeviceInput& device() { return device_; }
  VirtualInput& registry() { return registry_; }
  DesktopControls& desktop() { return desktop_; }
  // The desktop mapping is on by default; off, the device layer stays at rest.
  void SetDesktopControls(bool on);
  void SetScript(InputScript script);
  bool scriptRunning() const { return scriptActive_ && !script_.finished(); }

 private:
  DeviceInput device_;
  VirtualInput registry_;
  DesktopControls desktop_;
  bool desktopOn_ = true;
  InputScript script_;
  bool scriptActive_ = false;
  int scriptFrame_ = 0;
};

}  // namespace eng::input
