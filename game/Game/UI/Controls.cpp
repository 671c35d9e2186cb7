/*
 * Forwards axis and button reads by name to the current virtual input, and keeps the chosen layout
 * in static state shared by all callers. Each layout change stores the type first and then
 * refreshes the panels, which read that stored type.
 */
#include "Game/UI/Controls.h"

#include "Game/UI/VehicleControlPanels.h"
#include "eng/input/VirtualInput.h"

namespace Game::UI {

float Controls::GetAxis(const std::string& axeName) { return eng::input::VirtualInput::Current().GetAxis(axeName); }

bool Controls::GetButton(const std::string& btnName) {
  return eng::input::VirtualInput::Current().GetButton(btnName);
}

bool Controls::GetButtonDown(const std::string& btnName) {
  return eng::input::VirtualInput::Current().GetButtonDown(btnName);
}

bool Controls::GetButtonUp(const std::string& btnName) {
  return eng::input::VirtualInput::Current().GetButtonUp(btnName);
}

void Controls::SetControlsByType(ControlsType type) {
  currentType = type;
  ShowVehiclePanels();
}

void Controls::ShowVehiclePanels() {
  // Each panel is told to show or hide on every switch, so going from Tank to Copter closes one
  // and opens the other. A panel that is not present is skipped.
  if (auto* heli = HelicopterControlPanel::InstanceOrNull()) heli->Show(currentType == ControlsType::Copter);
  if (auto* tank = TankControlPanel::Instance()) tank->Show(currentType == ControlsType::Tank);
}

void Controls::SetControlsByVehicle(Vehicle::VehicleType type) {
  using V = Vehicle::VehicleType;
  switch (type) {
    case V::Car: SetControlsByType(ControlsType::Car); break;
    case V::Motorbike: SetControlsByType(ControlsType::Moto); break;
    case V::Bicycle: SetControlsByType(ControlsType::Bike); break;
    case V::Tank: SetControlsByType(ControlsType::Tank); break;
    case V::Copter: SetControlsByType(ControlsType::Copter); break;
    case V::Mech: SetControlsByType(ControlsType::Mech); break;
    // Neither the stored type nor the panels change here.
    default: break;
  }
}

void Controls::SetControlsSubPanel(ControlsType type, int subPanelIndex) {
  currentType = type;
  currentSubPanel = subPanelIndex;
  ShowVehiclePanels();
}

}  // namespace Game::UI
