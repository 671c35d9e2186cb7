#include "Game/Vehicle/VehicleStatus.h"

namespace Game::Vehicle {

}  // namespace Game::Vehicle
