#include "Game/Character/CharacterController/Player.h"

#include "Game/Character/CharacterController/AnimationController.h"
#include "Game/Character/SurfaceSensor.h"
#include "eng/core/Time.h"

namespace Game::Character::CharacterController {

void Player::CheckDrowning() {
  AnimationController* controller = animController.get();
  Character::SurfaceSensor* sensor = controller ? controller->SurfaceSensor.get() : nullptr;
  IsDrowning = sensor && sensor->InWater();
  if (IsDrowning)
    OnHit(DamageType::Water, nullptr, DamagePerDrow * eng::Time::deltaTime(), eng::Vector3::zero(),
          eng::Vector3::zero(), 0);
}

}  // namespace Game::Character::CharacterController
