#pragma once
// The helicopter's model data: the cabin door animator and how long the controller waits after the player
// has left before it goes back to the pool.
#include "Game/Vehicle/VehicleSpecific.h"

namespace eng {
class Animator;
}

namespace Game::Vehicle {

class HelicopterSpecific : public VehicleSpecific {
  ENG_TYPE(HelicopterSpecific, VehicleSpecific)

 public:
  static constexpr const char* OpenCabineTrigger = "Open";
  static constexpr const char* EnterAnimatorBool = "EnterIn";

  eng::Ref<eng::Animator> CabinAnimator;  // optional
  float GetOutAnimationTime = 1;

  static void Reflect(eng::TypeBuilder<HelicopterSpecific>& t);
};

}  // namespace Game::Vehicle
