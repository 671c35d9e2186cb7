#pragma once
// The player's proximity trigger: NPCs that touch it greet, vehicles in it are offered to the vehicle
// interactions (or made obstacles while the player walks to one), and a metro train in it offers its button.
#include "eng/core/Component.h"

namespace Game::Character {

class CharacterSensor : public eng::Behaviour {
  ENG_TYPE(CharacterSensor, eng::Behaviour)

 public:
  static void Reflect(eng::TypeBuilder<CharacterSensor>&) {}

  void OnTriggerEnter(eng::Collider* other) override;
  void OnTriggerStay(eng::Collider* other) override;
};

}  // namespace Game::Character
