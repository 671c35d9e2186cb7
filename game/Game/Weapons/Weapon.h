#pragma once
// Base of every weapon a character holds: its kind, ammunition kind and attack rate.
#include "Game/Weapons/WeaponTypes.h"
#include "eng/core/Engine.h"
#include "eng/core/Layers.h"
#include "eng/math/Math.h"

namespace Game::Weapons {

class Weapon : public eng::Behaviour {
  ENG_TYPE(Weapon, eng::Behaviour)

 public:
  WeaponArchetype Archetype = WeaponArchetype::Melee;
  AmmoTypes AmmoType = AmmoTypes::None;
  float AttackDelay = 1;       // seconds between attacks
  eng::Vector2 AimOffset;      // sideways and upward aim shift, as a share of the distance to the aim point

  static void Reflect(eng::TypeBuilder<Weapon>& t);

  void Awake() override;
  // Less than the attack delay has passed since the last attack.
  bool IsOnCooldown() const;
  // Records an attack now (the cooldown starts).
  void MarkAttack();
  float LastAttackTime() const { return lastAttackTime; }
  virtual void Init() {}
  virtual void DeInit() {}

 protected:
  float lastAttackTime = -1e9f;
};

}  // namespace Game::Weapons
