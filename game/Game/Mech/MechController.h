#pragma once
// The per-drive controllers of the two mechs. They do not push the body: each physics step they hand the
// move stick and the turn and fire buttons to the mech's animation controller, play the footstep and idle
// loops (scheduled on the audio clock) and the stand-up and sit-down sounds, and throw the player out in
// deep water. The two-legged one plays its side- and back-turn sounds; the spider keeps its body aligned
// with the ground and turns its upper part to the view.
#include <functional>

#include "Game/Mech/MechInputs.h"
#include "Game/Vehicle/VehicleController.h"
#include "eng/audio/AudioClip.h"
#include "eng/core/Layers.h"
#include "eng/math/Quaternion.h"

namespace Game::Character::Input {
class InputManager;
}
namespace Game::Mech {
class DrivableMech;
class MechAnimationController;
}  // namespace Game::Mech

namespace Dolverkamp::Mech {

class MechController : public Game::Vehicle::VehicleController {
  ENG_TYPE(MechController, Game::Vehicle::VehicleController)

 public:
  static constexpr const char* SteerAxeName = "Horizontal";
  static constexpr const char* ThrottleAxeName = "Vertical";
  static constexpr const char* LaserShootStateName = "Fire";

  eng::LayerMask GroundMask = eng::LayerMask(~0u);
  eng::AudioClipPtr FootStepsClip;
  eng::AudioClipPtr IdleClip;
  eng::AudioClipPtr StadUp;
  eng::AudioClipPtr SitDown;
  float IdlePitch = 0.8f;
  float minMovePitch = 0.4f;
  float maxMovePitch = 1.2f;
  float timerForSpecialSound = 0;

  static void Reflect(eng::TypeBuilder<MechController>& t);

  void Init(Game::Vehicle::DrivableVehicle* vehicle) override;
  void FixedUpdate() override;
  void DeInit(std::function<void()> callbackAfterDeInit) override;
  virtual void Footsteps();

  static float NormalizeValue(float value, float minNewRange, float maxNewRange, float minOldRange, float maxOldRange) {
    return (maxNewRange - minNewRange) * (value - minOldRange) / (maxOldRange - minOldRange) + minNewRange;
  }
  const Game::Mech::MechInputs& Inputs() const { return inputs; }
  Game::Mech::MechAnimationController* AnimationController() const { return animationController.get(); }

 protected:
  // The engine source plays a special clip to its end; footsteps wait meanwhile.
  void PlaySpecial(const eng::AudioClipPtr& clip);

  eng::Ref<Game::Mech::DrivableMech> drivableMech;
  eng::Ref<Game::Mech::MechAnimationController> animationController;
  eng::Ref<Game::Character::Input::InputManager> inputManager;
  Game::Mech::MechInputs inputs;
};

class MechBigfootController : public MechController {
  ENG_TYPE(MechBigfootController, MechController)

 public:
  static constexpr float turnBackInputValue = -0.8f;

  eng::AudioClipPtr toSideRotation;
  eng::AudioClipPtr toBackRotation;

  static void Reflect(eng::TypeBuilder<MechBigfootController>& t);

  void Init(Game::Vehicle::DrivableVehicle* vehicle) override;
  void Footsteps() override;
};

class MechSpiderController : public MechController {
  ENG_TYPE(MechSpiderController, MechController)

 public:
  static constexpr float RayDistance = 2.0f;
  static constexpr float CameraOffset = -100;

  static void Reflect(eng::TypeBuilder<MechSpiderController>&) {}

  void Init(Game::Vehicle::DrivableVehicle* vehicle) override;
  void FixedUpdate() override;
  void Update() override;
  const eng::Quaternion& TargetRotation() const { return targetRotation; }

 private:
  eng::Ref<eng::Transform> cameraTransform;
  eng::Quaternion targetRotation = eng::Quaternion::identity();
};

}  // namespace Dolverkamp::Mech
