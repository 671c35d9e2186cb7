/*
 * Adds a pooled turret gun to the shared drive cycle. Drive lets the base class set up the
 * controller first, then takes a gun, parents it to the hull and starts it; GetOut and DeInit both
 * hand it back through one helper. The gun Ref doubles as the sign that a gun is out, so it is
 * cleared on every return.
 */
#include "Game/Vehicle/DrivableTank.h"

#include "Game/Enemy/BaseStatusNPC.h"
#include "Game/Enemy/DriverStatus.h"
#include "Game/Character/CharacterController/Player.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "Game/Vehicle/TankGunController.h"
#include "eng/core/Fields.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Joints.h"
#include "eng/physics/Rigidbody.h"
#include "eng/physics/WheelCollider.h"
#include "eng/render/Renderers.h"

namespace Game::Vehicle {

void DrivableTank::Reflect(eng::TypeBuilder<DrivableTank>& t) {
  t.Field("GunController", &DrivableTank::GunController)
      .Field("WheelTransformLeft", &DrivableTank::WheelTransformLeft)
      .Field("WheelTransformsRight", &DrivableTank::WheelTransformsRight)
      .Field("WheelCollidersLeft", &DrivableTank::WheelCollidersLeft)
      .Field("WheelCollidersRight", &DrivableTank::WheelCollidersRight)
      .Field("UselessGearTransformsLeft", &DrivableTank::UselessGearTransformsLeft)
      .Field("UselessGearTransformsRight", &DrivableTank::UselessGearTransformsRight)
      .Field("TrackBoneTransformsLeft", &DrivableTank::TrackBoneTransformsLeft)
      .Field("TrackBoneTransformsRight", &DrivableTank::TrackBoneTransformsRight)
      .Field("TrackObjectLeft", &DrivableTank::TrackObjectLeft)
      .Field("TrackObjectRight", &DrivableTank::TrackObjectRight)
      .Field("ExhaustGasPoint", &DrivableTank::ExhaustGasPoint)
      .Field("Tower", &DrivableTank::Tower)
      .Field("MainGun", &DrivableTank::MainGun)
      .Field("MainGunOut", &DrivableTank::MainGunOut);
}

bool DrivableTank::TurretReady() {
  eng::Transform* tower = Tower.get();
  if (tower && tower->gameObject()->GetComponent<eng::Rigidbody>() && tower->gameObject()->GetComponent<eng::HingeJoint>() &&
      MainGun && MainGunOut)
    return true;
  // The check itself runs again on each drive; only the message is held back, once per tank.
  if (!turretLogged) eng::Log::Error(gameObject()->name() + ": the turret needs a body, a hinge, a barrel and a muzzle; the tank has no gun");
  turretLogged = true;
  return false;
}

void DrivableTank::Drive(Player* driver) {
  // Read before the base call, which does nothing when a controller is already there. Only a call
  // that really started a drive goes on to take a gun.
  const bool had = controller;
  DrivableVehicle::Drive(driver);
  if (had || !controller || !GunController || gunControll || !TurretReady()) return;
  auto& pools = GlobalComponent::PoolManager::Instance();
  TankGunController* gun = pools.GetFromPool<TankGunController>(GunController.get());
  if (!gun) {
    eng::Log::Error(gameObject()->name() + ": the gun controller template has no TankGunController");
    return;
  }
  eng::Ref<TankGunController> ref(gun);
  // The gun's DeInit hangs on its return to the pool, so GetOut and DeInit need not call it
  // themselves. The hook checks its Ref before use.
  pools.AddBeforeReturnEvent(gun, [ref](eng::GameObject*) {
    if (TankGunController* g = ref.get()) g->DeInit();
  });
  // Parented and zeroed before Init, so the gun starts from the hull's own origin and not from
  // where it was last used.
  gun->transform()->SetParent(transform(), false);
  gun->transform()->SetLocalPosition(eng::Vector3::zero());
  gun->transform()->SetLocalRotation(eng::Quaternion::identity());
  gunControll = gun;
  gun->Init(this, driver);
}

void DrivableTank::GetOut() {
  DrivableVehicle::GetOut();
  ReturnGunController();
}

void DrivableTank::DeInit() {
  DrivableVehicle::DeInit();
  ReturnGunController();
}

void DrivableTank::ReturnGunController() {
  TankGunController* gun = gunControll.get();
  // Cleared before the return, so GetOut followed by DeInit gives the gun back once: the second
  // call finds null and stops.
  gunControll.Reset();
  if (!gun) return;
  if (auto* pools = GlobalComponent::PoolManager::InstanceOrNull()) pools->ReturnToPool(gun);
}

void DrivableTank::OnCollisionSpecific(const eng::Collision& collision) {
  if (collision.contacts.empty()) return;
  eng::GameObject* other = collision.collider ? collision.collider->gameObject() : collision.gameObject;
  auto* npc = other ? other->GetComponent<Enemy::BaseStatusNPC>() : nullptr;
  if (!npc) return;
  const eng::ContactPoint& first = collision.contacts.front();
  // The damage is flat, whatever the speed, but the base collision code calls this only once the
  // impact has reached SpeedForImpact. The driver passed along is null when nobody drives.
  npc->OnHit(Character::CharacterController::DamageType::Collision, CurrentDriver.get(), CrushDamage, first.point,
             first.normal, 0);
}

}  // namespace Game::Vehicle
