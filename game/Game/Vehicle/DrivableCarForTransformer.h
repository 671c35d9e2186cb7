#pragma once
// The car a robot turns into: it keeps the robot's health when the pool starts it, lets the player in at
// any speed without animations, drives the player's animations itself, and hurts its player driver once it
// sinks far below the water line.
#include "Game/Vehicle/DrivableCar.h"

namespace Game::Vehicle {

class DrivableCarForTransformer : public DrivableCar {
  ENG_TYPE(DrivableCarForTransformer, DrivableCar)

 public:
  static constexpr float DamagePerDrow = 10;  // per second
  static constexpr float waterDepth = -14;

  static void Reflect(eng::TypeBuilder<DrivableCarForTransformer>&) {}

  bool HasEnterAnimation() const override { return false; }
  bool HasExitAnimation() const override { return false; }
  bool IsControlsPlayerAnimations() const override { return true; }
  bool IsAbleToEnter() override { return true; }
  void Init() override;
  void FixedUpdate() override;
};

}  // namespace Game::Vehicle
