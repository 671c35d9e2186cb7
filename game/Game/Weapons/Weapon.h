#pragma once
// Base of every weapon a character holds: its owner, identity and kind, damage, range and attack rate, its
// sounds and icon. A weapon never applies its damage: it raises InflictDamageEvent, which its holder turns
// into the victim's hit, and PerformAttackEvent once per attack for the holder's feedback.
#include <functional>
#include <memory>
#include <vector>

#include "Game/Character/CharacterController/DamageType.h"
#include "Game/Shop/WeaponNameList.h"
#include "Game/Weapons/WeaponTypes.h"
#include "eng/audio/AudioClip.h"
#include "eng/core/Engine.h"
#include "eng/core/Layers.h"
#include "eng/math/Math.h"

namespace eng {
class AudioSource;
class Sprite;
}  // namespace eng
namespace Game::Character::CharacterController {
class HitEntity;
}

namespace Game::Weapons {

class Weapon : public eng::Behaviour {
  ENG_TYPE(Weapon, eng::Behaviour)

 public:
  using HitEntity = Character::CharacterController::HitEntity;
  // (weapon)
  using AttackEvent = std::function<void(Weapon*)>;
  // (weapon, owner, victim, hit position, hit vector, defence reduction)
  using DamageEvent = std::function<void(Weapon*, HitEntity*, HitEntity*, const eng::Vector3&, const eng::Vector3&, float)>;

  bool DebugLog = false;
  WeaponArchetype Archetype = WeaponArchetype::Melee;
  WeaponTypes Type = WeaponTypes::None;
  AmmoTypes AmmoType = AmmoTypes::None;
  Shop::WeaponNameList WeaponNameInList = Shop::WeaponNameList::None;
  float AttackDistance = 0;  // metres; 0 or less: 1 for melee, the camera's far clip for guns
  float Damage = 1;
  Character::CharacterController::DamageType WeaponDamageType = Character::CharacterController::DamageType::Bullet;
  float DefenceIgnorence = 0;
  float AttackDelay = 1;   // seconds between attacks
  eng::Vector2 AimOffset;  // sideways and upward aim shift, as a share of the distance to the aim point
  eng::AudioClipPtr SoundAttack;
  eng::AudioClipPtr SoundHit;
  std::shared_ptr<eng::Sprite> image;  // the HUD icon
  std::vector<eng::Ref<eng::GameObject>> WeaponObjects;

  AttackEvent PerformAttackEvent;  // set by the holder
  DamageEvent InflictDamageEvent;  // set by the holder

  static void Reflect(eng::TypeBuilder<Weapon>& t);

  HitEntity* WeaponOwner() const;
  void SetWeaponOwner(HitEntity* newOwner);

  void Start() override { SetUpOnce(); }
  // The weapon becomes (stops being) the one in use: the owner is the nearest entity above it.
  virtual void Init();
  virtual void DeInit() {}
  virtual void Attack(HitEntity*) {}
  virtual void Attack(HitEntity*, const eng::Vector3&) {}
  virtual void Attack(HitEntity*, HitEntity*) {}

  // Less than the attack delay has passed since the last attack.
  bool IsOnCooldown() const;
  // Records an attack now (the cooldown starts).
  void MarkAttack();
  float LastAttackTime() const { return lastAttackTime; }

  void PlayAttackSound(eng::AudioSource* audioSource) const { PlaySound(audioSource, SoundAttack); }
  void PlayHitSound(const eng::Vector3& hitPosition) const;
  // Once, only on an enabled source that is active in the scene.
  static void PlaySound(eng::AudioSource* audioSource, const eng::AudioClipPtr& audioClip);

 protected:
  // The first-frame set-up; Init runs it too when the weapon is taken up before its first frame.
  void SetUpOnce();
  virtual void SetUp();

  eng::Ref<HitEntity> weaponOwner;
  float lastAttackTime = -1e9f;
  bool setUp = false;
};

}  // namespace Game::Weapons
