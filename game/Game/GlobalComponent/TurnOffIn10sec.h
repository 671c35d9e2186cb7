#pragma once
// Switches its object off timeDelay seconds after each activation (5 s unless the scene says otherwise).
#include "eng/core/Component.h"

class TurnOffIn10sec : public eng::Behaviour {
  ENG_TYPE(TurnOffIn10sec, eng::Behaviour)

 public:
  float timeDelay = 5.0f;
  bool isTimerOn = false;
  float timer = 0;

  static void Reflect(eng::TypeBuilder<TurnOffIn10sec>& t);

  void OnEnable() override;
  void Update() override;
};
