#pragma once
// The chase camera of driven vehicles: follows the vehicle through a spring, moves back with speed and,
// when the look control is left alone, turns toward the direction of travel at a fixed default pitch.
#include "Game/Character/ChaseCameraMode.h"

namespace Game::GlobalComponent {

class VehicleCameraMode : public ChaseCameraMode {
  ENG_TYPE(VehicleCameraMode, ChaseCameraMode)

 public:
  enum Character::Modes::Type Type() const override { return Character::Modes::Type::ThirdPersonVehicle; }
  void FixedStepUpdate() override;

 protected:
  Character::Config::Config* FindConfig() override;
  float TravelPitch() const override;

 private:
  void UpdateTargetVelocity();
};

}  // namespace Game::GlobalComponent
