// The death, shop and empty camera modes.
#include "Game/Character/CollisionSystem/CameraCollision.h"
#include "Game/Character/Config/DeadConfig.h"
#include "Game/Character/Config/EmptyConfig.h"
#include "Game/Character/Modes/DeadCameraMode.h"
#include "Game/Character/Modes/EmptyCameraMode.h"
#include "Game/Character/Modes/OrbitSteps.h"
#include "Game/Character/Modes/ShopCameraMode.h"
#include "Game/Character/Utils/Math.h"
#include "eng/core/Time.h"
#include "eng/math/Mathf.h"
#include "eng/core/Fields.h"

namespace Game::Character::Modes {

using eng::Mathf;
using Utils::Math;

// ---- death ----

void DeadCameraMode::Init() {
  // The base initialisation comes first, since the camera and cameraTarget are read straight after
  // it.
  CameraMode::Init();
  if (eng::Transform* cam = CameraTransform()) cam->LookAt(cameraTarget);
  config = GetComponent<Config::DeadConfig>();
}

void DeadCameraMode::OnActivate() {
  // Starts from the distance at which the camera already stands, so the collision easing continues
  // from there instead of jumping.
  if (eng::Transform* cam = CameraTransform()) targetDistance = eng::Vector3::Distance(cam->position(), cameraTarget);
}

// The order matters: RotateCamera works out new angles, the collision step still uses the old view
// direction and aim point, and UpdateDir then applies angles and distance together.
void DeadCameraMode::PostUpdate() {
  if (!config || !CameraTransform()) return;
  UpdateFOV();
  RotateCamera();
  if (Bool("Collision")) UpdateCollision();
  UpdateDir();
}

void DeadCameraMode::UpdateFOV() { ViewCamera->fieldOfView = Float("FOV"); }

void DeadCameraMode::RotateCamera() {
  // The heading is read back from the camera each frame, so the turn builds up in the transform
  // itself. RotationSpeed gets no degree conversion, unlike Angle below.
  Math::ToSpherical(CameraTransform()->forward(), rotX, rotY);
  angle = Float("RotationSpeed") * eng::Time::deltaTime();
  rotX += angle;
  // Angle is a downward tilt in degrees and rotY is positive upwards, hence the sign: 30 gives
  // about -0.52.
  rotY = -Float("Angle") * Mathf::Deg2Rad;
}

void DeadCameraMode::UpdateCollision() {
  if (!collision) collision = CollisionSystem::CameraCollision::Instance();
  CollisionSystem::CameraCollision* c = collision.get();
  if (!c) return;
  float aimFactor = 1, free = 0;
  c->ProcessCollision(cameraTarget, GetTargetHeadPos(), CameraTransform()->forward(), Float("Distance"), aimFactor, free);
  // Moving out to a larger free distance uses the return speed, pulling in uses the clip speed.
  // The factor applies per call without frame time: at 0.5, a distance of 5 with 3 free becomes 4.
  float a = targetDistance <= free ? c->GetReturnSpeed() : c->GetClipSpeed();
  targetDistance = Mathf::LerpUnclamped(targetDistance, free, a);
}

eng::Vector3 DeadCameraMode::GetOffsetPos() const {
  return Orbit::OffsetPos(*CameraTransform(), Vector3Or("TargetOffset", eng::Vector3::zero()));
}

void DeadCameraMode::UpdateDir() {
  eng::Vector3 dir;
  Math::ToCartesian(rotX, rotY, dir);
  eng::Transform* cam = CameraTransform();
  // The direction is set before GetOffsetPos runs, because the offset is laid out in the camera's
  // own horizontal frame.
  cam->SetForward(dir);
  cameraTarget = (Target ? Target->position() : cameraTarget) + GetOffsetPos();
  cam->SetPosition(cameraTarget - cam->forward() * targetDistance);
}

// ---- shop ----

void ShopCameraMode::Init() {
  CameraMode::Init();
  PositionFinderInit();
}

void ShopCameraMode::SetCameraTarget(eng::Transform* target) {
  CameraMode::SetCameraTarget(target);
  PositionFinderInit();
}

// Runs from Init and again for each new target. The same finder object is reused and only moved
// under the new target's parent.
void ShopCameraMode::PositionFinderInit() {
  eng::Transform* target = Target.get();
  // Without a target there is nothing to stand beside; the point waits for the next target.
  if (!target) return;
  if (!positionFinder) positionFinder = eng::GameObject::Create("Position Finder");
  eng::Transform* finder = positionFinder->transform();
  finder->SetParent(target->parent(), false);
  finder->SetLocalRotation(target->localRotation());
  // The finder is a sibling of the target, so these are coordinates in the parent's space: a
  // target at (1, 0, 4) puts it at (-2, 0, 4).
  finder->SetLocalPosition(eng::Vector3(-2.0f, target->localPosition().y, target->localPosition().z));
  finder->LookAt(*target);
}

void ShopCameraMode::GameUpdate() {
  eng::GameObject* finder = positionFinder.get();
  eng::Transform* cam = CameraTransform();
  if (!finder || !cam) return;
  eng::Transform* f = finder->transform();
  // Each frame covers a share of what is left, so the approach slows down: at 0.01 and 100 units
  // away, the first step is 1 and the second 0.99.
  cam->SetPosition(eng::Vector3::Lerp(cam->position(), f->position(), CameraSpeed));
  cam->SetRotation(eng::Quaternion::Slerp(cam->rotation(), f->rotation(), CameraSpeed));
}

// ---- empty ----

void EmptyCameraMode::Init() {
  CameraMode::Init();
  if (eng::Transform* cam = CameraTransform()) cam->LookAt(cameraTarget);
  config = GetComponent<Config::EmptyConfig>();
}

void ShopCameraMode::Reflect(eng::TypeBuilder<ShopCameraMode>& t) {
  t.Field("Indent", &ShopCameraMode::Indent).Field("CameraSpeed", &ShopCameraMode::CameraSpeed);
}

}  // namespace Game::Character::Modes
