#pragma once
// The health entity of a drivable vehicle. So far it names the driver who answers for a collision and says
// whether the vehicle is armoured.
#include "Game/Character/CharacterController/HitEntity.h"

namespace Game::Vehicle {

class VehicleStatus : public Character::CharacterController::HitEntity {
  ENG_TYPE(VehicleStatus, Character::CharacterController::HitEntity)

 public:
  using HitEntity = Character::CharacterController::HitEntity;

  bool IsArmored = false;  // nobody inside can be hit

  static void Reflect(eng::TypeBuilder<VehicleStatus>& t);

  // The health entity of the driver's seat, or nullptr while nobody drives.
  HitEntity* GetVehicleDriver() const { return CurrentDriver.get(); }
  void SetVehicleDriver(HitEntity* driver) { CurrentDriver = driver; }

 private:
  eng::Ref<HitEntity> CurrentDriver;
};

}  // namespace Game::Vehicle
