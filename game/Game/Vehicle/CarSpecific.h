#pragma once
// A car model's data over the common one: the door animator and how long the get-out door takes, the
// taillights lit while braking, the engine, gear-shift and brake clips, and the renderers that wear the
// driven car's body paint. Taken from the pool it repaints; given back, its doors go to rest.
#include <string>
#include <vector>

#include "Game/GlobalComponent/IInitable.h"
#include "Game/Vehicle/VehicleSpecific.h"
#include "eng/audio/AudioClip.h"

namespace eng {
class Animator;
class Renderer;
}  // namespace eng

namespace Game::Vehicle {

class CarSpecific : public VehicleSpecific, public GlobalComponent::IInitable {
  ENG_TYPE(CarSpecific, VehicleSpecific)

 public:
  static constexpr const char* LeftDoorOpenTrigger = "LeftOpen";
  static constexpr const char* RightDoorOpenTrigger = "RightOpen";
  static constexpr const char* EnterInCarAnimatorBool = "EnterInCar";

  eng::Ref<eng::Animator> CarAnimator;
  float GetOutAnimationTime = 3;
  float PitchOffset = 0;  // added to every engine pitch bound
  std::vector<eng::Ref<eng::GameObject>> Taillights;
  eng::AudioClipPtr GearShiftSound;
  std::vector<eng::AudioClipPtr> EngineSounds;
  eng::AudioClipPtr BrakeSound;
  std::vector<eng::Ref<eng::Renderer>> BodyRenderers;

  static void Reflect(eng::TypeBuilder<CarSpecific>& t);

  // IInitable: the body paint of the player's last vehicle; the doors' rest pose from the template.
  void Init() override;
  void DeInit() override;
};

}  // namespace Game::Vehicle
