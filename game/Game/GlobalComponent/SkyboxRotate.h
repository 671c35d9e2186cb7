#pragma once
// Turns the scene's sky 0.35 degrees per second of game time.
#include "eng/core/Component.h"

class SkyboxRotate : public eng::Behaviour {
  ENG_TYPE(SkyboxRotate, eng::Behaviour)

 public:
  static constexpr float DegreesPerSecond = 0.35f;

  static void Reflect(eng::TypeBuilder<SkyboxRotate>&) {}

  void FixedUpdate() override;
};
