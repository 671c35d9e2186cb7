#pragma once
// Keyboard and mouse onto the named axes and buttons the on-screen controls write, so the game plays on a
// desktop. The left mouse button is a touch (the on-screen controls work with it); the right button aims,
// and dragging with it looks around.
//
// Default layout:
//   "Horizontal" A/D, Left/Right      "Vertical" W/S, Up/Down
//   "Horizontal_R" J/L, right drag    "Vertical_R" K/I, right drag
//   "Mouse X", "Mouse Y" mouse motion  "MapZoom" mouse wheel
//   "Lean" Y/T                        "Vertical_Heli" R/V, PageUp/PageDown
//   "Radio" [ and ]
//   "Jump" Space    "Sprint" LeftShift  "Crouch" C       "Walk" Z        "Aim" right button, X
//   "Fire" LeftControl, Return          "Fire2" G        "Reset" Backspace
//   "ShootRope" Q   "Fly" E             "Action" F       "SuperKick" H
//   "Jab" U         "Cross" P           "TurnLeft" Comma "TurnRight" Period
#include <string>
#include <vector>

#include "eng/input/KeyCode.h"

namespace eng::input {

class DeviceInput;
class VirtualInput;

class DesktopControls {
 public:
  enum class Mouse { None, DeltaX, DeltaY, Wheel };
  struct AxisBinding {
    std::string name;
    std::vector<KeyCode> negative, positive;
    float keyRate = 0;  // 0: keys give -1 or 1; above 0: rate x frame seconds (look axes move per frame)
    Mouse mouse = Mouse::None;
    float mouseScale = 0;  // per pixel (per notch for the wheel); look drags divide by the larger screen side
    bool perScreen = false;
    KeyCode mouseHold = KeyCode::None;  // the mouse counts only while this is held
  };
  struct ButtonBinding {
    std::string name;
    std::vector<KeyCode> keys;
  };

  DesktopControls();

  std::vector<AxisBinding>& axes() { return axes_; }
  std::vector<ButtonBinding>& buttons() { return buttons_; }
  // Replaces the binding of that name, or adds it.
  void Bind(const AxisBinding& b);
  void Bind(const ButtonBinding& b);

  // Tells the registry which names the device layer serves.
  void Declare(VirtualInput& registry) const;
  // Writes this frame's device values from the device state (after its events were applied).
  void Apply(const DeviceInput& device, VirtualInput& registry, float frameSeconds);

 private:
  std::vector<AxisBinding> axes_;
  std::vector<ButtonBinding> buttons_;
  std::vector<bool> wasHeld_;
};

}  // namespace eng::input
