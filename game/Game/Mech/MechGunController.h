#pragma once
// A driven mech's guns, taken from the pool for one drive: twin lasers fired together on "Fire", which may be
// held to a horizontal cone round the mech's back axis, and a launcher on "Fire2" that fires homing
// missiles at the entity under the crosshair (else the point there) and reloads after every missile; its
// reload shows on the mech panel. The weapons act for the mech's driver seat.
#include "eng/core/Component.h"
#include "eng/math/Vector3.h"
#include "eng/core/Layers.h"

namespace eng {
class AudioSource;
class Image;
}  // namespace eng
namespace Game::Character::CharacterController {
class HitEntity;
}
namespace Game::Weapons {
class RangedWeapon;
class RangeWeaponProjectile;
class Weapon;
}  // namespace Game::Weapons
namespace Game::Vehicle {
class VehicleStatus;
}

namespace Game::Mech {

class DrivableMech;

class MechGunController : public eng::Behaviour {
  ENG_TYPE(MechGunController, eng::Behaviour)

 public:
  using HitEntity = Character::CharacterController::HitEntity;

  static constexpr const char* FirstWeaponShootStateName = "Fire";
  static constexpr const char* SecondWeaponShootStateName = "Fire2";

  eng::Ref<Weapons::RangedWeapon> RangedWeaponPrefab;
  eng::Ref<Weapons::RangeWeaponProjectile> LauncherPrefab;
  bool LimitedShotDirections = false;
  int PermittedAngleForShooting = 25;
  eng::LayerMask WeaponLayerMask = eng::LayerMask(~0u);
  eng::LayerMask GroundLayerMask = eng::LayerMask(~0u);

  static void Reflect(eng::TypeBuilder<MechGunController>& t);

  // The driver argument is not used: the weapons' owner is the mech's driver seat.
  void Init(DrivableMech* drivableMech, HitEntity* driver);
  void DeInit();
  bool DirectionPermittedForShooting(const eng::Vector3& shootingDirection) const;

  Weapons::RangedWeapon* Laser(int index) const { return index == 0 ? rangedWeapon1.get() : rangedWeapon2.get(); }
  Weapons::RangeWeaponProjectile* Launcher() const { return rangeWeaponProjectile.get(); }
  eng::Image* RechargeIndicator() const { return rechargeIndicator.get(); }

  void Awake() override;
  void Update() override;

  // Steps of one frame, by button.
  void Shooting();
  void ShootFromRangedWeapons();
  void ShootFromRangeWeaponProjectile();
  void HomingMissileLaunch(HitEntity* hitEntity, const eng::Vector3& targetPosition);
  void UpdateRechargeIndicator();

 private:
  void InitLauncher();
  void InitRangedWeapons();
  HitEntity* DriverSeat() const;
  void WeaponAttackEvent(Weapons::Weapon* weapon);
  void OverallWeaponAttackEvent(Weapons::Weapon* weapon);
  void InflictDamageEvent(Weapons::Weapon* weapon, HitEntity* owner, HitEntity* victim, const eng::Vector3& hitPos,
                          const eng::Vector3& hitVector, float defenceReduction);

  eng::Ref<Weapons::RangedWeapon> rangedWeapon1;
  eng::Ref<Weapons::RangedWeapon> rangedWeapon2;
  eng::Ref<Weapons::RangeWeaponProjectile> rangeWeaponProjectile;
  eng::Ref<eng::Image> rechargeIndicator;
  eng::Ref<Vehicle::VehicleStatus> vehStatus;
  eng::Ref<DrivableMech> currentMech;
  eng::Ref<eng::AudioSource> audioSource;
};

}  // namespace Game::Mech
