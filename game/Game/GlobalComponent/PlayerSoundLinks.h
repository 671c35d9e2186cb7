#pragma once
// What the sounds need to know of the player, whose vehicle interactions are set up elsewhere: that side
// fills these in when it registers. Unset, there is no player and the player is in no vehicle.
#include <functional>

namespace eng {
class Transform;
}

namespace Game::GlobalComponent {

struct PlayerSoundLinks {
  // The player's transform, or nullptr.
  static inline std::function<eng::Transform*()> PlayerTransform;
  // The player is in a vehicle whose model data has a radio.
  static inline std::function<bool()> InVehicleWithRadio;

  static eng::Transform* Player() { return PlayerTransform ? PlayerTransform() : nullptr; }
  static bool InRadioVehicle() { return InVehicleWithRadio && InVehicleWithRadio(); }
};

}  // namespace Game::GlobalComponent
