#pragma once
// A ballistic projectile that on impact explodes (without the player's stats) and leaves a damage area,
// which goes back to its pool ReturnToPoolDelay seconds after its own effect has run out.
#include "Game/Weapons/Projectile.h"

class EffectArea;

class EffectAreaProjectile : public Game::Weapons::BallisticProjectile {
  ENG_TYPE(EffectAreaProjectile, Game::Weapons::BallisticProjectile)

 public:
  eng::Ref<eng::GameObject> AreaEffectPrefab;
  float ReturnToPoolDelay = 5;

  static void Reflect(eng::TypeBuilder<EffectAreaProjectile>& t);

  void DeInit() override;
  void OnContact(const eng::Collision& c) override;

  EffectArea* LastArea() const { return effectAreaScript.get(); }

 private:
  eng::Ref<eng::GameObject> effectArea;
  eng::Ref<EffectArea> effectAreaScript;
};
