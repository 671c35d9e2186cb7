#pragma once
// A firearm: a cartridge refilled from a reserve (its own count, or the player's shared container of its
// ammunition kind), a reload that waits on game time, the fire state asked before every shot, shots cast
// through the aiming manager with random scatter and shotgun pellets, a noise alarm per pellet, a trace,
// a model that shows only while in use for big guns, and the help offer when the player runs dry.
#include <cstdint>

#include "Game/Character/CharacterController/AttackStateTypes.h"
#include "Game/Weapons/Weapon.h"
#include "eng/core/Routine.h"

namespace Game::Character::CharacterController {
class Player;
class TargetManager;
struct CastResult;
}

namespace Game::Weapons {

class JointAmmoContainer;
using Character::CharacterController::TargetManager;

class RangedWeapon : public Weapon {
  ENG_TYPE(RangedWeapon, Weapon)

 public:
  using RangedAttackState = Character::CharacterController::RangedAttackState;

  static constexpr float SaveAmmoTime = 5.0f;
  static constexpr float TimeToDisableBigGunModel = 1;
  static constexpr const char* MuzzleName = "Muzzle";

  RangedWeaponType RangedWeaponType_ = RangedWeaponType::Pistol;  // `RangedWeaponType` in data
  bool BigGun = false;
  ShotSFXType ShotSfx = ShotSFXType::Gun;
  eng::Ref<eng::GameObject> Tracer;  // set: every shot draws a trace
  eng::AudioClipPtr RechargeSound;
  int ShotgunBulletsCount = 8;
  float RechargeDelay = 1;
  float ScatterAngle = 0;  // half-angle, degrees
  float FireKickPower = 0;
  bool IsFiniteAmmo = true;  // false: reloads fill the cartridge without spending reserve
  float ShootAlarmRange = 10;
  eng::Ref<eng::Transform> Muzzle;  // the child "Muzzle" when unset
  bool IgnoreMuzzleDirection = false;
  bool IsRecharging = false;
  eng::Ref<JointAmmoContainer> AmmoContainer;  // the player's shared reserve of this kind
  float RangedFireDistanceNPC = 15;
  int AmmoCartridgeCapacity = 1;
  int AmmoOutOfCartridgeCount = 0;  // the weapon's own reserve, without a container
  float EnergyCost = 0;             // stamina per shot of a stamina-fed player weapon
  eng::Vector3 LastHitDirectionVector;
  eng::Vector3 LastHitPosition;
  float LastGetStateTime = -1e9f;

  AttackEvent AmmoChangedEvent;
  AttackEvent RechargeStartedEvent;
  AttackEvent RechargeSuccessfullEvent;
  AttackEvent AfterAttackEvent;

  RangedWeapon() { Archetype = WeaponArchetype::Ranged; }

  static void Reflect(eng::TypeBuilder<RangedWeapon>& t);

  void Init() override;
  void DeInit() override;
  void Attack(HitEntity* owner) override;
  void Attack(HitEntity* owner, const eng::Vector3& direction) override;
  void Attack(HitEntity* owner, HitEntity* victim) override;

  // Shots loaded: for a stamina-fed player weapon, what the stamina pays for.
  virtual int AmmoInCartridgeCount() const;
  virtual void SetAmmoInCartridgeCount(int value) { ammoInCartridgeCount = value; }
  // The reserve plus the cartridge.
  virtual int AmmoCount() const { return Reserve() + ammoInCartridgeCount; }
  // "5 / 120"; only the cartridge for a weapon without finite ammunition.
  virtual std::string AmmoCountText() const;
  // The state for an aiming character, in order: friendly in the line of fire, cooling down, reloading,
  // able to shoot; otherwise it tries to reload (and offers the player help when dry).
  virtual RangedAttackState GetRangedAttackState();
  // 0 or less: one shot spent (stamina for a stamina-fed weapon); above 0: added to the reserve.
  virtual void ChangeAmmo(int amount);
  bool IsCartridgeEmpty() const { return AmmoInCartridgeCount() <= 0; }
  // The container's count, or the weapon's own.
  int Reserve() const;

  // Spends one shot when the state is Shoot.
  bool PrepareAttack();
  void OnShootAlarm(HitEntity* owner, HitEntity* victim);
  void CheckRecharge();
  // Starts the reload without any test.
  void RechargeCall();
  void RechargeStart();
  void RechargeFinish();
  // Puts the cartridge back into the reserve.
  void Discharge();
  float GetRechargeStatus() const;
  // Game time of the last reload's start (0 before any).
  float RechargeStartTime() const { return rechargeStartTime; }
  eng::Vector3 ScatterVector() { return GetScatterVector(); }
  eng::Vector3 GetScatterVector();
  void SetScatterCalculateFromMuzzle() { scatterCalculateFromMuzzle = true; }
  void MakeShootTrace(const eng::Vector3& directionVector, float traceLength);
  void PlayRechargeSound(eng::AudioSource* audioSource) const { PlaySound(audioSource, RechargeSound); }

  void Update() override;

 protected:
  void SetUp() override;
  eng::Routine Recharge();
  // One pellet's hit, trace, alarm and bookkeeping, once its cast is done.
  void AfterCast(HitEntity* owner, const Character::CharacterController::CastResult& result, const eng::Vector3& direction);
  int Pellets() const;
  // The probe along the line of fire for a friend of the owner (only humans count when asked).
  bool FriendlyInLineOfFire(bool humansOnly);
  // The scene's aiming manager; its absence is warned once per gun (the shot is spent all the same).
  TargetManager* Aiming();
  bool PlayerFedByStamina() const { return player && EnergyCost > 0; }
  bool IsDefaultPlayerWeapon() const;
  void SetReserve(int value);

  static inline int charactetLayerNumber = -1;
  static inline uint32_t characterLayerMask = 0;

  int ammoInCartridgeCount = 0;
  float rechargeStartTime = 0;
  bool scatterCalculateFromMuzzle = false;
  float maxScatterRadius = 0;
  eng::Ref<Character::CharacterController::Player> player;
  bool noAimingWarned = false;
};

}  // namespace Game::Weapons
