/*
 * Supplies the fixed list of body-slot keys and builds a new loadout from it.
 */
#include "Game/Shop/Loadout.h"

namespace Game::Shop {

const std::vector<std::string>& Loadout::SkinKeys() {
  static const std::vector<std::string> keys = {
      "HeadID",        "FaceID",          "BodyID",          "ArmsID",         "ForearmsID",     "HandsID",
      "UpperLegsID",   "LowerLegsID",     "FootsID",         "HatID",          "GlassID",        "MaskID",
      "LeftBraceletID", "RightBraceletID", "LeftHuckleID",   "RightHuckleID",  "LeftPalmID",     "RightPalmID",
      "LeftToeID",     "RightToeID",      "ExternalBodyID",  "ExternalForearmsID", "ExternalFootsID",
  };
  return keys;
}

// Weapons gets no entries here, so looking up a weapon slot in a new loadout finds nothing,
// whereas each body slot is found with 0.
Loadout::Loadout() {
  for (const std::string& key : SkinKeys()) Skin.Set(key, 0);
}

}  // namespace Game::Shop

