#pragma once
// Passes the collision contacts of a separate collider object on to its vehicle's collision step.
#include "eng/core/Component.h"

namespace Game::Vehicle {

class DrivableVehicle;

class OnCollisionEnterRerouting : public eng::Behaviour {
  ENG_TYPE(OnCollisionEnterRerouting, eng::Behaviour)

 public:
  eng::Ref<DrivableVehicle> Reciever;

  static void Reflect(eng::TypeBuilder<OnCollisionEnterRerouting>& t);

  void OnCollisionEnter(const eng::Collision& collision) override;
};

}  // namespace Game::Vehicle
