#pragma once
// A walker's bumper: a trigger volume in front of a calm NPC that holds it for one second after any contact.
#include "eng/core/Engine.h"

namespace Game::Enemy {

class DummyNPCSensor : public eng::Behaviour {
  ENG_TYPE(DummyNPCSensor, eng::Behaviour)

 public:
  static constexpr float HoldTime = 1.0f;

  static void Reflect(eng::TypeBuilder<DummyNPCSensor>&) {}

  bool CanMove() const { return counter <= 0; }

  void Update() override;
  // Every step of a contact, its first included. Other trigger volumes (sound zones, sensors, water) are
  // no obstacle; solid colliders are.
  void OnTriggerEnter(eng::Collider* other) override { OnTriggerStay(other); }
  void OnTriggerStay(eng::Collider* other) override;

 private:
  float counter = 0;
};

}  // namespace Game::Enemy
