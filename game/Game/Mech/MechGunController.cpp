/*
 * Arms a mech for one drive with two lasers and a launcher from the pool, and fires them from the
 * control buttons every frame. Init records the mech and its status, then mounts the weapons and
 * subscribes to their events; shots flow from Shooting through the target manager, which turns the
 * camera view into a direction, to the weapon. The weapon calls back here for sound, effects,
 * recharge and damage. DeInit returns all three weapons and is reached through the hook that
 * DrivableMech registers with the pool.
 */
#include "Game/Mech/MechGunController.h"

#include <cmath>

#include "Game/Character/CharacterController/HitEntity.h"
#include "Game/Character/CharacterController/TargetManager.h"
#include "Game/GlobalComponent/PointSoundManager.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "Game/Mech/DrivableMech.h"
#include "Game/UI/Controls.h"
#include "Game/UI/MechControlPanel.h"
#include "Game/Vehicle/VehicleStatus.h"
#include "Game/Weapons/HomingProjectile.h"
#include "Game/Weapons/RangeWeaponProjectile.h"
#include "Game/Weapons/WeaponManager.h"
#include "eng/audio/AudioSource.h"
#include "eng/core/Fields.h"
#include "eng/core/Log.h"
#include "eng/core/Transform.h"
#include "eng/ui/Graphics.h"

