/*
 * Shows the light and particles of shots for all weapons through one shared flash light and one
 * effect per shot type. StartShootSFX moves the light to the firing muzzle and starts a countdown,
 * Update runs it down, and StopShootSFX turns the light off. Since the light is shared, a new shot
 * takes it away from the previous shooter.
 */
#include "Game/Weapons/WeaponManager.h"

#include "Game/Character/CharacterController/GunSFX.h"
#include "Game/UI/UIGame.h"
#include "Game/Weapons/TraceSFX.h"
#include "eng/core/Fields.h"
#include "eng/core/Time.h"
#include "eng/render/Light.h"

namespace Game::Weapons {

void WeaponManager::Reflect(eng::TypeBuilder<WeaponManager>& t) {
  t.Field("FlashLight", &WeaponManager::FlashLight)
      .Field("GunShotSfx", &WeaponManager::GunShotSfx)
      .Field("LaserShotSfx", &WeaponManager::LaserShotSfx)
      .Field("AlternativeLaserShotSfx", &WeaponManager::AlternativeLaserShotSfx)
      .Field("GunTraceSfx", &WeaponManager::GunTraceSfx)
      .Field("LaserTraceSfx", &WeaponManager::LaserTraceSfx)
      .Field("AlternativeLaserTraceSfx", &WeaponManager::AlternativeLaserTraceSfx)
      .Field("DoFlash", &WeaponManager::DoFlash)
      .Field("FlashDuration", &WeaponManager::FlashDuration)
      .Field("chooseWeaponPanel", &WeaponManager::chooseWeaponPanel);
}

WeaponManager* WeaponManager::Instance() { return Singleton::Get(); }

void WeaponManager::Awake() {
  Singleton::Register(this);
  // Dark from the start; only a shot raises the intensity.
  if (eng::Light* light = FlashLight.get()) light->intensity = 0;
}

void WeaponManager::OnDestroy() { Singleton::Unregister(this); }

WeaponManager::GunSFX* WeaponManager::GetShotSFX(ShotSFXType type) const {
  if (type == ShotSFXType::AlternativeLaser) return AlternativeLaserShotSfx.get();
  if (type == ShotSFXType::Laser) return LaserShotSfx.get();
  // Any type other than the two lasers uses the gun effect. The result may be null if none is
  // assigned, so callers test it.
  return GunShotSfx.get();
}

TraceSFX* WeaponManager::GetTraceSFX(ShotSFXType type) const {
  if (type == ShotSFXType::AlternativeLaser) return AlternativeLaserTraceSfx.get();
  if (type == ShotSFXType::Laser) return LaserTraceSfx.get();
  return GunTraceSfx.get();
}

void WeaponManager::StartShootSFX(eng::Transform* parent, ShotSFXType type) {
  if (!parent) return;
  if (eng::Light* light = FlashLight.get()) {
    // The light keeps following the muzzle while it is lit, so a moving shooter carries the flash
    // along.
    light->transform()->SetParent(parent, false);
    light->transform()->SetLocalPosition(eng::Vector3::zero());
    light->intensity = 1;
  }
  isFlashing = true;
  // Restarted, not added to: rapid fire keeps the light on until one full duration after the last
  // shot.
  flashTimeout = FlashDuration;
  if (GunSFX* effect = GetShotSFX(type)) effect->Emit(parent->position(), parent->forward());
}

void WeaponManager::StartTraceSfx(eng::Transform* parent, ShotSFXType type, const eng::Vector3& shootDirection,
                                  float) {
  if (!parent) return;
  // The trace starts at the muzzle but follows the given shot direction, which can differ from
  // where the barrel points.
  if (TraceSFX* effect = GetTraceSFX(type)) effect->Emit(parent->position(), shootDirection);
}

void WeaponManager::Update() {
  if (!DoFlash || !isFlashing) return;
  flashTimeout -= eng::Time::deltaTime();
  // With a duration of 0.05 and frames of 0.02 the timer goes 0.03, 0.01, -0.01, so the light goes
  // out on the third update.
  if (flashTimeout < 0) StopShootSFX();
}

void WeaponManager::StopShootSFX() {
  if (!isFlashing) return;
  if (eng::Light* light = FlashLight.get()) light->intensity = 0;
  isFlashing = false;
}

void WeaponManager::ResetShootSFX() {
  StopShootSFX();
  // Brought back under the manager so that the light no longer hangs on a weapon that may be
  // hidden or pooled.
  if (eng::Light* light = FlashLight.get()) light->transform()->SetParent(transform(), false);
  for (GunSFX* effect : {GunShotSfx.get(), LaserShotSfx.get(), AlternativeLaserShotSfx.get()})
    if (effect) effect->transform()->SetParent(transform(), false);
}

void WeaponManager::CloseWeaponPanel() {
  if (eng::GameObject* panel = chooseWeaponPanel.get()) panel->SetActive(false);
  if (UI::UIGame* ui = UI::UIGame::Instance()) ui->Resume();
}

}  // namespace Game::Weapons
