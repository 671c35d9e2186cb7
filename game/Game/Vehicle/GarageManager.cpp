#include "Game/Vehicle/GarageManager.h"

#include "Core/BaseProfile.h"

void GarageManager::ClearVehicleKey() { BaseProfile::ClearValue(MainVehicleKey); }
