#pragma once
// A cloth simulation's switch. There is no simulation behind it: the characters have no cloth yet, and
// what the game does with a cape or tie is turn it off and on (which restarts a simulation).
#include "eng/core/Component.h"

namespace eng {

class Cloth : public Component {
  ENG_TYPE(Cloth, Component)

 public:
  static void Reflect(TypeBuilder<Cloth>&) {}

  // How many times the simulation was started (switched on from off): what a restart would show.
  int restarts() const { return restarts_; }

  void SetEnabled(bool value) override {
    if (value && !enabled()) ++restarts_;
    Component::SetEnabled(value);
  }

 private:
  int restarts_ = 0;
};

}  // namespace eng
