#pragma once
// The seated NPC driver of a traffic or police car. So far what its seat's health entity reads: the NPC
// template that would replace it, and the death in the seat.
#include "eng/core/Engine.h"

namespace Game::Vehicle {

class DummyDriver : public eng::Behaviour {
  ENG_TYPE(DummyDriver, eng::Behaviour)

 public:
  eng::Ref<eng::GameObject> DriverNPC;  // carries a BaseNPC and a HumanoidStatusNPC
  bool DriverDead = false;

  static void Reflect(eng::TypeBuilder<DummyDriver>& t);

  // The seat's health entity died.
  void DriverDie() { DriverDead = true; }
};

}  // namespace Game::Vehicle
