/*
 * Holds named axes and buttons that on-screen controls and devices write and game code reads.
 * Controls get shared handles whose owner_ points back to the registry and is cleared on removal,
 * after which button presses do nothing. Button state is kept by name apart from the handles, so a
 * virtual control and a device can hold the same button together. Down and up edges are stored as
 * frame numbers and compared with the current frame when read.
 */
#include "eng/input/VirtualInput.h"

#include <cmath>

#include "eng/core/Log.h"
#include "eng/input/InputSystem.h"

namespace eng::input {

// ---------------------------------------------------------------- handles

void VirtualAxis::Remove() {
  if (owner_) owner_->UnRegisterAxis(name_);
}

void VirtualButton::Pressed() {
  // held_ makes repeated presses through this handle count once, so the matching Released sends
  // exactly one release.
  if (!owner_ || held_) return;
  held_ = true;
  owner_->Press(name_, VirtualInput::kVirtual);
}

void VirtualButton::Released() {
  if (!owner_ || !held_) return;
  held_ = false;
  owner_->Release(name_, VirtualInput::kVirtual);
}

void VirtualButton::Remove() {
  if (owner_) owner_->UnRegisterButton(name_);
}

// ---------------------------------------------------------------- registry

VirtualInput::~VirtualInput() {
  // Controls may outlive the registry at shutdown: their handles then go quiet.
  for (auto& [n, a] : axes_) a->owner_ = nullptr;
  for (auto& [n, b] : buttons_) b->owner_ = nullptr;
}

VirtualInput& VirtualInput::Current() {
  if (InputSystem* s = InputSystem::Current()) return s->registry();
  // Without a current input system, callers share this one registry for the process instead of
  // getting null.
  static VirtualInput standalone;
  return standalone;
}

std::shared_ptr<VirtualAxis> VirtualInput::RegisterAxis(const std::string& name, bool matchWithDevice) {
  // The first registration keeps the name; the second caller gets null and must check for it.
  if (axes_.count(name)) {
    Log::Error("input: axis \"" + name + "\" is taken; the second registration is refused");
    return nullptr;
  }
  auto a = std::make_shared<VirtualAxis>();
  a->name_ = name;
  a->match_ = matchWithDevice;
  a->owner_ = this;
  axes_.emplace(name, a);
  return a;
}

void VirtualInput::UnRegisterAxis(const std::string& name) {
  auto it = axes_.find(name);
  if (it == axes_.end()) return;
  it->second->owner_ = nullptr;
  axes_.erase(it);
}

std::shared_ptr<VirtualAxis> VirtualInput::FindAxis(const std::string& name) const {
  auto it = axes_.find(name);
  return it == axes_.end() ? nullptr : it->second;
}

void VirtualInput::SetAxis(const std::string& name, float value) {
  auto it = axes_.find(name);
  if (it == axes_.end()) {
    // insert reports true only for a new entry, so a write repeated every frame logs once. The
    // prefixes keep an axis and a button of the same name apart in the shared set.
    if (warnedWrites_.insert("axis " + name).second)
      Log::Error("input: no axis \"" + name + "\" to set");
    return;
  }
  it->second->Update(value);
}

// Picks by magnitude but keeps the sign: 0.5 and -0.8 give -0.8. On a tie a wins, so callers pass
// the virtual value first.
float VirtualInput::Larger(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }

float VirtualInput::DeviceAxis(const std::string& name) const {
  auto it = deviceAxes_.find(name);
  return it == deviceAxes_.end() ? 0.0f : it->second;
}

void VirtualInput::Unknown(std::set<std::string>& warned, const std::string& name, const char* what) {
  if (warned.insert(name).second) Log::Warning(std::string("input: unknown ") + what + " \"" + name + "\" reads as idle");
}

float VirtualInput::GetAxis(const std::string& name) {
  auto a = axes_.find(name);
  auto d = deviceAxes_.find(name);
  if (a == axes_.end() && d == deviceAxes_.end()) {
    Unknown(warnedAxes_, name, "axis");
    return 0;
  }
  float v = a == axes_.end() ? 0.0f : a->second->value();
  return Larger(v, d == deviceAxes_.end() ? 0.0f : d->second);
}

// Unlike GetAxis, this counts the device only if the axis was registered to match it. A name known
// only as a device axis reads 0 without a warning.
float VirtualInput::GetVirtualAxis(const std::string& name) {
  auto a = axes_.find(name);
  if (a == axes_.end()) {
    if (!deviceAxes_.count(name)) Unknown(warnedAxes_, name, "axis");
    return 0;
  }
  float v = a->second->value();
  return a->second->matchWithDevice() ? Larger(v, DeviceAxis(name)) : v;
}

std::shared_ptr<VirtualButton> VirtualInput::RegisterButton(const std::string& name) {
  if (buttons_.count(name)) {
    Log::Error("input: button \"" + name + "\" is taken; the second registration is refused");
    return nullptr;
  }
  auto b = std::make_shared<VirtualButton>();
  b->name_ = name;
  b->owner_ = this;
  buttons_.emplace(name, b);
  return b;
}

void VirtualInput::UnRegisterButton(const std::string& name) {
  auto it = buttons_.find(name);
  if (it == buttons_.end()) return;
  std::shared_ptr<VirtualButton> b = it->second;
  // This must come before owner_ is cleared, because Released does nothing without an owner and
  // the button would stay held in states_. The local pointer keeps the button alive past the
  // erase.
  b->Released();  // a control switched off mid-press lets go
  b->owner_ = nullptr;
  buttons_.erase(it);
}

void VirtualInput::SetButtonDown(const std::string& name) {
  auto it = buttons_.find(name);
  if (it == buttons_.end()) {
    if (warnedWrites_.insert("button " + name).second)
      Log::Error("input: no button \"" + name + "\" to press or release");
    return;
  }
  it->second->Pressed();
}

void VirtualInput::SetButtonUp(const std::string& name) {
  auto it = buttons_.find(name);
  if (it == buttons_.end()) {
    if (warnedWrites_.insert("button " + name).second)
      Log::Error("input: no button \"" + name + "\" to press or release");
    return;
  }
  it->second->Released();
}

void VirtualInput::Press(const std::string& name, unsigned who) {
  ButtonState& s = states_[name];
  // Only the first holder makes a down edge; a second source adds its bit without a new one.
  // Between frames the edge is dated to the next frame: pressed after frame 10 ends, it is stored
  // as 11 and seen while frame 11 runs.
  if (s.holders == 0) s.downFrame = frame_ + (between_ ? 1 : 0);
  s.holders |= who;
}

void VirtualInput::Release(const std::string& name, unsigned who) {
  auto it = states_.find(name);
  // A source that isn't holding the button can't release it, so a stray release makes no up edge.
  // The up frame is set only when the last holder lets go.
  if (it == states_.end() || !(it->second.holders & who)) return;
  it->second.holders &= ~who;
  if (it->second.holders == 0) it->second.upFrame = frame_ + (between_ ? 1 : 0);
}

void VirtualInput::PressDeviceButton(const std::string& name) {
  deviceButtons_.insert(name);
  Press(name, kDevice);
}

void VirtualInput::ReleaseDeviceButton(const std::string& name) { Release(name, kDevice); }

const VirtualInput::ButtonState* VirtualInput::State(const std::string& name) {
  auto it = states_.find(name);
  // Press creates the entry, so a known button that was never pressed returns null and reads as
  // idle without a warning.
  if (it != states_.end()) return &it->second;
  if (!buttons_.count(name) && !deviceButtons_.count(name)) Unknown(warnedButtons_, name, "button");
  return nullptr;
}

bool VirtualInput::GetButton(const std::string& name) {
  const ButtonState* s = State(name);
  return s && s->holders != 0;
}

bool VirtualInput::GetButtonDown(const std::string& name) {
  const ButtonState* s = State(name);
  // The edge lasts for that one frame, and it stays true even if the button was released again
  // within it, when GetButton already reads false.
  return s && s->downFrame == frame_;
}

bool VirtualInput::GetButtonUp(const std::string& name) {
  const ButtonState* s = State(name);
  return s && s->upFrame == frame_;
}

}  // namespace eng::input
