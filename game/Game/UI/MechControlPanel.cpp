/*
 * Switches the mech's buttons on and off, with each reference optional so that a layout lacking
 * one still works.
 */
#include "Game/UI/MechControlPanel.h"

#include "eng/core/Fields.h"
#include "eng/ui/Graphics.h"

namespace Game::UI {

void MechControlPanel::Reflect(eng::TypeBuilder<MechControlPanel>& t) {
  t.Field("ReloadIndicator", &MechControlPanel::ReloadIndicator)
      .Field("RotateLeft", &MechControlPanel::RotateLeft)
      .Field("RotateRight", &MechControlPanel::RotateRight)
      .Field("GetOutButton", &MechControlPanel::GetOutButton);
}

void MechControlPanel::EnableToSideRotationButtons() {
  for (auto* b : {RotateLeft.get(), RotateRight.get()})
    if (b) b->SetActive(true);
}

void MechControlPanel::Close() {
  // The get-out button is hidden here too, yet EnableToSideRotationButtons does not bring it back;
  // whoever reopens the layout must show it.
  for (auto* b : {RotateLeft.get(), RotateRight.get(), GetOutButton.get()})
    if (b) b->SetActive(false);
}

}  // namespace Game::UI
