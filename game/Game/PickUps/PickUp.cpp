#include "Game/PickUps/PickUp.h"

namespace Game::PickUps {

ENG_REGISTER_TYPE(PickUp);
ENG_REGISTER_TYPE(MoneyPickup);
ENG_REGISTER_TYPE(BulletsPickup);
ENG_REGISTER_TYPE(HealthPickup);
ENG_REGISTER_TYPE(EnergyPickup);

}  // namespace Game::PickUps
