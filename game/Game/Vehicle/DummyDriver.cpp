#include "Game/Vehicle/DummyDriver.h"

#include "eng/core/Fields.h"

namespace Game::Vehicle {

void DummyDriver::Reflect(eng::TypeBuilder<DummyDriver>& t) { t.Field("DriverNPC", &DummyDriver::DriverNPC); }

}  // namespace Game::Vehicle
