#pragma once
// The motorbike kind: no speed limit to get on, exits on both sides (enter point 0 when the player is on
// the side the left-hand test answers for, 1 otherwise), its roll held while ridden, and a seated rider
// who is thrown off by any damage to him.
#include "Game/Vehicle/DrivableVehicle.h"

namespace Game::Vehicle {

class DrivableMotorcycle : public DrivableVehicle {
  ENG_TYPE(DrivableMotorcycle, DrivableVehicle)

 public:
  // Set by tests until the water check exists: the bike's water sensor reports water.
  bool InWater = false;

  static void Reflect(eng::TypeBuilder<DrivableMotorcycle>& t);

  VehicleType GetVehicleType() const override { return VehicleType::Motorbike; }
  bool HasEnterAnimation() const override { return true; }
  bool HasExitAnimation() const override { return true; }
  bool IsControlsPlayerAnimations() const override { return false; }
  bool IsAbleToEnter() override;
  eng::Vector3 GetExitPosition(bool toLeft) override;
  void OnDriverStatusDamageEvent(float damage, HitEntity* owner) override;
  void Drive(Player* driver) override;
  void StopVehicle() override;
  // Rotation about Z frozen while ridden, nothing otherwise.
  void ConstraintsSetup(bool isIn);
};

}  // namespace Game::Vehicle
