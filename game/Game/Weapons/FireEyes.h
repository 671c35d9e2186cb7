#pragma once
// The hero's fire eyes: a gun whose beam leaves from both eyes. The weapon shoots as any other; its
// tracer draws the second beam from the second muzzle.
#include "Game/Weapons/LaserTracer.h"
#include "Game/Weapons/RangedWeapon.h"

class FireEyes : public Game::Weapons::RangedWeapon {
  ENG_TYPE(FireEyes, Game::Weapons::RangedWeapon)

 public:
  eng::Ref<eng::Transform> SecondMuzzle;

  static void Reflect(eng::TypeBuilder<FireEyes>& t);
};

class FireEyesTracer : public Game::Weapons::LaserTracer {
  ENG_TYPE(FireEyesTracer, Game::Weapons::LaserTracer)

 public:
  static void Reflect(eng::TypeBuilder<FireEyesTracer>&) {}

  void ShootLaser() override;
  void Update() override;
  void OnDisable() override;

  eng::LineRenderer* SecondLaser() const { return secondLaser.get(); }

 private:
  eng::Ref<eng::LineRenderer> secondLaser;
};
