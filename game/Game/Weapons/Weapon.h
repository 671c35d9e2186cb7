#pragma once
// Base of every weapon a character holds: its kind, ammunition kind, damage and attack rate. A weapon never
// applies its damage: it raises InflictDamageEvent, which its holder turns into the victim's hit.
#include <functional>

#include "Game/Weapons/WeaponTypes.h"
#include "eng/core/Engine.h"
#include "eng/core/Layers.h"
#include "eng/math/Math.h"

namespace Game::Character::CharacterController {
class HitEntity;
}

namespace Game::Weapons {

class Weapon : public eng::Behaviour {
  ENG_TYPE(Weapon, eng::Behaviour)

 public:
  WeaponArchetype Archetype = WeaponArchetype::Melee;
  AmmoTypes AmmoType = AmmoTypes::None;
  float AttackDelay = 1;       // seconds between attacks
  float Damage = 1;
  eng::Vector2 AimOffset;      // sideways and upward aim shift, as a share of the distance to the aim point

  static void Reflect(eng::TypeBuilder<Weapon>& t);

  void Awake() override;
  // Less than the attack delay has passed since the last attack.
  bool IsOnCooldown() const;
  // Records an attack now (the cooldown starts).
  void MarkAttack();
  float LastAttackTime() const { return lastAttackTime; }
  // (weapon, owner, victim, hit position, hit vector, defence reduction)
  using DamageEvent = std::function<void(Weapon*, Character::CharacterController::HitEntity*,
                                         Character::CharacterController::HitEntity*, const eng::Vector3&,
                                         const eng::Vector3&, float)>;
  DamageEvent InflictDamageEvent;  // set by the holder

  virtual void Init() {}
  virtual void DeInit() {}

 protected:
  float lastAttackTime = -1e9f;
};

}  // namespace Game::Weapons
