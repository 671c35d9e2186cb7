#pragma once
// The scene's aiming manager: the auto-aim switch, the picked target and the aim offset on it, the crosshair
// flags the character sets, and every shot ray of the game. Rays are plain casts against the shooting
// layers, classed by the factions; the crosshair rests at the screen's centre until it is drawn, and target
// picking comes with it.
#include "eng/core/Engine.h"
#include "Core/SceneSingleton.h"
#include "eng/core/Layers.h"
#include "eng/math/Math.h"
#include "eng/math/Ray.h"

namespace Game::Character::CharacterController {
class HitEntity;
}

namespace Game::Weapons {

class RangedWeapon;

// What a cast hit: Enemy, a living entity not friendly to the shooter; Default, anything else; None, nothing.
enum class TargetType : int32_t { Enemy = 0, Default = 1, UseObject = 2, None = 3 };

// The one result record of the manager, overwritten by every cast: callers copy what they need at once.
struct CastResult {
  eng::Ref<eng::GameObject> TargetObject;
  eng::Vector3 HitPosition;
  TargetType TargetType_ = TargetType::None;  // `TargetType`
  eng::Ref<Character::CharacterController::HitEntity> HitEntity;
  eng::Vector3 HitVector;
  float RayLength = 0;
};

class TargetManager : public eng::Behaviour {
  ENG_TYPE(TargetManager, eng::Behaviour)

 public:
  // Off until a crosshair is set up and the player's setting turns it on.
  bool UseAutoAim = false;
  eng::Ref<eng::Transform> AutoAimTarget;
  // In the target's own axes.
  eng::Vector3 LocalOffset;
  // What shot rays see; the melee front test casts on it too.
  eng::LayerMask ShootingLayerMask;
  // Set by the character during a melee attack.
  bool HideCrosshair = false;
  // Written by the player each physics step.
  bool MoveCrosshair = false;
  bool ColorCrosshair = false;

  static void Reflect(eng::TypeBuilder<TargetManager>& t);

  // Hold height of a humanoid's gun, and the world offset of ShootAt.
  eng::Vector3 HumanoidWeaponHoldPosition{0, 1, 0};

  // The registered manager, or nullptr.
  static TargetManager* Instance();

  // The crosshair's rest point on screen (pixels): the screen's centre.
  eng::Vector3 CrosshairStart() const;
  // The camera ray through the crosshair's rest point.
  eng::Ray GetCameraScreenPointToRay() const;

  using HitEntity = Character::CharacterController::HitEntity;
  // The player's shot through the crosshair: aims at what the crosshair sees, starts at the muzzle (at hold
  // height in the owner's plane for a humanoid), spreads by the scatter and writes the direction taken.
  const CastResult& ShootFromCamera(HitEntity* owner, const eng::Vector3& scatter, eng::Vector3& shotDirVector,
                                    float maxShotDistance, RangedWeapon* customWeapon, bool humanoidShoot);
  // From the owner's position plus the hold offset.
  const CastResult& ShootAt(HitEntity* owner, const eng::Vector3& direction, float maxShootDistance);
  const CastResult& ShootFromAt(HitEntity* owner, const eng::Vector3& fromPos, const eng::Vector3& direction,
                                float maxShootDistance);
  // The common cast; 0 or less as range: the camera's far clip distance.
  const CastResult& CastWithRay(HitEntity* owner, const eng::Ray& ray, float maxDistance);
  const CastResult& LastCast() const { return castResult; }

  // The aim offset on the auto-aim target in world space; zero without a target.
  eng::Vector3 TargetLocalOffset() const;
  // The screen point of the rope crosshair: the screen's centre until the crosshair is drawn.
  eng::Vector3 RopeAimPosition() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  using Singleton = SceneSingleton<TargetManager, SingletonRegistration::LastWins, SingletonMissing::Null>;
  static float FarClip();

  CastResult castResult;
};

}  // namespace Game::Weapons
