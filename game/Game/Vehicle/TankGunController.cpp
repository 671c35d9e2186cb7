/*
 * Runs a tank's gun between Init, which must come first, and DeInit. Init takes the transforms
 * from the tank, mounts a pooled launcher at MainGunOut and sets up the turret's body and hinge.
 * Update then handles the reload gauge and the trigger, while FixedUpdate finds the aim point and
 * passes it to MoveBarrel, whose torque belongs in the physics step. A shot returns through the
 * launcher's PerformAttackEvent to WeaponAttackEvent. Without a launcher the gun neither fires nor
 * aims, because the aim query needs it.
 */
#include "Game/Vehicle/TankGunController.h"

#include <cmath>

#include "Game/Character/CharacterController/TargetManager.h"
#include "Game/GlobalComponent/PointSoundManager.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "Game/UI/Controls.h"
#include "Game/UI/VehicleControlPanels.h"
#include "Game/Vehicle/DrivableTank.h"
#include "Game/Vehicle/TankController.h"
#include "Game/Weapons/RangeWeaponProjectile.h"
#include "Game/Weapons/WeaponManager.h"
#include "eng/core/Fields.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"
#include "eng/physics/Rigidbody.h"
#include "eng/ui/Graphics.h"

namespace Game::Vehicle {

// Each string is the name its field is registered under, including the spelling "Rotaiton". Tower,
// MainGun and MainGunOut are left out because Init overwrites them from the tank.
void TankGunController::Reflect(eng::TypeBuilder<TankGunController>& t) {
  t.Field("LauncherPrefab", &TankGunController::LauncherPrefab)
      .Field("FirekickForce", &TankGunController::FirekickForce)
      .Field("RotationTorque", &TankGunController::RotationTorque)
      .Field("MainGunSlerpSpeed", &TankGunController::MainGunSlerpSpeed)
      .Field("MaximumAngularVelocity", &TankGunController::MaximumAngularVelocity)
      .Field("MaximumRotaitonLimit", &TankGunController::MaximumRotaitonLimit)
      .Field("MinElevationLimit", &TankGunController::MinElevationLimit)
      .Field("MaxElevationLimit", &TankGunController::MaxElevationLimit)
      .Field("UseLimitsForRotation", &TankGunController::UseLimitsForRotation);
}

void TankGunController::Init(DrivableTank* tank, HitEntity* driver) {
  // The cast gives null for any other kind of controller; EngineOn then stays false and the gun
  // stays idle.
  currTankController = dynamic_cast<TankController*>(tank->controller.get());
  tankRoot = tank->transform();
  Tower = tank->Tower;
  MainGun = tank->MainGun;
  MainGunOut = tank->MainGunOut;
  if (LauncherPrefab && MainGunOut) {
    auto& pools = GlobalComponent::PoolManager::Instance();
    eng::GameObject* go = pools.GetFromPool(LauncherPrefab.get());
    auto* launcher = go ? go->GetComponent<Weapons::RangeWeaponProjectile>() : nullptr;
    if (launcher) {
      launcher->transform()->SetParent(MainGunOut.get(), false);
      launcher->transform()->SetLocalPosition(eng::Vector3::zero());
      launcher->transform()->SetLocalRotation(eng::Quaternion::identity());
      launcher->Init();
      launcher->SetWeaponOwner(driver);
      // The callback holds a Ref and checks it on each shot, so it does nothing once the Ref no
      // longer resolves.
      eng::Ref<TankGunController> self(this);
      launcher->PerformAttackEvent = [self](Weapons::Weapon* w) {
        if (TankGunController* g = self.get()) g->WeaponAttackEvent(w);
      };
      tankWeapon = launcher;
    } else {
      eng::Log::Error(gameObject()->name() + ": the launcher template has no RangeWeaponProjectile, the tank has no gun");
      // An object without the expected component goes straight back to the pool, since tankWeapon
      // stays unset and DeInit would not return it.
      if (go) pools.ReturnToPool(go);
    }
  }
  eng::GameObject* tower = Tower ? Tower->gameObject() : nullptr;
  rigidBody = tower ? tower->GetComponent<eng::Rigidbody>() : nullptr;
  // MoveBarrel adds torque on every physics step, so this cap bounds how fast the turret can spin
  // up.
  if (eng::Rigidbody* body = rigidBody.get()) body->SetMaxAngularVelocity(MaximumAngularVelocity);
  joint = tower ? tower->GetComponent<eng::HingeJoint>() : nullptr;
  JointConfiguration();
}

void TankGunController::JointConfiguration() {
  eng::HingeJoint* hinge = joint.get();
  if (!hinge) return;
  if (UseLimitsForRotation) {
    // The range is symmetric about the hinge's rest angle: 160 gives -160 to 160, leaving a 40
    // degree arc the turret cannot enter.
    jointRotationLimit.min = static_cast<float>(-MaximumRotaitonLimit);
    jointRotationLimit.max = static_cast<float>(MaximumRotaitonLimit);
    hinge->SetLimits(jointRotationLimit);
  } else {
    hinge->SetUseLimits(false);
  }
}

bool TankGunController::EngineOn() const {
  const TankController* c = currTankController.get();
  return c && c->EngineEnabled();
}

void TankGunController::Update() {
  if (!EngineOn()) return;
  SetShootIndicator();
  Shooting();
}

void TankGunController::SetShootIndicator() {
  Weapons::RangeWeaponProjectile* launcher = tankWeapon.get();
  UI::TankControlPanel* panel = UI::TankControlPanel::Instance();
  if (!panel || !launcher) return;
  if (!shootIndicator) shootIndicator = panel->ReloadIndicator;
  // The fill is the elapsed share of the reload: 1 s into a 4 s delay gives 0.25. A delay of zero
  // shows a full gauge and avoids dividing by zero.
  if (eng::Image* image = shootIndicator.get())
    image->SetFillAmount(launcher->RechargeDelay > 0 ? (eng::Time::time() - launcher->RechargeStartTime()) / launcher->RechargeDelay : 1);
}

void TankGunController::Shooting() {
  Weapons::RangeWeaponProjectile* launcher = tankWeapon.get();
  // The shot follows the launcher's forward axis, not the crosshair, so a barrel still turning
  // fires where it points at that moment.
  if (launcher && UI::Controls::GetButton(ShootStateName)) launcher->Attack(nullptr, launcher->transform()->forward());
}

void TankGunController::FixedUpdate() {
  Weapons::RangeWeaponProjectile* launcher = tankWeapon.get();
  if (!EngineOn() || !launcher) return;
  auto* aiming = Character::CharacterController::TargetManager::Instance();
  if (!aiming) return;
  // The view behind the tank looks through its turret and hull: aim at what lies beyond them.
  const auto result =
      aiming->ShootFromCamera(launcher->WeaponOwner(), launcher->GetScatterVector(), launcher, tankRoot.get());
  MoveBarrel(result.HitPosition);
}

// Euler angles wrap at 360, so the upper half is shifted to negative pitch before clamping. With
// the default limits 30 becomes 10, while 330 becomes -30 and then -25.
bool TankGunController::LimitElevation(float e, float& limited) const {
  if (e > 0 && e < Pi) {
    limited = eng::Mathf::Clamp(e, -MinElevationLimit, MinElevationLimit);
    return true;
  }
  if (e > Pi && e < 360) {
    limited = eng::Mathf::Clamp(e - 360, -MaxElevationLimit, MaxElevationLimit);
    return true;
  }
  return false;
}

void TankGunController::MoveBarrel(const eng::Vector3& target) {
  eng::Transform* tower = Tower.get();
  eng::Rigidbody* body = rigidBody.get();
  if (tower && body) {
    const eng::Vector3 local = tower->InverseTransformPoint(target);
    const float distance = local.magnitude();
    // Dividing by the distance makes the steer depend on direction alone. A target at local (3, 0,
    // 4) is 5 away, giving 0.6 and, with RotationTorque 100, a torque of 60; the zero check covers
    // a target at the turret's origin.
    inputSteer = distance > 0 ? local.x / distance : 0;
    body->AddRelativeTorque(eng::Vector3(0, RotationTorque * inputSteer, 0), eng::ForceMode::Force);
  }
  eng::Transform* barrel = MainGun.get();
  if (!barrel) return;
  // A zero vector has no direction to look along, so the barrel then keeps its rotation. Otherwise
  // it covers a fraction of the remaining angle per step: at a 0.02 s step and speed 5 that is a
  // tenth, so it slows as it closes in.
  const eng::Vector3 look = target - barrel->position();
  if (look.sqrMagnitude() > 0)
    barrel->SetRotation(eng::Quaternion::Slerp(barrel->rotation(), eng::Quaternion::LookRotation(look),
                                               eng::Time::fixedDeltaTime() * MainGunSlerpSpeed));
  float pitch = 0;
  // The limit must come after the turn, which works in world space and knows nothing of the
  // turret. Zeroing local yaw and roll leaves sideways aim to the turret.
  if (LimitElevation(barrel->localEulerAngles().x, pitch)) barrel->SetLocalEulerAngles({pitch, 0, 0});
}

void TankGunController::WeaponAttackEvent(Weapons::Weapon* weapon) {
  auto* launcher = dynamic_cast<Weapons::RangeWeaponProjectile*>(weapon);
  if (!launcher) return;
  if (auto* sounds = GlobalComponent::PointSoundManager::Instance())
    sounds->PlayCustomClipAtPoint(launcher->transform()->position(), launcher->SoundAttack);
  if (auto* weapons = Weapons::WeaponManager::Instance()) weapons->StartShootSFX(launcher->transform(), launcher->ShotSfx);
  // VelocityChange ignores the body's mass, so FirekickForce acts as a change of speed along the
  // turret's backward axis.
  if (eng::Rigidbody* body = rigidBody.get())
    body->AddForce(Tower->rotation() * eng::Vector3::back() * static_cast<float>(FirekickForce), eng::ForceMode::VelocityChange);
  launcher->RechargeCall();
}

void TankGunController::DeInit() {
  if (Weapons::RangeWeaponProjectile* launcher = tankWeapon.get()) {
    launcher->DeInit();
    // Cleared before the launcher goes back to the pool, so its next user does not call into this
    // gun.
    launcher->PerformAttackEvent = nullptr;
  }
  if (eng::Transform* barrel = MainGun.get()) {
    const eng::Vector3 e = barrel->eulerAngles();
    barrel->SetEulerAngles({-MaxElevationLimit, e.y, e.z});
  }
  if (Weapons::RangeWeaponProjectile* launcher = tankWeapon.get())
    if (auto* pools = GlobalComponent::PoolManager::InstanceOrNull()) pools->ReturnToPool(launcher);
  tankWeapon.Reset();
  currTankController.Reset();
  tankRoot.Reset();
}

}  // namespace Game::Vehicle
