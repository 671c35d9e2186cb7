#pragma once
// The player's proximity trigger. So far it makes the calm NPCs it meets greet; finding the nearest vehicle
// and offering the metro come with the vehicle interactions.
#include "eng/core/Engine.h"

namespace Game::Character {

class CharacterSensor : public eng::Behaviour {
  ENG_TYPE(CharacterSensor, eng::Behaviour)

 public:
  static void Reflect(eng::TypeBuilder<CharacterSensor>&) {}

  void OnTriggerEnter(eng::Collider* other) override;
};

}  // namespace Game::Character
