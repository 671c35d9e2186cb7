#pragma once
// Switches its object's cloth on when it starts under a player; anywhere else (a tie on a shop dummy or a
// loose prop) the cloth is left as the scene has it, off as a rule.
#include "eng/core/Component.h"

class TieInit : public eng::Behaviour {
  ENG_TYPE(TieInit, eng::Behaviour)

 public:
  static void Reflect(eng::TypeBuilder<TieInit>&) {}

  void Start() override;
};
