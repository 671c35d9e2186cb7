#pragma once
// Marks a collider as the player for the vehicle quest points: only its presence is tested.
#include "eng/core/Component.h"

namespace Game::Character {

class CharacterSource : public eng::Behaviour {
  ENG_TYPE(CharacterSource, eng::Behaviour)

 public:
  static void Reflect(eng::TypeBuilder<CharacterSource>&) {}
};

}  // namespace Game::Character
