/*
 * Replaces the car's start-up with its own and adds water damage to the physics step. Init does
 * not call the base version, so a step added there does not reach this car.
 */
#include "Game/Vehicle/DrivableCarForTransformer.h"

#include "Game/Character/WaterSensor.h"
#include "Game/Enemy/DriverStatus.h"
#include "Game/Vehicle/VehicleSpecific.h"
#include "Game/Vehicle/VehicleStatus.h"
#include "eng/core/Engine.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"

namespace Game::Vehicle {

void DrivableCarForTransformer::Init() {
  if (!VehicleControllerPrefab) eng::Log::Error(gameObject()->name() + " DrivableVehicle is missing VehicleControllerPrefab");
  if (VehicleStatus* status = GetVehicleStatus()) status->Initialization(false);
  ApplyCenterOfMass(VehiclePoints.CenterOfMass.get());
  ChangeBodyColor(BodyRenderers);
  // Linked in the template: the start does not search for it.
  if (Character::WaterSensor* sensor = WaterSensor.get()) sensor->Init();
}

void DrivableCarForTransformer::FixedUpdate() {
  Enemy::DriverStatus* driver = CurrentDriver.get();
  const VehicleSpecific* model = VehicleSpecificPrefab.get();
  // Half the model's height is added to the car's position. At a height of 2 and y of -15.5 the
  // top is -14.5, below -14, so the driver is hurt. Without a model the position alone counts.
  const float top = transform()->position().y + 0.5f * (model ? model->MaxHeight : 0);
  // Damage is scaled by the physics step: at 0.02 seconds each hit takes 0.2, which makes 10 per
  // second.
  if (driver && driver->IsPlayer() && top < waterDepth)
    driver->OnHit(Character::CharacterController::DamageType::Water, nullptr, eng::Time::fixedDeltaTime() * DamagePerDrow,
                  eng::Vector3::zero(), eng::Vector3::zero(), 0);
  DrivableCar::FixedUpdate();
}

}  // namespace Game::Vehicle
