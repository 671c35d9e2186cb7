#pragma once
// Deletes every stored setting, system settings included; the next reads store their defaults again.
#include "eng/core/Component.h"

namespace Game::Character::Cheats {

class ClearPrefsButton : public eng::Behaviour {
  ENG_TYPE(ClearPrefsButton, eng::Behaviour)

 public:
  static void Reflect(eng::TypeBuilder<ClearPrefsButton>& t);

  void Click();
};

}  // namespace Game::Character::Cheats
