/*
 * Turns an ammunition kind into its printable name through a switch with no default branch; the
 * results are string literals, so a caller may keep the pointer and must not free it.
 */
#include "Game/Weapons/WeaponTypes.h"

namespace Game::Weapons {

const char* AmmoTypeName(AmmoTypes t) {
  switch (t) {
    case AmmoTypes::None: return "None";
    case AmmoTypes::mm9: return "mm9";
    case AmmoTypes::Magnum357: return "Magnum357";
    case AmmoTypes::NATO556mm: return "NATO556mm";
    case AmmoTypes::mm762: return "mm762";
    case AmmoTypes::cal12: return "cal12";
    case AmmoTypes::Rocket: return "Rocket";
    case AmmoTypes::HomingRocket: return "HomingRocket";
    case AmmoTypes::Grenade: return "Grenade";
    case AmmoTypes::Battery: return "Battery";
    case AmmoTypes::HVBattery: return "HVBattery";
  }
  return "?";
}

}  // namespace Game::Weapons
