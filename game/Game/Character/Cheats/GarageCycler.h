#pragma once
// Debug tool: in debug builds F9 chooses the next vehicle item (by ID) for the garage, as the shop's equip
// step would, until the shop's vehicle page exists.
#include "eng/core/Engine.h"
#include "eng/input/KeyCode.h"

namespace Game::Character::Cheats {

class GarageCycler : public eng::Behaviour {
  ENG_TYPE(GarageCycler, eng::Behaviour)

 public:
  eng::KeyCode Key = eng::KeyCode::F9;

  static void Reflect(eng::TypeBuilder<GarageCycler>& t);

  // The vehicle item after the garage's current one (the first after the last); true when one was chosen.
  bool ChooseNext();

  void Update() override;
};

}  // namespace Game::Character::Cheats
