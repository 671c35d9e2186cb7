#pragma once
// The camera for gliding and rope flight: orbits a smoothed target point like the on-foot camera, moves
// back with speed and, when the look control is left alone, turns toward the direction of flight.
#include "Game/Character/ChaseCameraMode.h"

namespace Game::GlobalComponent {

class FlyCameraMode : public ChaseCameraMode {
  ENG_TYPE(FlyCameraMode, ChaseCameraMode)

 public:
  enum Character::Modes::Type Type() const override { return Character::Modes::Type::Fly; }
  void GameUpdate() override;
  void FixedStepUpdate() override;

 protected:
  Character::Config::Config* FindConfig() override;
  float TravelPitch() const override;
  void AfterPlacing() override { lastTargetPos = targetPos; }
};

}  // namespace Game::GlobalComponent
