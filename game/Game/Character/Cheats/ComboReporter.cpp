/*
 * Polls the combo manager and the weapon in hand once per late update and logs what differs from
 * the values kept since the last look. The combo part and the weapon part are independent, so a
 * scene without one of the managers still gets the other's lines.
 */
#include "Game/Character/Cheats/ComboReporter.h"

#include <cstdio>

#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/CharacterController/PlayerManager.h"
#include "Game/Weapons/Combo/ComboManager.h"
#include "Game/Weapons/Weapon.h"
#include "Game/Weapons/WeaponController.h"
#include "eng/core/Log.h"
#include "eng/ui/Graphics.h"

namespace Game::Character::Cheats {

void ComboReporter::LateUpdate() {
  if (Weapons::ComboManager* combos = Weapons::ComboManager::Instance()) {
    const int o = combos->OverallComboInfo().ComboMultiplier, w = combos->WeaponComboInfo().ComboMultiplier;
    if (o != overall || w != weapon) {
      overall = o;
      weapon = w;
      eng::Log::Info("Combo overall X" + std::to_string(o) + ", weapon X" + std::to_string(w) + " by " +
                     Weapons::ComboManager::NameOf(combos->WeaponComboInfo().WeaponNameInList));
    }
    // While the meter stays hidden its text is not compared, so a new text behind it writes
    // nothing until the meter shows again.
    if (const eng::Text* text = combos->ComboMeterText.get()) {
      const bool shown = text->gameObject()->activeInHierarchy();
      if (shown != meterShown || (shown && text->text != meter)) {
        meterShown = shown;
        meter = text->text;
        eng::Log::Info(shown ? "Combo meter: " + meter : std::string("Combo meter hidden"));
      }
    }
  }
  auto* players = CharacterController::PlayerManager::Instance();
  auto* controller = players ? players->WeaponController.get() : nullptr;
  Weapons::Weapon* current = controller ? controller->CurrentWeapon() : nullptr;
  // A change of weapon only stores the new damage as the baseline. Swapping a gun of damage 10 for
  // one of 25 is silent; the same gun going from 25 to 50 in hand logs "damage 50".
  if (current != held.get()) {
    held = current;
    damage = current ? current->Damage : 0;
  } else if (current && current->Damage != damage) {
    damage = current->Damage;
    char line[128];
    std::snprintf(line, sizeof line, "%s damage %g", current->gameObject()->name().c_str(), damage);
    eng::Log::Info(line);
  }
}

}  // namespace Game::Character::Cheats
