/*
 * Keeps the crosshair and the auto-aim target current and turns shots into cast results.
 * SlowUpdate looks for a target at intervals, UpdateCrosshair turns that target into a screen
 * point, and Update glides the drawn image towards the point while auto-aim is on. A camera shot
 * takes the world point under the drawn image and then casts from the gun towards it. That cast,
 * like ShootAt and ShootFromAt, ends in CastWithRay, which fills one shared record and returns a
 * copy. Start sets the aim points and starts the probe, so it has to run before the smoothed
 * values mean anything.
 */
#include "Game/Character/CharacterController/TargetManager.h"

#include "Core/BaseProfile.h"
#include "Game/Character/CameraManager.h"
#include "Game/Character/CharacterController/FactionsManager.h"
#include "Game/Character/CharacterController/HitEntity.h"
#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/PlayerInteractionsManager.h"
#include "Game/Vehicle/VehicleStatus.h"
#include "Game/Weapons/RangedWeapon.h"
#include "Game/Weapons/WeaponController.h"
#include "eng/core/Fields.h"
#include "eng/core/Log.h"
#include "eng/core/Screen.h"
#include "eng/core/Time.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Physics.h"
#include "eng/render/Camera.h"
#include "eng/ui/Graphics.h"
#include "eng/ui/Widgets.h"

