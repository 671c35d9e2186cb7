#include "Game/Vehicle/DrivableCar.h"

namespace Game::Vehicle {

ENG_REGISTER_TYPE(DrivableCar);

void DrivableCar::Reflect(eng::TypeBuilder<DrivableCar>& t) {
  t.Field("HasEnterAnim", &DrivableCar::HasEnterAnim).Field("HasExitAnim", &DrivableCar::HasExitAnim);
}

bool DrivableCar::IsAbleToEnter() { return DrivableVehicle::IsAbleToEnter() && !whileDoorOpenLock && !DeepInWater; }

}  // namespace Game::Vehicle
