#include "Game/Vehicle/VehicleStatus.h"

namespace Game::Vehicle {

ENG_REGISTER_TYPE(VehicleStatus);

}  // namespace Game::Vehicle