namespace Game::Character::CharacterController {

void TargetManager::Reflect(eng::TypeBuilder<TargetManager>& t) {
  t.Field("AimingLayerMask", &TargetManager::AimingLayerMask)
      .Field("ShootingLayerMask", &TargetManager::ShootingLayerMask)
      .Field("CrosshairImage", &TargetManager::CrosshairImage)
      .Field("CrosshairColor", &TargetManager::CrosshairColor)
      .Field("CrosshairStart", &TargetManager::CrosshairStart)
      .Field("autoAimPositioningSpeed", &TargetManager::autoAimPositioningSpeed)
      .Field("aimingUpdateRate", &TargetManager::aimingUpdateRate)
      .Field("AutoAimToggle", &TargetManager::AutoAimToggle)
      .Field("MoveCrosshair", &TargetManager::MoveCrosshair)
      .Field("ColorCrosshair", &TargetManager::ColorCrosshair)
      .Field("Camera", &TargetManager::Camera)
      .Field("HumanoidWeaponHoldPosition", &TargetManager::HumanoidWeaponHoldPosition);
  // Start schedules SlowUpdate by this name, so the two strings must stay the same.
  t.Method("SlowUpdate", &TargetManager::SlowUpdate).Method("ChangeAutoAim", &TargetManager::ChangeAutoAim);
}

TargetManager* TargetManager::Instance() { return Singleton::Get(); }

void TargetManager::Awake() {
  Singleton::Register(this);
  // Static, so it is shared by all managers. CastWithRay checks that it is not negative before
  // using it as a shift count.
  chatacterLayerNumber = eng::LayerMask::NameToLayer("Character");
}

void TargetManager::OnDestroy() { Singleton::Unregister(this); }

void TargetManager::Start() {
  if (auto* interactions = Character::PlayerInteractionsManager::Instance()) player = interactions->Player();
  castResult = CastResult{};
  if (!Camera)
    if (CameraManager* cameras = CameraManager::Instance()) Camera = cameras->ViewCamera;
  if (!CrosshairImage) eng::Log::Warning("Crosshair Image is not set!");
  // The aim point starts at rest rather than gliding in from the screen's corner.
  crosshairImagePosition = CrosshairStartPosition();
  ropeAimPosition = crosshairImagePosition;
  // Set only after both aim points are valid, because RopeAimPosition switches to the smoothed
  // point on this flag.
  started = true;
  // Without both the image and its rest transform no probe runs, and the stored switch is not
  // read: auto-aim is simply off.
  if (CrosshairImage && CrosshairStart) {
    InvokeRepeating("SlowUpdate", 0, aimingUpdateRate);
    LoadAutoAim();
  } else {
    UseAutoAim = false;
  }
}

// The result can still be null when there is no main camera, so callers test it.
eng::Camera* TargetManager::ViewCamera() const {
  if (eng::Camera* c = Camera.get()) return c;
  return eng::Camera::main();
}

float TargetManager::FarClip() const {
  eng::Camera* camera = ViewCamera();
  return camera ? camera->farClipPlane : 1000.0f;
}

eng::Vector3 TargetManager::CrosshairStartPosition() const {
  if (eng::Transform* t = CrosshairStart.get()) return t->position();
  // On a 1920 by 1080 screen this gives (960, 540, 0).
  return {static_cast<float>(eng::Screen::width()) * 0.5f, static_cast<float>(eng::Screen::height()) * 0.5f, 0};
}

eng::Vector3 TargetManager::CurrCrosshairPosition() const {
  if (eng::Image* image = CrosshairImage.get()) return image->transform()->position();
  return CrosshairStartPosition();
}

eng::Vector3 TargetManager::TargetLocalOffset() const {
  eng::Transform* t = AutoAimTarget.get();
  if (!t) return eng::Vector3::zero();
  // The offset is measured along the target's own axes, so it turns with the target: (0, 1.5, 0)
  // is 1.5 up on a standing target and sideways on one lying on its side.
  return t->right() * autoAimOffset.x + t->up() * autoAimOffset.y + t->forward() * autoAimOffset.z;
}

eng::Ray TargetManager::GetCameraScreenPointToRay() const {
  eng::Camera* camera = ViewCamera();
  if (!camera) return eng::Ray(transform()->position(), transform()->forward());
  // Uses the rest point and not the drawn crosshair, so a crosshair that has moved onto a target
  // does not steer the next probe.
  return camera->ScreenPointToRay(CrosshairStartPosition());
}

// ---- the stored switch ----

void TargetManager::LoadAutoAim() {
  UseAutoAim = BaseProfile::ResolveValue<bool>(AutoAimKey, true);
  // Set without notification, so that updating the toggle does not fire its change event and flip
  // the switch again.
  if (eng::Toggle* toggle = AutoAimToggle.get()) toggle->SetIsOnWithoutNotify(UseAutoAim);
}

void TargetManager::SaveAutoAim() { BaseProfile::StoreValue(UseAutoAim, AutoAimKey); }

void TargetManager::ChangeAutoAim() {
  UseAutoAim = !UseAutoAim;
  if (eng::Toggle* toggle = AutoAimToggle.get()) toggle->SetIsOnWithoutNotify(UseAutoAim);
  // Update stops moving the image once auto-aim is off, so without this it would stay wherever it
  // had last glided.
  if (eng::Image* image = CrosshairImage.get(); image && CrosshairStart)
    image->transform()->SetPosition(CrosshairStart->position());
  SaveAutoAim();
}

// ---- the probe and the crosshair ----

void TargetManager::SlowUpdate() {
  // Cleared first, so each early return below leaves no target: component inactive, nothing hit,
  // no entity, or a dead one.
  AutoAimTarget = nullptr;
  if (!isActiveAndEnabled()) return;
  eng::RaycastHit hit;
  if (!eng::Physics::Raycast(GetCameraScreenPointToRay(), hit, FarClip(), AimingLayerMask.value,
                             eng::QueryTriggerInteraction::Ignore))
    return;
  // A collider on a child object leads to the entity on its rigidbody's object. Without a
  // rigidbody only the collider's own object is searched.
  eng::Transform* body = hit.rigidbody ? hit.rigidbody->transform() : hit.collider->transform();
  HitEntity* entity = body->GetComponent<HitEntity>();
  if (!entity || entity->IsDead()) return;
  AutoAimTarget = entity->transform();
  autoAimOffset = entity->NPCShootVectorOffset();
}

void TargetManager::Update() {
  // Moves a share of the remaining way: a speed of 5 and a frame of 0.02 s cover a tenth of it.
  // The clamp stops a long frame from overshooting. The goal is the one UpdateCrosshair left in
  // the previous frame, and the point glides even with auto-aim off.
  ropeAimPosition = eng::Vector3::Lerp(ropeAimPosition, crosshairImagePosition,
                                       eng::Mathf::Clamp01(autoAimPositioningSpeed * eng::Time::deltaTime()));
  eng::Image* image = CrosshairImage.get();
  if (UseAutoAim && image) image->transform()->SetPosition(ropeAimPosition);
  UpdateCrosshair();
}

void TargetManager::UpdateCrosshair() {
  eng::Image* image = CrosshairImage.get();
  // While hidden, the aim point is not recomputed, so the smoothed point keeps gliding to the last
  // one.
  if (HideCrosshair) {
    if (image && image->enabled()) image->SetEnabled(false);
    return;
  }
  if (image && !image->enabled()) image->SetEnabled(true);
  eng::Transform* target = AutoAimTarget.get();
  eng::Camera* camera = ViewCamera();
  if (target && camera) {
    crosshairImagePosition = MoveCrosshair ? camera->WorldToScreenPoint(target->position() + TargetLocalOffset())
                                           : CrosshairStartPosition();
    if (image) image->color = ColorCrosshair && UseAutoAim ? eng::Color::red() : CrosshairColor;
  } else {
    crosshairImagePosition = CrosshairStartPosition();
    if (image) image->color = CrosshairColor;
  }
  // WorldToScreenPoint returns the depth in z, which must not reach the position of a screen
  // image.
  crosshairImagePosition.z = 0;
}

// ---- the casts ----

CastResult TargetManager::ShootFromCamera(HitEntity* owner, const eng::Vector3& scatter,
                                          Weapons::RangedWeapon* customWeapon, const eng::Transform* vehicle) {
  eng::Vector3 unused;
  // Without a weapon the range is 0, which the full version takes as the far clip distance.
  return ShootFromCamera(owner, scatter, unused, customWeapon ? customWeapon->AttackDistance : 0, customWeapon, false,
                         vehicle);
}

// Aims in two steps because the camera and the gun stand in different places: the first ray finds
// the point under the crosshair, and the shot then runs from the gun to that point.
CastResult TargetManager::ShootFromCamera(HitEntity* owner, const eng::Vector3& scatter, eng::Vector3& shotDirVector,
                                          float maxShotDistance, Weapons::RangedWeapon* customWeapon,
                                          bool humanoidShoot, const eng::Transform* vehicle) {
  const float far = FarClip();
  if (maxShotDistance <= 0) maxShotDistance = far;
  // With no weapon named, the player's current one is used if it is a ranged weapon. Otherwise the
  // pointer stays null and the shot starts at the hold point.
  if (!customWeapon)
    if (Player* p = player.get())
      if (Weapons::WeaponController* weapons = p->WeaponController())
        customWeapon = dynamic_cast<Weapons::RangedWeapon*>(weapons->CurrentWeapon());
  eng::Camera* camera = ViewCamera();
  const eng::Ray aim = camera ? camera->ScreenPointToRay(CurrCrosshairPosition()) : GetCameraScreenPointToRay();
  const eng::Vector3 aimPoint = AimPoint(aim, far, owner, vehicle);
  eng::Transform* muzzle = customWeapon ? customWeapon->Muzzle.get() : nullptr;
  eng::Transform* body = owner ? owner->transform() : nullptr;
  eng::Vector3 origin;
  if (muzzle) {
    origin = muzzle->position();
  } else {
    // A gun without a muzzle shoots from the owner's hold point.
    if (!warnedNoMuzzle) eng::Log::Warning("Camera shot with a weapon lacking a muzzle: it starts at the hold point");
    warnedNoMuzzle = true;
    origin = body ? body->TransformPoint(HumanoidWeaponHoldPosition) : aim.origin;
  }
  if (muzzle && humanoidShoot && body) {
    // Only the sideways part of the muzzle position survives: with a hold height of 1, a local
    // muzzle at (0.3, 1.4, 0.8) becomes (0.3, 1, 0). The start then lies in the owner's own plane,
    // which is why CastWithRay has to get past the owner's body.
    const eng::Vector3 local = body->InverseTransformPoint(origin);
    origin = body->TransformPoint({local.x, HumanoidWeaponHoldPosition.y, 0});
  }
  eng::Vector3 direction = (aimPoint - origin).normalized();
  // A negative dot product means the aim point lies more than 90 degrees off the barrel, as with
  // something between camera and gun. The shot then follows the camera's view instead of flying
  // backwards.
  if (muzzle && !customWeapon->IgnoreMuzzleDirection && eng::Vector3::Dot(direction, muzzle->forward()) < 0)
    direction = camera ? camera->transform()->forward() : aim.direction;
  // Scatter is added to a unit vector, so a sideways 0.1 turns the shot by about 5.7 degrees.
  // Normalizing again keeps the direction at length 1.
  direction = (direction + scatter).normalized();
  shotDirVector = direction;
  return CastWithRay(owner, eng::Ray(origin, direction), maxShotDistance, vehicle);
}

bool TargetManager::Own(const eng::Collider* collider, HitEntity* owner, const eng::Transform* vehicle) {
  // Compares the nearest entity up the hierarchy, so a separate entity attached below the owner
  // does not count as the owner.
  if (owner && collider->GetComponentInParent<HitEntity>() == owner) return true;
  return vehicle && collider->transform()->IsChildOf(vehicle);
}

bool TargetManager::NearestPast(const eng::Ray& ray, float maxDistance, HitEntity* owner,
                                const eng::Transform* vehicle, eng::RaycastHit& out) const {
  hitsBuffer.resize(HitsBufferSize);
  const int n = eng::Physics::RaycastNonAlloc(ray, hitsBuffer, maxDistance, ShootingLayerMask.value,
                                              eng::QueryTriggerInteraction::Ignore);
  bool found = false;
  for (int i = 0; i < n; ++i) {
    const eng::RaycastHit& h = hitsBuffer[static_cast<size_t>(i)];
    if (!h.collider || Own(h.collider, owner, vehicle)) continue;
    // The hits come in no particular order, so the nearest is picked by distance. At most
    // HitsBufferSize hits are looked at, and `out` is written only when one qualifies.
    if (!found || h.distance < out.distance) out = h;
    found = true;
  }
  return found;
}

eng::Vector3 TargetManager::AimPoint(const eng::Ray& aim, float far, HitEntity* owner,
                                     const eng::Transform* vehicle) const {
  eng::RaycastHit hit;
  // One plain ray settles the case where the shooter is not in the way; the search over many hits
  // runs only when it is. A miss yields the far end of the ray, so the shot still has a direction.
  if (!eng::Physics::Raycast(aim, hit, far, ShootingLayerMask.value, eng::QueryTriggerInteraction::Ignore))
    return aim.GetPoint(far);
  // The camera behind a shooter can look through the shooter's own body (or its vehicle): what the
  // crosshair shows lies beyond it.
  if (Own(hit.collider, owner, vehicle) && !NearestPast(aim, far, owner, vehicle, hit))
    return aim.GetPoint(far);
  return hit.point;
}

CastResult TargetManager::ShootAt(HitEntity* owner, const eng::Vector3& direction, float maxShootDistance) {
  const eng::Vector3 from =
      (owner ? owner->transform()->position() : transform()->position()) + HumanoidWeaponHoldPosition;
  return CastWithRay(owner, eng::Ray(from, direction), maxShootDistance);
}

CastResult TargetManager::ShootFromAt(HitEntity* owner, const eng::Vector3& fromPos, const eng::Vector3& direction,
                                      float maxShootDistance) {
  return CastWithRay(owner, eng::Ray(fromPos, direction), maxShootDistance);
}

CastResult TargetManager::CastWithRay(HitEntity* owner, const eng::Ray& ray, float maxDistance,
                                      const eng::Transform* vehicle) {
  if (maxDistance <= 0) maxDistance = FarClip();
  CastResult& r = castResult;
  // Filled in as a complete miss first, so the early returns can hand it back as it is: with a
  // range of 50, HitPosition lies 50 along the ray.
  r.TargetObject = nullptr;
  r.HitEntity = nullptr;
  r.TargetType_ = TargetType::None;
  r.HitVector = ray.direction;
  r.RayLength = maxDistance;
  r.HitPosition = ray.GetPoint(maxDistance);
  eng::RaycastHit hit;
  if (!eng::Physics::Raycast(ray, hit, maxDistance, ShootingLayerMask.value, eng::QueryTriggerInteraction::Ignore))
    return r;
  // A humanoid's shot starts on its hold plane, inside its own body: the cast goes on past that body. A
  // vehicle's gun sits on the vehicle: its shot goes through the vehicle and its driver anywhere.
  const bool startInside = owner && hit.distance <= StartInsideDistance &&
                           hit.collider->GetComponentInParent<HitEntity>() == owner;
  // When nothing lies beyond the shooter or its vehicle, the record stays a miss.
  if ((startInside || (vehicle && Own(hit.collider, owner, vehicle))) &&
      !NearestPast(ray, maxDistance, owner, vehicle, hit))
    return r;
  eng::GameObject* target = hit.collider->gameObject();
  r.TargetObject = target;
  r.TargetType_ = TargetType::Default;
  r.HitPosition = hit.point;
  r.RayLength = hit.distance;
  HitEntity* entity = target->GetComponent<HitEntity>();
  // Scenery, and the owner when the ray was not carried past it, stay Default with no HitEntity.
  if (!entity || entity == owner) return r;
  // Recorded before the tests below, so a dead or friendly entity is still reported, but as
  // Default. Without an owner or a factions manager a living entity counts as Enemy.
  r.HitEntity = entity;
  if (entity->IsDead()) return r;
  auto* factions = FactionsManager::InstanceOrNull();
  if (owner && factions && factions->GetRelations(owner->Faction_, entity->Faction_) == Relations::Friendly) return r;
  r.TargetType_ = TargetType::Enemy;
  // A second, short ray goes on from the point of impact and sees only the character layer; layer
  // 8, for example, gives the mask 256.
  if (dynamic_cast<Vehicle::VehicleStatus*>(entity) && chatacterLayerNumber >= 0) {
    eng::RaycastHit inside;
    if (eng::Physics::Raycast(eng::Ray(hit.point, ray.direction), inside, VehiclePierceRange,
                              1u << chatacterLayerNumber, eng::QueryTriggerInteraction::Ignore))
      if (HitEntity* seated = inside.collider->gameObject()->GetComponent<HitEntity>()) {
        // Only the position and the entity move to the seated character: TargetObject and
        // RayLength still describe the hit on the vehicle.
        r.HitPosition = inside.point;
        r.HitEntity = seated;
      }
  }
  return r;
}

}  // namespace Game::Character::CharacterController
