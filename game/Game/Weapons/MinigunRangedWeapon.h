#pragma once
// A gun that must spin up before it fires: holding the trigger first winds the barrel up (the spin keeps
// it on cooldown), and the spin runs down a second after the last shot's cooldown.
#include "Game/Weapons/RangedWeapon.h"

namespace Game::Weapons {

class MinigunRangedWeapon : public RangedWeapon {
  ENG_TYPE(MinigunRangedWeapon, RangedWeapon)

 public:
  eng::Ref<eng::GameObject> RotatedObject;
  eng::Ref<eng::Transform> RotationAxisY;  // unset: the barrel turns about its own x axis
  float RotateToShooting = 10;
  float CrankingCounter = 1;

  static void Reflect(eng::TypeBuilder<MinigunRangedWeapon>& t);

  void DeInit() override;
  RangedAttackState GetRangedAttackState() override;
  void FixedUpdate() override;

  float CurrentRotateSpeed() const { return currentRotateSpeed; }

 private:
  float currentRotateSpeed = 0;
};

}  // namespace Game::Weapons
