#include "Game/Vehicle/DrivableCar.h"

#include "eng/core/Fields.h"

namespace Game::Vehicle {

void DrivableCar::Reflect(eng::TypeBuilder<DrivableCar>& t) {
  t.Field("HasEnterAnim", &DrivableCar::HasEnterAnim).Field("HasExitAnim", &DrivableCar::HasExitAnim);
}

bool DrivableCar::IsAbleToEnter() { return DrivableVehicle::IsAbleToEnter() && !whileDoorOpenLock && !DeepInWater; }

}  // namespace Game::Vehicle
