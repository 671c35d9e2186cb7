#pragma once
// The smart fighter's weapons: a pooled set named by the character's links, one weapon armed at a time by
// archetype, the attack state reported every frame, and attacks recorded by the decisions and performed by
// the animation (the shooting and melee state behaviours call back here).
#include <vector>

#include "Game/Character/CharacterController/AttackState.h"
#include "Game/Weapons/WeaponController.h"
#include "Game/Weapons/WeaponTypes.h"
#include "eng/core/Engine.h"

namespace eng {
class AudioSource;
}

namespace Game::Enemy {

class BaseNPC;
class WeaponForSmartHumanoidNPC;

class SmartHumanoidWeaponController : public eng::Behaviour {
  ENG_TYPE(SmartHumanoidWeaponController, eng::Behaviour)

 public:
  using HitEntity = Character::CharacterController::HitEntity;
  using AttackState = Character::CharacterController::AttackState;
  // The member `Weapons` hides the namespace inside the class.
  using Weapon = ::Game::Weapons::Weapon;
  using WeaponArchetype = ::Game::Weapons::WeaponArchetype;

  bool DebugLog = false;
  eng::Ref<eng::AudioSource> WeaponAudio;
  std::vector<eng::Ref<Weapon>> Weapons;  // the current set's weapons, in its order

  static void Reflect(eng::TypeBuilder<SmartHumanoidWeaponController>& t);

  void Init(BaseNPC* npc);
  void DeInit();

  // Every frame: what the armed weapon can do; always the same record.
  const AttackState& UpdateAttackState(bool attack);
  // Records an attack on the entity; the animation performs it.
  void Attack(HitEntity* victim);
  void AttackWithWeapon();
  void MeleeWeaponAttack(int attackState);
  bool ActivateWeaponByType(WeaponArchetype archetype);
  // False only for a ranged weapon with no ammunition left at all.
  bool CheckCurrentWeaponAmmoExist() const;
  Weapon* CurrentWeapon() const { return currentWeapon.get(); }
  // Melee without a weapon: a fighter whose set is empty decides as a melee one.
  WeaponArchetype CurrentArchetype() const;
  void HideWeapon();
  void ShowWeapon();
  const AttackState& CurrentAttackState() const { return attackState; }
  HitEntity* RecordedVictim() const { return attackTargetParameters.Victim.get(); }

  // Back from lying as a ragdoll: an empty cartridge is refilled at once.
  void OnEnable() override;

 private:
  void ChangeWeapon(Weapon* weapon);
  void InitWeapon(Weapon* weapon);
  void DeInitWeapon();
  void OnAttackPerformed(Weapon* weapon);
  void OnInflictDamage(Weapon* weapon, HitEntity* owner, HitEntity* victim, const eng::Vector3& hitPos,
                       const eng::Vector3& hitVector, float defenceReduction);

  eng::Ref<HitEntity> controllerOwner;
  eng::Ref<WeaponForSmartHumanoidNPC> usingWeapons, currentInitedWeapons;
  eng::Ref<Weapon> currentWeapon;
  ::Game::Weapons::AttackTargetParameters attackTargetParameters;
  AttackState attackState;
};

}  // namespace Game::Enemy
