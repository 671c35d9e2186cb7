#pragma once
// The one way game code reads the player's controls: named virtual axes and buttons, written by the
// on-screen widgets and by the desktop keyboard and mouse; and the control layout in use. Switching shows
// the helicopter's and the tank's panels with their layouts; the other layouts are only remembered.
#include <string>

#include "Game/Vehicle/VehicleType.h"

namespace Game::UI {

enum class ControlsType {
  None = 0, Any = 1, Character = 2, OnFoot = 3, OnFly = 4, Car = 5, Tank = 6, Moto = 7, Bike = 8, Boat = 9,
  Copter = 10, Plane = 11, Mech = 12
};

class Controls {
 public:
  // The axis' current value; an unknown name reads 0.
  static float GetAxis(const std::string& axeName);
  // Held this frame.
  static bool GetButton(const std::string& btnName);
  // Went down (up) this frame.
  static bool GetButtonDown(const std::string& btnName);
  static bool GetButtonUp(const std::string& btnName);

  static void SetControlsByType(ControlsType type);
  // The layout of that type with one of its sub-panels open (a flying player's buttons are sub-panel 1).
  static void SetControlsSubPanel(ControlsType type, int subPanelIndex);
  // The panel of the vehicle's kind; a kind without one (Any, Boat, Plane) keeps the current panel.
  static void SetControlsByVehicle(Vehicle::VehicleType type);
  static ControlsType CurrentControlsType() { return currentType; }
  // -1 until a sub-panel is chosen; a plain switch keeps the last one.
  static int CurrentSubPanel() { return currentSubPanel; }

 private:
  // The gun vehicles' panels show with their layout.
  static void ShowVehiclePanels();
  static inline ControlsType currentType = ControlsType::Character;
  static inline int currentSubPanel = -1;
};

}  // namespace Game::UI
