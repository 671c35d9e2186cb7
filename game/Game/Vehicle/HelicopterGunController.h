#pragma once
// The guns of a flown helicopter, taken from the pool for one drive: a minigun on "Fire" and a rocket
// launcher on "Fire2" whose rockets leave from the launch points in turn. Both aim where the crosshair
// points, but never behind the helicopter and only within each gun's sideways and vertical limits. They
// fire only while the helicopter flies (its controller started and off the ground); the launcher's reload
// shows on the helicopter control panel.
#include <vector>

#include "eng/core/Engine.h"
#include "eng/math/Quaternion.h"
#include "eng/math/Vector3.h"

namespace eng {
class AudioSource;
class Image;
}  // namespace eng

namespace Game::Character::CharacterController {
class HitEntity;
}
namespace Game::Weapons {
class Weapon;
class RangedWeapon;
class RangeWeaponProjectile;
}  // namespace Game::Weapons

namespace Game::Vehicle {

class DrivableHelicopter;
class HelicopterController;
class VehicleStatus;

class HelicopterGunController : public eng::Behaviour {
  ENG_TYPE(HelicopterGunController, eng::Behaviour)

 public:
  using HitEntity = Character::CharacterController::HitEntity;

  static constexpr const char* MinigunShootStateName = "Fire";
  static constexpr const char* LauncherShootStateName = "Fire2";
  static constexpr float MinigunXMaxAngle = 45;
  static constexpr float MinigunYMaxAngle = 70;
  static constexpr float LauncherXMaxAngle = 10;
  static constexpr float LauncherYMaxAngle = 70;

  eng::Ref<Weapons::RangedWeapon> MinigunPrefab;
  eng::Ref<Weapons::RangeWeaponProjectile> LauncherPrefab;

  static void Reflect(eng::TypeBuilder<HelicopterGunController>& t);

  void Init(DrivableHelicopter* drivableHelicopter, HitEntity* driver);
  void DeInit();

  // A shot direction in the helicopter's frame, made to point ahead (its rear part mirrored forward) and
  // held within ±xMaxAngle sideways and ±yMaxAngle up and down; a unit vector.
  static eng::Vector3 LimitShotDirection(eng::Vector3 local, float xMaxAngle, float yMaxAngle);

  Weapons::RangedWeapon* Minigun() const { return minigunInstance.get(); }
  Weapons::RangeWeaponProjectile* Launcher() const { return launcherInstance.get(); }
  int CurrentLauncherPointIndex() const { return currentLauncherPointIndex; }
  // The reload share last written to the indicator (above 1 once the reload is over).
  float LastReloadFill() const { return lastReloadFill; }

  void Awake() override;
  void FixedUpdate() override;

 private:
  void ShootFromWeapon(Weapons::RangedWeapon* weapon, float xMaxAngle, float yMaxAngle);
  void Shooting();
  void SetShootIndicator();
  void InflictDamageEvent(Weapons::Weapon* weapon, HitEntity* owner, HitEntity* victim, const eng::Vector3& hitPos,
                          const eng::Vector3& hitVector, float defenceReduction);
  void OverallWeaponAttackEvent(Weapons::Weapon* weapon);
  void LauncherAttackEvent(Weapons::Weapon* weapon);
  // From the pool at the point, under it, with the point as muzzle, owned by the driver.
  template <class W>
  W* Mount(W* prefab, eng::Transform* point, HitEntity* driver);

  eng::Ref<Weapons::RangedWeapon> minigunInstance;
  eng::Ref<Weapons::RangeWeaponProjectile> launcherInstance;
  std::vector<eng::Ref<eng::Transform>> launcherPoints;
  int currentLauncherPointIndex = 0;  // kept across drives
  eng::Ref<DrivableHelicopter> currentHelicopter;
  eng::Ref<HelicopterController> helicopterController;
  eng::Ref<VehicleStatus> vehStatus;
  eng::Ref<eng::Image> shootIndicator;
  bool indicatorLooked = false;
  float lastReloadFill = 0;
  eng::Ref<eng::AudioSource> audioSource;
};

}  // namespace Game::Vehicle
