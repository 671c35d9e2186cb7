#pragma once
// The garage: the player's chosen vehicle, kept in the profile store under "MainVehicle".
#include "eng/core/Component.h"

class GarageManager : public eng::Behaviour {
  ENG_TYPE(GarageManager, eng::Behaviour)

 public:
  static constexpr const char* MainVehicleKey = "MainVehicle";

  // The garage's part of the progress reset: forgets the chosen vehicle.
  static void ClearVehicleKey();
};
