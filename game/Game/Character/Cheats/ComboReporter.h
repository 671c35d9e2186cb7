#pragma once
// Debug tool: writes the combo counts, the combo meter's text and the damage of the gun in hand to the log
// as they change; for scripted runs.
#include <string>

#include "eng/core/Engine.h"

namespace Game::Weapons {
class Weapon;
}

namespace Game::Character::Cheats {

class ComboReporter : public eng::Behaviour {
  ENG_TYPE(ComboReporter, eng::Behaviour)

 public:
  static void Reflect(eng::TypeBuilder<ComboReporter>&) {}

  void LateUpdate() override;

 private:
  int overall = 0, weapon = 0;
  std::string meter;
  bool meterShown = false;
  eng::Ref<Weapons::Weapon> held;
  float damage = 0;
};

}  // namespace Game::Character::Cheats
