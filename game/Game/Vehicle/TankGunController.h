#pragma once
// The turret and main gun of a driven tank, taken from the pool for one drive. The turret is a body on a
// hinge to the hull, turned by torque towards the point under the crosshair; the barrel turns smoothly
// towards it within its elevation range. "Fire" shoots a shell along the barrel, kicks the turret back and
// reloads; the reload shows on the tank control panel when there is one. Nothing aims or fires while the
// tank's engine is off.
#include "eng/core/Engine.h"
#include "eng/math/Quaternion.h"
#include "eng/math/Vector3.h"
#include "eng/physics/Joints.h"

namespace eng {
class Image;
class Rigidbody;
}  // namespace eng

namespace Game::Character::CharacterController {
class HitEntity;
}
namespace Game::Weapons {
class Weapon;
class RangeWeaponProjectile;
}  // namespace Game::Weapons

namespace Game::Vehicle {

class DrivableTank;
class TankController;

class TankGunController : public eng::Behaviour {
  ENG_TYPE(TankGunController, eng::Behaviour)

 public:
  using HitEntity = Character::CharacterController::HitEntity;

  static constexpr const char* ShootStateName = "Fire";
  static constexpr float Pi = 180;
  static constexpr float ShootEffectDestroyTime = 3;

  eng::Ref<eng::Transform> Tower, MainGun, MainGunOut;  // copied from the tank
  eng::Ref<eng::GameObject> LauncherPrefab;
  int FirekickForce = 500;
  int RotationTorque = 100;
  int MainGunSlerpSpeed = 5;
  float MaximumAngularVelocity = 1;
  int MaximumRotaitonLimit = 160;
  float MinElevationLimit = 10;
  float MaxElevationLimit = 25;
  bool UseLimitsForRotation = true;

  // The last turn share towards the target, -1..1.
  float inputSteer = 0;

  static void Reflect(eng::TypeBuilder<TankGunController>& t);

  void Init(DrivableTank* drivableTank, HitEntity* driver);
  void DeInit();
  void MoveBarrel(const eng::Vector3& targetWorldPosition);
  // The barrel's local pitch (0..360) held within the elevation range; false when it is exactly level or
  // straight back (0 or 180) and is left alone.
  bool LimitElevation(float pitch, float& limited) const;

  Weapons::RangeWeaponProjectile* Launcher() const { return tankWeapon.get(); }
  eng::Rigidbody* TurretBody() const { return rigidBody.get(); }

  void Update() override;
  void FixedUpdate() override;

 private:
  bool EngineOn() const;
  void JointConfiguration();
  void Shooting();
  void SetShootIndicator();
  void WeaponAttackEvent(Weapons::Weapon* weapon);

  eng::Ref<eng::Rigidbody> rigidBody;
  eng::Ref<Weapons::RangeWeaponProjectile> tankWeapon;
  eng::Ref<eng::HingeJoint> joint;
  eng::JointLimits jointRotationLimit;
  eng::Ref<eng::Image> shootIndicator;
  eng::Ref<TankController> currTankController;
  eng::Ref<eng::Transform> tankRoot;
};

}  // namespace Game::Vehicle
