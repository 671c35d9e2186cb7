#pragma once
// The scene's aiming manager: places and colours the crosshair, picks an auto-aim target under the
// crosshair's rest point twice a second, keeps the smoothed aim point the rope uses, stores the player's
// auto-aim switch, and casts every shot ray of the game.
#include <string>
#include <vector>

#include "Core/SceneSingleton.h"
#include "eng/core/Engine.h"
#include "eng/core/Layers.h"
#include "eng/math/Color.h"
#include "eng/math/Math.h"
#include "eng/math/Ray.h"
#include "eng/physics/PhysicsTypes.h"

namespace eng {
class Camera;
class Image;
class Toggle;
class RectTransform;
}  // namespace eng

namespace Game::Weapons {
class RangedWeapon;
}

namespace Game::Character::CharacterController {

class HitEntity;
class Player;

// What a cast hit: Enemy, a living entity not friendly to the shooter; Default, anything else; None, nothing.
enum class TargetType : int32_t { Enemy = 0, Default = 1, UseObject = 2, None = 3 };

// A cast's outcome. Plain references, so a copy costs nothing and allocates nothing.
struct CastResult {
  eng::GameObject* TargetObject = nullptr;
  eng::Vector3 HitPosition;
  TargetType TargetType_ = TargetType::None;  // `TargetType`
  Game::Character::CharacterController::HitEntity* HitEntity = nullptr;
  eng::Vector3 HitVector;
  float RayLength = 0;
};

class TargetManager : public eng::Behaviour {
  ENG_TYPE(TargetManager, eng::Behaviour)

 public:
  static constexpr float VehiclePierceRange = 4.0f;
  static constexpr const char* AutoAimKey = "AutoAim";
  // A hit on the shooter this close to the ray's start means the ray began inside the shooter.
  static constexpr float StartInsideDistance = 0.001f;

  eng::LayerMask AimingLayerMask;
  // What shot rays see; the characters' robot-in-front probes cast on it too.
  eng::LayerMask ShootingLayerMask;
  // Set by the character during melee and smash moves.
  bool HideCrosshair = false;
  eng::Ref<eng::Image> CrosshairImage;
  eng::Color CrosshairColor = eng::Color::white();
  eng::Ref<eng::Transform> CrosshairStart;
  float autoAimPositioningSpeed = 1;
  float aimingUpdateRate = 0.5f;
  bool UseAutoAim = false;
  eng::Ref<eng::Toggle> AutoAimToggle;
  // Written by the player each step: the crosshair follows and reddens only while it is not firing.
  bool MoveCrosshair = true;
  bool ColorCrosshair = true;
  eng::Ref<eng::Transform> AutoAimTarget;
  eng::Ref<eng::Camera> Camera;
  // Hold height of a humanoid's gun, and the world offset of ShootAt.
  eng::Vector3 HumanoidWeaponHoldPosition{0, 1, 0};

  static inline int chatacterLayerNumber = -1;

  static void Reflect(eng::TypeBuilder<TargetManager>& t);

  // The registered manager, or nullptr.
  static TargetManager* Instance();

  eng::Vector3 CurrCrosshairPosition() const;
  // The smoothed aim point; the rest point until the manager's first frame.
  eng::Vector3 RopeAimPosition() const { return started ? ropeAimPosition : CrosshairStartPosition(); }
  // The aim offset on the auto-aim target in world space; zero without a target.
  eng::Vector3 TargetLocalOffset() const;
  // The crosshair's rest point on screen: the rest transform's position, else the screen's centre.
  eng::Vector3 CrosshairStartPosition() const;
  // The camera ray through the crosshair's rest point.
  eng::Ray GetCameraScreenPointToRay() const;

  // The camera shot with the weapon's range, not from a humanoid's hold plane.
  CastResult ShootFromCamera(HitEntity* owner, const eng::Vector3& scatter, Weapons::RangedWeapon* customWeapon,
                             const eng::Transform* vehicle = nullptr);
  // The shot through the crosshair: aims at what the crosshair sees, starts at the muzzle (at hold height in
  // the owner's plane for a humanoid), spreads by the scatter and writes the direction taken. A gun on a
  // vehicle names the vehicle: both casts go through its colliders and its seated driver's.
  CastResult ShootFromCamera(HitEntity* owner, const eng::Vector3& scatter, eng::Vector3& shotDirVector,
                             float maxShotDistance, Weapons::RangedWeapon* customWeapon, bool humanoidShoot,
                             const eng::Transform* vehicle = nullptr);
  // From the owner's position plus the hold offset (a world offset).
  CastResult ShootAt(HitEntity* owner, const eng::Vector3& direction, float maxShootDistance);
  CastResult ShootFromAt(HitEntity* owner, const eng::Vector3& fromPos, const eng::Vector3& direction,
                         float maxShootDistance);
  // The common cast; 0 or less as range: the camera's far clip distance. A hostile vehicle's seated
  // character within a few metres behind the hit becomes the entity hit.
  CastResult CastWithRay(HitEntity* owner, const eng::Ray& ray, float maxDistance,
                         const eng::Transform* vehicle = nullptr);
  // The record of the last cast, overwritten by the next one.
  const CastResult& LastCast() const { return castResult; }

  void LoadAutoAim();
  void SaveAutoAim();
  void ChangeAutoAim();
  // The auto-aim probe: the first thing the ray through the rest point sees, when it is alive.
  void SlowUpdate();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  using Singleton = SceneSingleton<TargetManager, SingletonRegistration::LastWins, SingletonMissing::Null>;
  eng::Camera* ViewCamera() const;
  float FarClip() const;
  // Where the aim ray meets something other than the shooter and its vehicle; its end when nothing.
  eng::Vector3 AimPoint(const eng::Ray& aim, float far, HitEntity* owner, const eng::Transform* vehicle) const;
  // The nearest hit along the ray on anything but the owner's and the vehicle's colliders.
  bool NearestPast(const eng::Ray& ray, float maxDistance, HitEntity* owner, const eng::Transform* vehicle,
                   eng::RaycastHit& out) const;
  static bool Own(const eng::Collider* collider, HitEntity* owner, const eng::Transform* vehicle);
  static constexpr size_t HitsBufferSize = 32;
  mutable std::vector<eng::RaycastHit> hitsBuffer;  // reused: casts allocate nothing once grown
  void UpdateCrosshair();

  CastResult castResult;
  eng::Vector3 crosshairImagePosition;
  eng::Vector3 ropeAimPosition;
  eng::Vector3 autoAimOffset;
  eng::Ref<Player> player;
  bool warnedNoMuzzle = false;
  bool started = false;
};

}  // namespace Game::Character::CharacterController
