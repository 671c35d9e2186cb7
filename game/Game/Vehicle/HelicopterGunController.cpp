/*
 * Arms a helicopter for one drive and turns the fire buttons into aimed shots. Init mounts pooled
 * weapons on the helicopter's points and hooks their events to this controller; DeInit unhooks
 * them and gives them back. Between the two, FixedUpdate polls the input, takes a direction from
 * the camera aim, limits it and calls Attack. Results return through the events: sound for both
 * guns, bullet damage for the minigun and the step to the next launch point for the launcher.
 */
#include "Game/Vehicle/HelicopterGunController.h"

#include <algorithm>
#include <cmath>

#include "Game/Character/CharacterController/HitEntity.h"
#include "Game/Character/CharacterController/TargetManager.h"
#include "Game/Enemy/DriverStatus.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "Game/UI/Controls.h"
#include "Game/UI/VehicleControlPanels.h"
#include "Game/Vehicle/DrivableHelicopter.h"
#include "Game/Vehicle/HelicopterController.h"
#include "Game/Vehicle/VehicleStatus.h"
#include "Game/Weapons/RangeWeaponProjectile.h"
#include "Game/Weapons/RangedWeapon.h"
#include "eng/audio/AudioSource.h"
#include "eng/core/Fields.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"
#include "eng/ui/Graphics.h"

namespace Game::Vehicle {

using Character::CharacterController::HitEntity;

void HelicopterGunController::Reflect(eng::TypeBuilder<HelicopterGunController>& t) {
  t.Field("MinigunPrefab", &HelicopterGunController::MinigunPrefab)
      .Field("LauncherPrefab", &HelicopterGunController::LauncherPrefab);
}

void HelicopterGunController::Awake() { audioSource = GetComponent<eng::AudioSource>(); }

template <class W>
W* HelicopterGunController::Mount(W* prefab, eng::Transform* point, HitEntity* driver) {
  if (!prefab || !point) return nullptr;
  auto& pools = GlobalComponent::PoolManager::Instance();
  W* weapon = pools.GetFromPool<W>(prefab, point->position(), point->rotation());
  if (!weapon) return nullptr;
  weapon->transform()->SetParent(point, true);
  weapon->Muzzle = point;
  weapon->Init();
  weapon->SetWeaponOwner(driver);
  weapon->SetScatterCalculateFromMuzzle();
  return weapon;
}

void HelicopterGunController::Init(DrivableHelicopter* heli, HitEntity* driver) {
  currentHelicopter = heli;
  launcherPoints.clear();
  for (const auto& p : heli->RocketsPoints)
    if (p) launcherPoints.push_back(p);
  // The vehicle's controller must be in place before this Init: with a null result FixedUpdate
  // returns early and neither gun fires.
  helicopterController = dynamic_cast<HelicopterController*>(heli->controller.get());
  vehStatus = heli->GetVehicleStatus();
  // The callbacks hold a Ref and look it up at each call, so a weapon that outlives this
  // controller finds null instead of a dangling pointer.
  eng::Ref<HelicopterGunController> self(this);
  // Mounted ahead of the launch point test, so a helicopter without rocket points still gets its
  // minigun.
  if (Weapons::RangedWeapon* minigun = Mount(MinigunPrefab.get(), heli->MinigunPoint.get(), driver)) {
    minigun->InflictDamageEvent = [self](Weapons::Weapon* w, HitEntity* owner, HitEntity* victim, const eng::Vector3& at,
                                         const eng::Vector3& hitVector, float defence) {
      if (HelicopterGunController* g = self.get()) g->InflictDamageEvent(w, owner, victim, at, hitVector, defence);
    };
    minigun->PerformAttackEvent = [self](Weapons::Weapon* w) {
      if (HelicopterGunController* g = self.get()) g->OverallWeaponAttackEvent(w);
    };
    minigunInstance = minigun;
  }
  if (launcherPoints.empty()) {
    eng::Log::Error(heli->gameObject()->name() + ": the helicopter has no rocket points, the launcher is not armed");
    return;
  }
  // A pooled gun controller keeps its index from a helicopter that may have had more points.
  currentLauncherPointIndex %= static_cast<int>(launcherPoints.size());
  if (Weapons::RangeWeaponProjectile* launcher = Mount(LauncherPrefab.get(), launcherPoints.front().get(), driver)) {
    // The launch point advances on the weapon's attack event and not on the button, so holding the
    // button does not by itself use up points.
    launcher->PerformAttackEvent = [self](Weapons::Weapon* w) {
      if (HelicopterGunController* g = self.get()) {
        g->LauncherAttackEvent(w);
        g->OverallWeaponAttackEvent(w);
      }
    };
    launcherInstance = launcher;
  }
}

void HelicopterGunController::DeInit() {
  auto* pools = GlobalComponent::PoolManager::InstanceOrNull();
  for (Weapons::RangedWeapon* w : {minigunInstance.get(), static_cast<Weapons::RangedWeapon*>(launcherInstance.get())}) {
    if (!w) continue;
    w->DeInit();
    // Cleared before the return to the pool, so the next user of the weapon does not inherit
    // callbacks into this controller.
    w->PerformAttackEvent = nullptr;
    w->InflictDamageEvent = nullptr;
    if (pools) pools->ReturnToPool(w);
  }
  minigunInstance.Reset();
  launcherInstance.Reset();
  currentHelicopter.Reset();
  helicopterController.Reset();
  vehStatus.Reset();
}

void HelicopterGunController::FixedUpdate() {
  HelicopterController* c = helicopterController.get();
  if (!c || !c->IsInitialized || c->IsGrounded()) return;
  SetShootIndicator();
  Shooting();
}

void HelicopterGunController::SetShootIndicator() {
  Weapons::RangeWeaponProjectile* launcher = launcherInstance.get();
  if (!launcher) return;
  if (!indicatorLooked) {
    indicatorLooked = true;
    if (auto* panel = UI::HelicopterControlPanel::Instance()) shootIndicator = panel->ReloadIndicator;
  }
  // A delay of 4 s with 1 s gone gives 0.25; a zero delay counts as loaded and avoids the
  // division.
  lastReloadFill = launcher->RechargeDelay > 0 ? (eng::Time::time() - launcher->RechargeStartTime()) / launcher->RechargeDelay : 1;
  if (eng::Image* image = shootIndicator.get()) image->SetFillAmount(lastReloadFill);
}

void HelicopterGunController::Shooting() {
  if (UI::Controls::GetButton(MinigunShootStateName)) ShootFromWeapon(minigunInstance.get(), MinigunXMaxAngle, MinigunYMaxAngle);
  Weapons::RangeWeaponProjectile* launcher = launcherInstance.get();
  if (launcher && UI::Controls::GetButton(LauncherShootStateName)) {
    // The muzzle has to be switched before the shot. The modulo has a nonzero divisor because Init
    // mounts a launcher only when there is at least one point.
    launcher->Muzzle = launcherPoints[static_cast<size_t>(currentLauncherPointIndex) % launcherPoints.size()];
    ShootFromWeapon(launcher, LauncherXMaxAngle, LauncherYMaxAngle);
  }
}

eng::Vector3 HelicopterGunController::LimitShotDirection(eng::Vector3 local, float xMaxAngle, float yMaxAngle) {
  if (local.sqrMagnitude() <= 0) return eng::Vector3::forward();
  local = local.normalized();
  // Mirroring keeps the atan2 result within ±90 degrees. For (1, 0, -1) z turns positive, yaw
  // comes out at 45, the launcher's limit cuts it to 10, and the result is about (0.174, 0,
  // 0.985).
  local.z = std::fabs(local.z);
  const float yaw = std::clamp(std::atan2(local.x, local.z) * eng::Mathf::Rad2Deg, -xMaxAngle, xMaxAngle) * eng::Mathf::Deg2Rad;
  const float pitch = std::clamp(std::asin(std::clamp(local.y, -1.0f, 1.0f)) * eng::Mathf::Rad2Deg, -yMaxAngle, yMaxAngle) *
                      eng::Mathf::Deg2Rad;
  return {std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch)};
}

