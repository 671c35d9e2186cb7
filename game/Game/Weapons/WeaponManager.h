#pragma once
// The scene's shared shot effects: the one muzzle flash light every shooter borrows, a muzzle effect and
// a trace effect per shot kind, and the weapon choice panel.
#include "Core/SceneSingleton.h"
#include "Game/Weapons/WeaponTypes.h"
#include "eng/core/Engine.h"

namespace eng {
class Light;
}
namespace Game::Character::CharacterController {
class GunSFX;
}

namespace Game::Weapons {

class TraceSFX;

class WeaponManager : public eng::Behaviour {
  ENG_TYPE(WeaponManager, eng::Behaviour)

 public:
  using GunSFX = Character::CharacterController::GunSFX;

  eng::Ref<eng::Light> FlashLight;
  eng::Ref<GunSFX> GunShotSfx, LaserShotSfx, AlternativeLaserShotSfx;
  eng::Ref<TraceSFX> GunTraceSfx, LaserTraceSfx, AlternativeLaserTraceSfx;
  bool DoFlash = true;
  float FlashDuration = 0.1f;
  eng::Ref<eng::GameObject> chooseWeaponPanel;

  static void Reflect(eng::TypeBuilder<WeaponManager>& t);

  // The scene's manager, or nullptr when the scene has none.
  static WeaponManager* Instance();

  // The flash moves to the muzzle and lights for FlashDuration; the kind's muzzle effect plays there.
  void StartShootSFX(eng::Transform* parent, ShotSFXType type);
  // The trace plays from the muzzle along the shot; its length does not shape it.
  void StartTraceSfx(eng::Transform* parent, ShotSFXType type, const eng::Vector3& shootDirection, float traceLength);
  void StopShootSFX();
  // Puts out the flash and takes the light and the muzzle effects back under this object, so that they
  // outlive the player object that held them.
  void ResetShootSFX();
  // Gun for every kind but the two lasers.
  GunSFX* GetShotSFX(ShotSFXType type) const;
  TraceSFX* GetTraceSFX(ShotSFXType type) const;
  // Hides the weapon choice panel and resumes the game.
  void CloseWeaponPanel();

  bool IsFlashing() const { return isFlashing; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  using Singleton = SceneSingleton<WeaponManager, SingletonRegistration::LastWins, SingletonMissing::Null>;
  float flashTimeout = 0;
  bool isFlashing = false;
};

}  // namespace Game::Weapons
