/*
 * Registers the list of steering wheel colliders under the name Wheels.
 */
#include "Game/Vehicle/SteeringWheels.h"

#include "eng/core/Fields.h"
#include "eng/physics/WheelCollider.h"

namespace Game::Vehicle {

void SteeringWheels::Reflect(eng::TypeBuilder<SteeringWheels>& t) { t.Field("Wheels", &SteeringWheels::Wheels); }

}  // namespace Game::Vehicle
