#pragma once
// The smart fighter's sight: a trigger volume that hands every entity and driven vehicle entering it to the
// fighter as a target, and tells it when they leave.
#include "eng/core/Engine.h"

namespace Game::Enemy {

class SmartHumanoidController;

class NPCSensor : public eng::Behaviour {
  ENG_TYPE(NPCSensor, eng::Behaviour)

 public:
  bool DebugLog = false;
  eng::Ref<SmartHumanoidController> SmartNpcController;

  static void Reflect(eng::TypeBuilder<NPCSensor>& t);

  void OnTriggerEnter(eng::Collider* other) override;
  void OnTriggerExit(eng::Collider* other) override;

 private:
  SmartHumanoidController* Fighter() const;
};

}  // namespace Game::Enemy