void HelicopterGunController::ShootFromWeapon(Weapons::RangedWeapon* weapon, float xMaxAngle, float yMaxAngle) {
  DrivableHelicopter* heli = currentHelicopter.get();
  if (!weapon || !heli) return;
  const eng::Quaternion frame = heli->transform()->rotation();
  eng::Vector3 d = frame * eng::Vector3::forward();
  if (auto* aiming = Character::CharacterController::TargetManager::Instance())
    aiming->ShootFromCamera(weapon->WeaponOwner(), weapon->GetScatterVector(), d, weapon->AttackDistance, weapon, false,
                            heli->transform());
  // The limits are meant in the helicopter's axes, so the world direction is turned into its
  // frame, limited and turned back; the firing cone therefore tilts with the body.
  d = frame * LimitShotDirection(eng::Quaternion::Inverse(frame) * d, xMaxAngle, yMaxAngle);
  VehicleStatus* status = vehStatus.get();
  DrivableVehicle* root = status ? status->RootVehicle() : nullptr;
  // The attacker is looked up at shot time through the vehicle status and can be null; it is not
  // taken from the owner that Mount gave the weapon.
  weapon->Attack(root ? static_cast<HitEntity*>(root->CurrentDriver.get()) : nullptr, d);
}

void HelicopterGunController::LauncherAttackEvent(Weapons::Weapon*) {
  if (launcherPoints.empty()) return;
  // With three points the order is 0, 1, 2, 0, and it carries on from there in the next drive.
  if (++currentLauncherPointIndex >= static_cast<int>(launcherPoints.size())) currentLauncherPointIndex = 0;
}

void HelicopterGunController::OverallWeaponAttackEvent(Weapons::Weapon* weapon) {
  if (weapon) weapon->PlayAttackSound(audioSource.get());
}

void HelicopterGunController::InflictDamageEvent(Weapons::Weapon* weapon, HitEntity* owner, HitEntity* victim,
                                                 const eng::Vector3& hitPos, const eng::Vector3& hitVector,
                                                 float defenceReduction) {
  // Only the victim and the weapon are required; the owner goes on to OnHit as it came, null
  // included.
  if (!victim || !weapon) return;
  victim->OnHit(Character::CharacterController::DamageType::Bullet, owner, weapon->Damage, hitPos, hitVector,
                defenceReduction);
}

}  // namespace Game::Vehicle
