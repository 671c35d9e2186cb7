#include "Game/Vehicle/DummyDriver.h"

namespace Game::Vehicle {

ENG_REGISTER_TYPE(DummyDriver);

}  // namespace Game::Vehicle
