/*
 * Shows or hides a vehicle's panel while its holder stays active. Each kind registers itself on
 * waking and matches its panel to the controls in use at that moment; later switches come through
 * Show.
 */
#include "Game/UI/VehicleControlPanels.h"

#include "Game/UI/Controls.h"
#include "eng/core/Fields.h"

namespace Game::UI {

void VehicleControlPanel::Reflect(eng::TypeBuilder<VehicleControlPanel>& t) {
  t.Field("Panel", &VehicleControlPanel::Panel).Field("ReloadIndicator", &VehicleControlPanel::ReloadIndicator);
}

void VehicleControlPanel::Show(bool visible) {
  if (eng::GameObject* panel = Panel.get()) panel->SetActive(visible);
}

void HelicopterControlPanel::Awake() {
  Singleton::Register(this);
  // Covers a panel that wakes when the helicopter controls are already on.
  Show(Controls::CurrentControlsType() == ControlsType::Copter);
}

void TankControlPanel::Awake() {
  Singleton::Register(this);
  Show(Controls::CurrentControlsType() == ControlsType::Tank);
}

}  // namespace Game::UI