namespace Game::Mech {

using Character::CharacterController::TargetManager;

void MechGunController::Reflect(eng::TypeBuilder<MechGunController>& t) {
  t.Field("RangedWeaponPrefab", &MechGunController::RangedWeaponPrefab)
      .Field("LauncherPrefab", &MechGunController::LauncherPrefab)
      .Field("LimitedShotDirections", &MechGunController::LimitedShotDirections)
      .Field("PermittedAngleForShooting", &MechGunController::PermittedAngleForShooting)
      .Field("WeaponLayerMask", &MechGunController::WeaponLayerMask)
      .Field("GroundLayerMask", &MechGunController::GroundLayerMask);
}

void MechGunController::Awake() { audioSource = GetComponent<eng::AudioSource>(); }

MechGunController::HitEntity* MechGunController::DriverSeat() const {
  // Looked up afresh on each call, so a shot is credited to whoever the vehicle status names at
  // that moment. Null without a status.
  return vehStatus ? vehStatus->GetVehicleDriver() : nullptr;
}

void MechGunController::Init(DrivableMech* drivableMech, HitEntity*) {
  currentMech = drivableMech;
  // Has to be set before the two weapon setups below, which take the weapon owner from it through
  // DriverSeat.
  vehStatus = drivableMech ? drivableMech->GetComponentInChildren<Vehicle::VehicleStatus>() : nullptr;
  UI::MechControlPanel* panel = UI::MechControlPanel::Instance();
  rechargeIndicator = panel ? panel->ReloadIndicator.get() : nullptr;
  InitLauncher();
  InitRangedWeapons();
}

void MechGunController::InitLauncher() {
  DrivableMech* mech = currentMech.get();
  if (!LauncherPrefab || !mech || !mech->LauncherPoint1) return;
  auto* launcher = GlobalComponent::PoolManager::Instance().GetFromPool<Weapons::RangeWeaponProjectile>(LauncherPrefab.get());
  if (!launcher) return;
  rangeWeaponProjectile = launcher;
  eng::Transform* point = mech->LauncherPoint1->transform();
  // The launcher hangs beside the mount point, under the same parent, while the point itself
  // serves as the muzzle.
  launcher->transform()->SetParent(point->parent(), false);
  launcher->transform()->SetLocalPosition(eng::Vector3::zero());
  launcher->transform()->SetLocalRotation(eng::Quaternion::identity());
  launcher->Muzzle = point;
  launcher->Init();
  launcher->SetWeaponOwner(DriverSeat());
  // The callback holds a bare this, so the controller must outlive the weapon's use of it; the
  // laser callbacks below rely on the same.
  launcher->PerformAttackEvent = [this](Weapons::Weapon* w) { WeaponAttackEvent(w); };
}

void MechGunController::InitRangedWeapons() {
  DrivableMech* mech = currentMech.get();
  if (!RangedWeaponPrefab || !mech) return;
  auto& pools = GlobalComponent::PoolManager::Instance();
  eng::Ref<Weapons::RangedWeapon>* slots[] = {&rangedWeapon1, &rangedWeapon2};
  eng::GameObject* mounts[] = {mech->LasergunPoint1.get(), mech->LasergunPoint2.get()};
  for (int i = 0; i < 2; ++i) {
    auto* laser = pools.GetFromPool<Weapons::RangedWeapon>(RangedWeaponPrefab.get());
    // The slot stays empty on failure, and ShootFromRangedWeapons then fires neither laser, as it
    // needs both.
    if (!laser) continue;
    *slots[i] = laser;
    // A missing mount point puts the laser on the gun controller itself, which DrivableMech places
    // at the mech's origin.
    laser->transform()->SetParent(mounts[i] ? mounts[i]->transform() : transform(), false);
    laser->transform()->SetLocalPosition(eng::Vector3::zero());
    laser->transform()->SetLocalRotation(eng::Quaternion::identity());
    laser->Init();
    laser->SetWeaponOwner(DriverSeat());
    laser->InflictDamageEvent = [this](Weapons::Weapon* w, HitEntity* owner, HitEntity* victim, const eng::Vector3& p,
                                       const eng::Vector3& v, float reduction) {
      InflictDamageEvent(w, owner, victim, p, v, reduction);
    };
    // One attack sound per pair of shots.
    if (i == 0) laser->PerformAttackEvent = [this](Weapons::Weapon* w) { OverallWeaponAttackEvent(w); };
    laser->SetScatterCalculateFromMuzzle();
  }
}

void MechGunController::DeInit() {
  auto* pools = GlobalComponent::PoolManager::InstanceOrNull();
  // The cast gives the list a single element type, which a braced list in a range loop needs; a
  // null launcher stays null and is skipped.
  for (Weapons::RangedWeapon* w : {rangedWeapon1.get(), rangedWeapon2.get(),
                                   static_cast<Weapons::RangedWeapon*>(rangeWeaponProjectile.get())}) {
    if (!w) continue;
    // The weapon is shut down while still held here, and only then handed to the pool, from where
    // it can be taken again.
    w->DeInit();
    if (pools) pools->ReturnToPool(w);
  }
  // Emptying the references makes a second DeInit harmless and keeps Update from firing weapons
  // that are back in the pool.
  rangedWeapon1.Reset();
  rangedWeapon2.Reset();
  rangeWeaponProjectile.Reset();
}

bool MechGunController::DirectionPermittedForShooting(const eng::Vector3& shootingDirection) const {
  if (!LimitedShotDirections) return true;
  const DrivableMech* mech = currentMech.get();
  // With a limit in force but no mech to measure against, shooting is refused.
  if (!mech) return false;
  const eng::Vector3 f = mech->transform()->forward();
  const eng::Vector3 n = shootingDirection.normalized();
  const float dot = eng::Vector3::Dot(f, n);
  // The vertical part of the cross product is the sine of the sideways deviation. For a mech
  // facing (0, 0, 1) and a shot along (0.5, 0, -0.866) it is -0.5, an angle of -30 degrees,
  // allowed when PermittedAngleForShooting is at least 30. The clamp keeps a rounding excess past
  // 1 from turning asin into NaN.
  const float angle = std::asin(std::clamp(eng::Vector3::Cross(n, f).y, -1.0f, 1.0f)) * 57.29578f;
  // The sine is the same for a direction ahead and its mirror image behind, so dot has to tell
  // them apart: at most -0.2 means more than about 101 degrees away from the mech's forward, the
  // side its guns face. The example above gives -0.866 and passes.
  return dot <= -0.2f && angle >= -PermittedAngleForShooting && angle <= PermittedAngleForShooting;
}

void MechGunController::Update() { Shooting(); }

void MechGunController::Shooting() {
  // The two buttons are tested independently, so both weapon kinds can fire in one frame.
  if (UI::Controls::GetButton(SecondWeaponShootStateName)) ShootFromRangeWeaponProjectile();
  if (UI::Controls::GetButton(FirstWeaponShootStateName)) ShootFromRangedWeapons();
  // Comes after the shots, so a recharge started in this frame already shows.
  UpdateRechargeIndicator();
}

void MechGunController::ShootFromRangedWeapons() {
  TargetManager* aiming = TargetManager::Instance();
  Weapons::RangedWeapon* l1 = rangedWeapon1.get();
  Weapons::RangedWeapon* l2 = rangedWeapon2.get();
  if (!aiming || !l1 || !l2) return;
  HitEntity* seat = DriverSeat();
  eng::Vector3 d1, d2;
  // Fills d1 with the direction from the muzzle side of the aim; both lasers are aimed before
  // either one fires.
  aiming->ShootFromCamera(seat, l1->ScatterVector(), d1, l1->AttackDistance, l1, false);
  aiming->ShootFromCamera(seat, l2->ScatterVector(), d2, l2->AttackDistance, l2, false);
  // Each barrel is tested with its own scattered direction, so near the edge of the permitted
  // angle one laser may fire while the other holds back.
  if (DirectionPermittedForShooting(d1)) l1->Attack(seat, d1);
  if (DirectionPermittedForShooting(d2)) l2->Attack(seat, d2);
}

void MechGunController::ShootFromRangeWeaponProjectile() {
  TargetManager* aiming = TargetManager::Instance();
  Weapons::RangeWeaponProjectile* launcher = rangeWeaponProjectile.get();
  if (!aiming || !launcher) return;
  // The projectile template decides the mode: a HomingProjectile component on it selects tracking,
  // and a launcher with no projectile takes the plain attack.
  const bool homing = launcher->Projectile && launcher->Projectile->GetComponent<Weapons::HomingProjectile>();
  eng::Vector3 d;
  const auto result = aiming->ShootFromCamera(DriverSeat(), launcher->ScatterVector(), d, launcher->AttackDistance, launcher, false);
  if (homing) HomingMissileLaunch(result.HitEntity, result.HitPosition);
  else launcher->Attack(DriverSeat(), d);
}

void MechGunController::HomingMissileLaunch(HitEntity* hitEntity, const eng::Vector3& targetPosition) {
  Weapons::RangeWeaponProjectile* launcher = rangeWeaponProjectile.get();
  if (!launcher) return;
  // A hit entity is passed on as the target itself; when the aim finds none, the missile gets the
  // fixed point instead.
  if (hitEntity) launcher->HomingAttack(DriverSeat(), hitEntity);
  else launcher->HomingAttack(DriverSeat(), targetPosition);
}

void MechGunController::UpdateRechargeIndicator() {
  if (eng::Image* indicator = rechargeIndicator.get())
    if (Weapons::RangeWeaponProjectile* launcher = rangeWeaponProjectile.get())
      indicator->fillAmount = launcher->GetRechargeStatus();  // unclamped: above 1 once reloaded
}

void MechGunController::WeaponAttackEvent(Weapons::Weapon* weapon) {
  auto* launcher = dynamic_cast<Weapons::RangeWeaponProjectile*>(weapon);
  // Any weapon that is not a launcher is ignored, as only launchers have the recharge started
  // below.
  if (!launcher) return;
  eng::Log::Info("Mech guns: " + launcher->gameObject()->name() + " launched");
  if (auto* sounds = GlobalComponent::PointSoundManager::Instance())
    sounds->PlayCustomClipAtPoint(launcher->transform()->position(), launcher->SoundAttack);
  if (auto* weapons = Weapons::WeaponManager::Instance()) weapons->StartShootSFX(launcher->transform(), launcher->ShotSfx);
  // Outside the manager checks, so the recharge starts even when no sound or effect could be
  // played.
  launcher->RechargeCall();
}

void MechGunController::OverallWeaponAttackEvent(Weapons::Weapon* weapon) {
  if (!weapon) return;
  // Played through the controller's own audio source, which Awake looked up on this object.
  weapon->PlayAttackSound(audioSource.get());
  eng::Log::Info("Mech guns: " + weapon->gameObject()->name() + " fired");
}

void MechGunController::InflictDamageEvent(Weapons::Weapon* weapon, HitEntity* owner, HitEntity* victim,
                                           const eng::Vector3& hitPos, const eng::Vector3& hitVector,
                                           float defenceReduction) {
  // A shot may strike something that is not a HitEntity; there is then nobody to damage.
  if (!victim || !weapon) return;
  victim->OnHit(Character::CharacterController::DamageType::Bullet, owner, weapon->Damage, hitPos, hitVector,
                defenceReduction);
}

}  // namespace Game::Mech
