/*
 * Puts a spin-up phase in front of the gun's own fire check. State queries raise the spin until it
 * passes a threshold and then go on to the base class, while the fixed update turns the barrel and
 * lets the spin run down.
 */
#include "Game/Weapons/MinigunRangedWeapon.h"

#include "eng/core/Fields.h"
#include "eng/core/Time.h"

namespace Game::Weapons {

void MinigunRangedWeapon::Reflect(eng::TypeBuilder<MinigunRangedWeapon>& t) {
  t.Field("RotatedObject", &MinigunRangedWeapon::RotatedObject)
      .Field("RotationAxisY", &MinigunRangedWeapon::RotationAxisY)
      .Field("RotateToShooting", &MinigunRangedWeapon::RotateToShooting)
      .Field("CrankingCounter", &MinigunRangedWeapon::CrankingCounter);
}

MinigunRangedWeapon::RangedAttackState MinigunRangedWeapon::GetRangedAttackState() {
  LastGetStateTime = eng::Time::time();
  // With the default threshold 10 and rate 1, one query per frame takes just over 10 s, since
  // exactly 10 still winds. Stamping the attack time also holds off the run-down in FixedUpdate.
  if (currentRotateSpeed <= RotateToShooting) {
    currentRotateSpeed += eng::Time::deltaTime() * CrankingCounter;
    lastAttackTime = eng::Time::time();
    return RangedAttackState::Idle;
  }
  return RangedWeapon::GetRangedAttackState();
}

void MinigunRangedWeapon::FixedUpdate() {
  // The last subtraction below can end slightly under zero; this stops the barrel there instead of
  // turning it backwards.
  if (currentRotateSpeed <= 0) return;
  if (eng::Transform* barrel = RotatedObject ? RotatedObject->transform() : nullptr) {
    if (eng::Transform* axis = RotationAxisY.get())
      barrel->Rotate(axis->up(), currentRotateSpeed, eng::Transform::Space::World);
    else
      barrel->Rotate(eng::Vector3::right(), currentRotateSpeed, eng::Transform::Space::Self);
  }
  if (eng::Time::time() > lastAttackTime + AttackDelay + 1)
    currentRotateSpeed -= eng::Time::fixedDeltaTime() * CrankingCounter;
}

void MinigunRangedWeapon::DeInit() {
  RangedWeapon::DeInit();
  currentRotateSpeed = 0;
}

}  // namespace Game::Weapons
