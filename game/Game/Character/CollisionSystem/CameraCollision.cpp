/*
 * Turns a wanted camera distance into the one the surroundings allow. ProcessCollision first finds
 * how far from the head toward the look-at point the view may start, then runs the configured
 * check backward from there, and last fits the near clip plane to the resulting distance. All the
 * checks share one config component, and the settings are read from it at each use, except the
 * standard near clip, which Start reads once.
 */
#include "Game/Character/CollisionSystem/CameraCollision.h"

#include "eng/core/Log.h"
#include "eng/physics/Collider.h"
#include "eng/render/Camera.h"
#include "Game/Character/CameraManager.h"
#include "Game/Character/Config/CollisionConfig.h"

namespace Game::Character::CollisionSystem {

CameraCollision* CameraCollision::Instance() { return Singleton::Get(); }

void CameraCollision::Awake() {
  Singleton::Register(this);
  Enabled = true;
  // A camera set beforehand is kept; otherwise the manager's comes first and the main camera is
  // the last resort.
  if (!viewCamera) {
    if (CameraManager* manager = CameraManager::Instance()) viewCamera = manager->ViewCamera;
  }
  if (!viewCamera) viewCamera = eng::Camera::main();
  config = GetComponent<Config::CollisionConfig>();
  if (!config) eng::Log::Error("CameraCollision: no CollisionConfig on " + gameObject()->name() + "; collision stays off");
  // Built even when the config is null; ProcessCollision does not reach them in that case.
  targetCollision = std::make_unique<TargetCollision>(config.get());
  simpleCollision = std::make_unique<SimpleCollision>(config.get());
  volumetricCollision = std::make_unique<VolumetricCollision>(config.get());
  sphericalCollision = std::make_unique<SphericalCollision>(config.get());
}

void CameraCollision::Start() {
  standartNeapClipPlane = WorkingFloat("NearClipPlane", 0.01f);
  // Second try, for a camera manager that had no camera to give during Awake.
  if (!viewCamera) {
    if (CameraManager* manager = CameraManager::Instance()) viewCamera = manager->ViewCamera;
  }
  if (eng::Camera* cam = viewCamera.get()) {
    cam->nearClipPlane = standartNeapClipPlane;
    cameraNearClipPlanes = standartNeapClipPlane;
  }
}

void CameraCollision::OnDestroy() {
  Singleton::Unregister(this);
}

Config::CollisionConfig* CameraCollision::GetConfig() const { return config.get(); }

float CameraCollision::WorkingFloat(std::string_view key, float fallback) const {
  auto* c = config.get();
  // A missing config, or a key that holds no float, gives the caller's fallback instead of an
  // error.
  return c && c->IsFloat(key) ? c->GetFloat(key) : fallback;
}

void CameraCollision::ProcessCollision(const eng::Vector3& cameraTarget, const eng::Vector3& targetHead,
                                       const eng::Vector3& dir, float distance, float& collisionTarget,
                                       float& collisionDistance) {
  Config::CollisionConfig* c = config.get();
  if (!Enabled || !c) {
    // 1 means the view starts at the look-at point itself, with the wanted distance unchanged.
    collisionTarget = 1.0f;
    collisionDistance = distance;
  } else {
    collisionTarget = targetCollision->CalculateTarget(targetHead, cameraTarget);
    // Looked up on every call, so a config mode set through SetCollisionConfig can change the
    // algorithm from the next call on.
    ViewCollision* check = GetCollisionAlgorithm(c->GetSelection("CollisionAlgorithm").value_or(std::string_view{}));
    // Weighted between the two points: 1 gives the look-at point, 0 the head, and 0.25 a point a
    // quarter of the way from the head.
    eng::Vector3 origin = cameraTarget * collisionTarget + targetHead * (1.0f - collisionTarget);
    // An algorithm name that matches no check leaves the view as wanted.
    collisionDistance = check ? check->Process(origin, dir, distance) : distance;
  }
  ControllCameraNearClipPlanes(collisionDistance);
}

// The returned check stays owned by this component, so callers must not delete it or keep it past
// the component's life.
ViewCollision* CameraCollision::GetCollisionAlgorithm(std::string_view algorithm) {
  if (algorithm == "Simple") return simpleCollision.get();
  if (algorithm == "Spherical") return sphericalCollision.get();
  if (algorithm == "Volumetric") return volumetricCollision.get();
  return nullptr;
}

void CameraCollision::SetCollisionConfig(const std::string& modeName) {
  if (auto* c = config.get()) c->SetCameraMode(modeName);
}

float CameraCollision::GetRaycastTolerance() const { return WorkingFloat("RaycastTolerance", 0.5f); }
float CameraCollision::GetClipSpeed() const { return WorkingFloat("ClipSpeed", 0.05f); }
float CameraCollision::GetTargetClipSpeed() const { return WorkingFloat("TargetClipSpeed", 0.1f); }
float CameraCollision::GetReturnSpeed() const { return WorkingFloat("ReturnSpeed", 0.4f); }
float CameraCollision::GetReturnTargetSpeed() const { return WorkingFloat("ReturnTargetSpeed", 0.1f); }
float CameraCollision::GetHeadOffset() const { return WorkingFloat("HeadOffset", 1.6f); }

ViewCollision::CollisionClass CameraCollision::GetCollisionClass(const eng::Collider* coll) const {
  // Both tags stay empty when there is no config or it lacks the key.
  std::string_view ignoreTag, transparentTag;
  if (auto* c = config.get()) {
    ignoreTag = c->GetString(TargetCollision::Ignorecollisiontag).value_or(std::string_view{});
    transparentTag = c->GetString(TargetCollision::Transparentcollisiontag).value_or(std::string_view{});
  }
  return ViewCollision::GetCollisionClass(coll, ignoreTag, transparentTag);
}

void CameraCollision::ControllCameraNearClipPlanes(float collisionDistance) {
  // Exactly 2 counts as far: 2.0 gives the standard plane, 1.5 gives 0.07.
  float wanted = collisionDistance >= DistanceToSwitchNearClipPlanes ? standartNeapClipPlane : LowDistanceNearClipPlanes;
  if (wanted == cameraNearClipPlanes) return;
  eng::Camera* cam = viewCamera.get();
  // Leaves the remembered value alone, so the change is tried again on the next call once a camera
  // exists.
  if (!cam) return;
  cam->nearClipPlane = wanted;
  cameraNearClipPlanes = wanted;
}

}  // namespace Game::Character::CollisionSystem
