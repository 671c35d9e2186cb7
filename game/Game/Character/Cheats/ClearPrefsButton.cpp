/*
 * Offers Click through reflection as a handler that clears the stored profile and then logs that
 * it has done so.
 */
#include "Game/Character/Cheats/ClearPrefsButton.h"

#include "Core/BaseProfile.h"
#include "eng/core/Fields.h"
#include "eng/core/Log.h"

namespace Game::Character::Cheats {

void ClearPrefsButton::Reflect(eng::TypeBuilder<ClearPrefsButton>& t) { t.Method("Click", &ClearPrefsButton::Click); }

void ClearPrefsButton::Click() {
  BaseProfile::ClearProfile();
  eng::Log::Info("Stored settings cleared");
}

}  // namespace Game::Character::Cheats
