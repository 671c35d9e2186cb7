/*
 * Turns keyboard and mouse state into named virtual axes and buttons. The constructor fills the
 * default tables, Bind replaces or adds an entry by name, Declare announces the names to the
 * registry, and Apply reads the device for one frame and pushes axis values and button edges.
 * buttons_ and wasHeld_ are matched by index, so they must keep the same length and order.
 */
#include "eng/input/DesktopControls.h"

#include <algorithm>

#include "eng/input/Input.h"
#include "eng/input/VirtualInput.h"

namespace eng::input {

using K = KeyCode;

DesktopControls::DesktopControls() {
  using M = Mouse;
  axes_ = {
      {"Horizontal", {K::A, K::LeftArrow}, {K::D, K::RightArrow}},
      {"Vertical", {K::S, K::DownArrow}, {K::W, K::UpArrow}},
      // Look axes move by a share of the screen per frame, like a finger dragged over a look pad.
      {"Horizontal_R", {K::J}, {K::L}, 0.5f, M::DeltaX, 1.0f, true, K::Mouse1},
      {"Vertical_R", {K::K}, {K::I}, 0.5f, M::DeltaY, 1.0f, true, K::Mouse1},
      {"Mouse X", {}, {}, 0, M::DeltaX, 0.1f},
      {"Mouse Y", {}, {}, 0, M::DeltaY, 0.1f},
      // A pinch gives pixels, positive as the fingers close: the wheel towards the user zooms out.
      {"MapZoom", {}, {}, 0, M::Wheel, -20.0f},
      {"Lean", {K::Y}, {K::T}},
      {"Vertical_Heli", {K::V, K::PageDown}, {K::R, K::PageUp}},
      {"Radio", {K::LeftBracket}, {K::RightBracket}},
  };
  buttons_ = {
      {"Jump", {K::Space}},       {"Sprint", {K::LeftShift}},
      {"Crouch", {K::C}},         {"Walk", {K::Z}},
      {"Aim", {K::Mouse1, K::X}}, {"Fire", {K::LeftControl, K::Return}},
      {"Fire2", {K::G}},          {"Reset", {K::Backspace}},
      {"ShootRope", {K::Q}},      {"Fly", {K::E}},
      {"Action", {K::F}},         {"SuperKick", {K::H}},
      {"Jab", {K::U}},            {"Cross", {K::P}},
      {"TurnLeft", {K::Comma}},   {"TurnRight", {K::Period}},
      // The HUD's weapon slot buttons.
      {"Slot1", {K::Alpha1}},     {"Slot2", {K::Alpha2}},
      {"Slot3", {K::Alpha3}},     {"Slot4", {K::Alpha4}},
      {"Slot5", {K::Alpha5}},     {"Slot6", {K::Alpha6}},
      {"Slot7", {K::Alpha7}},     {"Slot8", {K::Alpha8}},
      {"Slot9", {K::Alpha9}},     {"Slot10", {K::Alpha0}},
  };
  // Everything starts as released, so a key already down at the first Apply counts as a fresh
  // press.
  wasHeld_.assign(buttons_.size(), false);
}

void DesktopControls::Bind(const AxisBinding& b) {
  auto it = std::find_if(axes_.begin(), axes_.end(), [&](const AxisBinding& a) { return a.name == b.name; });
  // The whole binding is replaced; keys of the old one are not merged in.
  if (it != axes_.end()) *it = b;
  else axes_.push_back(b);
}

void DesktopControls::Bind(const ButtonBinding& b) {
  auto it = std::find_if(buttons_.begin(), buttons_.end(), [&](const ButtonBinding& a) { return a.name == b.name; });
  if (it != buttons_.end()) *it = b;
  else buttons_.push_back(b);
  // A replaced button keeps its held flag. If its old key was down and the new one is not, the
  // next Apply still sends the release.
  wasHeld_.resize(buttons_.size(), false);
}

void DesktopControls::Declare(VirtualInput& registry) const {
  for (auto& a : axes_) registry.DeclareDeviceAxis(a.name);
  for (auto& b : buttons_) registry.DeclareDeviceButton(b.name);
}

void DesktopControls::Apply(const DeviceInput& device, VirtualInput& registry, float frameSeconds) {
  auto anyHeld = [&](const std::vector<KeyCode>& keys) {
    return std::any_of(keys.begin(), keys.end(), [&](KeyCode k) { return device.GetKey(k); });
  };
  float side = static_cast<float>(std::max(device.screenWidth(), device.screenHeight()));
  for (auto& a : axes_) {
    // Opposite keys held together cancel to 0, and several keys on the same side still count as
    // one.
    float keys = (anyHeld(a.positive) ? 1.0f : 0.0f) - (anyHeld(a.negative) ? 1.0f : 0.0f);
    // A positive rate makes the keys a speed instead of a level: at 0.5 per second, a held key
    // adds 0.01 in a 0.02 s frame.
    if (a.keyRate > 0) keys *= a.keyRate * frameSeconds;
    float mouse = 0;
    if (a.mouse != Mouse::None && (a.mouseHold == KeyCode::None || device.GetKey(a.mouseHold))) {
      if (a.mouse == Mouse::DeltaX) mouse = device.mouseDelta().x;
      else if (a.mouse == Mouse::DeltaY) mouse = device.mouseDelta().y;
      else mouse = device.mouseWheel();
      // Pixels become a share of the longer screen side, so 96 pixels on a side of 1920 give 0.05.
      // A screen without a size gives 0 rather than a division by zero.
      if (a.perScreen) mouse = side > 0 ? mouse / side : 0.0f;
      mouse *= a.mouseScale;
    }
    // Written every frame, even when 0, so the axis returns to rest once keys and mouse stop. The
    // sum is not clamped here.
    registry.SetDeviceAxis(a.name, keys + mouse);
  }
  wasHeld_.resize(buttons_.size(), false);
  for (size_t i = 0; i < buttons_.size(); ++i) {
    const ButtonBinding& b = buttons_[i];
    // The keys of a button act as one: sliding from one bound key to another without a gap raises
    // no edge.
    bool now = anyHeld(b.keys);
    bool tapped = std::any_of(b.keys.begin(), b.keys.end(), [&](KeyCode k) { return device.GetKeyDown(k); });
    if (now && !wasHeld_[i]) {
      registry.PressDeviceButton(b.name);
    } else if (!now && wasHeld_[i]) {
      registry.ReleaseDeviceButton(b.name);
    } else if (!now && tapped) {
      // Down and up within the frame: both edges, never held.
      registry.PressDeviceButton(b.name);
      registry.ReleaseDeviceButton(b.name);
    }
    wasHeld_[i] = now;
  }
}

}  // namespace eng::input
