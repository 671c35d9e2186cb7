#include "Game/Character/CharacterController/AnimationController.h"

#include "Game/Character/SurfaceSensor.h"

namespace Game::Character::CharacterController {

void AnimationController::Awake() { Initialization(); }

void AnimationController::Initialization() {
  if (!SurfaceSensor) SurfaceSensor = GetComponentInChildren<Character::SurfaceSensor>(true);
}

void AnimationController::Reset() {
  forwardAmount = turnAmount = strafeAmount = 0;
  if (Character::SurfaceSensor* sensor = SurfaceSensor.get()) sensor->SetAboveGround(true);
}

void AnimationController::Reflect(eng::TypeBuilder<AnimationController>& t) {
  t.Field("SurfaceSensor", &AnimationController::SurfaceSensor);
}

}  // namespace Game::Character::CharacterController
