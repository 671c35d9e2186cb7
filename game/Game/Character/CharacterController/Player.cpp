#include "Game/Character/CharacterController/Player.h"

#include <cmath>

#include "Game/Character/CharacterController/AnimationController.h"
#include "Game/Character/SurfaceSensor.h"
#include "Game/Weapons/WeaponController.h"
#include "eng/core/Time.h"
#include "eng/core/Fields.h"

namespace Game::Character::CharacterController {

void Player::Reflect(eng::TypeBuilder<Player>& t) {
  t.Field("defMoveState", &Player::defMoveState).Field("stats", &Player::stats);
}

void Player::Initialization(bool setUpHealth) {
  Human::Initialization(setUpHealth);
  stats.Init();
  if (AnimationController* controller = animController.get()) controller->UpdatePlayerStats();
}

void Player::CheckDrowning() {
  AnimationController* controller = animController.get();
  Character::SurfaceSensor* sensor = controller ? controller->SurfaceSensor.get() : nullptr;
  IsDrowning = sensor && sensor->InWater();
  if (IsDrowning)
    OnHit(DamageType::Water, nullptr, DamagePerDrow * eng::Time::deltaTime(), eng::Vector3::zero(),
          eng::Vector3::zero(), 0);
}

void Player::ResetRotation() { transform()->SetEulerAngles({0, transform()->eulerAngles().y, 0}); }

void Player::ShowWeapon() {
  if (Weapons::WeaponController* weapons = weaponController.get()) weapons->ShowWeapon();
}

void Player::FixedUpdate() {
  Human::FixedUpdate();
  Swim();
}

void Player::Swim() {
  AnimationController* controller = animController.get();
  Character::SurfaceSensor* sensor = controller ? controller->SurfaceSensor.get() : nullptr;
  IsSwiming = !IsFlying() && !IsTransformer && IsInWater && sensor &&
              sensor->CurrWaterSurfaceHeight() - transform()->position().y > std::fabs(SwimOffset);
  if (IsSwiming) Human::Swim();
}

}  // namespace Game::Character::CharacterController
