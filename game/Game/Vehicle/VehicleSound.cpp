/*
 * Binds the gear-shift clip and the list of engine clips to their reflected field names.
 */
#include "Game/Vehicle/VehicleSound.h"

#include "eng/audio/AudioFields.h"
#include "eng/core/Fields.h"

namespace Game::Vehicle {

void VehicleSound::Reflect(eng::TypeBuilder<VehicleSound>& t) {
  t.Field("GearShiftSound", &VehicleSound::GearShiftSound).Field("EngineSounds", &VehicleSound::EngineSounds);
}

}  // namespace Game::Vehicle
