/*
 * Registers the camera modes found beside the manager, runs the current one and smooths the cut
 * between two of them. SetMode saves the pose on screen before the new mode takes the camera.
 * LateUpdate then lets the mode finish its frame, pulls the saved pose toward the camera's, writes
 * the result back and runs the camera effects. Without a current mode the frame methods do
 * nothing.
 */
#include "Game/Character/CameraManager.h"

#include <cmath>
#include <stdexcept>

#include "Game/Character/CameraEffects/EffectManager.h"
#include "Game/Character/Input/InputManager.h"
#include "Game/Character/Modes/CameraMode.h"
#include "Game/Character/Utils/Math.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"
#include "eng/math/Mathf.h"
#include "eng/core/Fields.h"

namespace Game::Character {

void CameraManager::Reflect(eng::TypeBuilder<CameraManager>& t) {
  t.Field("ViewCamera", &CameraManager::ViewCamera)
      .Field("NormalTransitionSpeed", &CameraManager::NormalTransitionSpeed)
      .Field("NormalTransitionTimeMax", &CameraManager::NormalTransitionTimeMax)
      .Field("FastTransitionSpeed", &CameraManager::FastTransitionSpeed)
      .Field("FastTransitionTimeMax", &CameraManager::FastTransitionTimeMax)
      .Field("ActivateModeOnStart", &CameraManager::ActivateModeOnStart)
      .Field("CameraTarget", &CameraManager::CameraTarget);
}

// ---- the blended pose ----

namespace {
// Degrees of a rotation, exact also for the tiny angles the landing test compares.
float AngleOf(const eng::Quaternion& q) {
  // The absolute w makes q and -q give the same angle. An arccosine of w would not do: at 0.001
  // degrees w differs from 1 by only about 4e-11, which a float rounds away.
  float v = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
  return 2.0f * std::atan2(v, std::fabs(q.w)) * eng::Mathf::Rad2Deg;
}
}  // namespace

CameraManager::CameraTransform::CameraTransform(const eng::Camera& camera)
    : pos(camera.transform()->position()), rot(camera.transform()->rotation()), fov(camera.fieldOfView) {}

bool CameraManager::CameraTransform::Interpolate(eng::Camera& camera, float speed, float timeMax) {
  float dt = eng::Time::deltaTime();
  eng::Transform* t = camera.transform();
  // The smoothing time shrinks as the blend ages: with speed 0.5 and timeMax 1, after 0.25 seconds
  // speedRatio is 0.75 and T is 0.375. A timeMax of 0 or less drops it to 0 after the first frame.
  float T = speedRatio * speed;
  pos = eng::Vector3::SmoothDamp(pos, t->position(), posVel, T, dt);

  eng::Vector3 from = rot.eulerAngles(), to = t->eulerAngles();
  eng::Vector3 e(eng::Mathf::SmoothDampAngle(from.x, to.x, rotVel.x, T, dt),
                 eng::Mathf::SmoothDampAngle(from.y, to.y, rotVel.y, T, dt),
                 eng::Mathf::SmoothDampAngle(from.z, to.z, rotVel.z, T, dt));
  if (!std::isnan(e.x) && !std::isnan(e.y) && !std::isnan(e.z)) rot = eng::Quaternion::Euler(e);
  Utils::Math::CorrectRotationUp(rot);

  fov = eng::Mathf::SmoothDamp(fov, camera.fieldOfView, fovVel, 0.05f, dt);

  // Has to be worked out before the write below, which replaces the target pose in the same
  // transform. The position limit is a squared one, so it allows about 0.03 units.
  bool done = (t->position() - pos).sqrMagnitude() < 0.001f && AngleOf(eng::Quaternion::Inverse(t->rotation()) * rot) < 0.001f &&
              eng::Mathf::Abs(camera.fieldOfView - fov) < 0.001f;

  timeout += dt;
  speedRatio = 1.0f - (timeMax > 0 ? eng::Mathf::Clamp01(timeout / timeMax) : 1.0f);

  t->SetPositionAndRotation(pos, rot);
  camera.fieldOfView = fov;
  return !done;
}

// ---- manager ----

CameraManager* CameraManager::Instance() {
  return Singleton::Get();
}

void CameraManager::Awake() {
  if (!CameraTarget) {
    eng::Log::Warning("Empty CameraTarget! Creating dummy one...");
    CameraTarget = eng::GameObject::Create("DummyTarget")->transform();
  }
  Singleton::Register(this);
  cameraModes.clear();
  currMode = nullptr;
  if (!ViewCamera) {
    ViewCamera = GetComponent<eng::Camera>();
    if (!ViewCamera) ViewCamera = eng::Camera::main();
  }
  if (eng::Transform* parent = transform()->parent()) {
    std::vector<eng::Transform*> siblings = parent->children();
    for (eng::Transform* child : siblings)
      if (auto* mode = child->gameObject()->GetComponent<Modes::CameraMode>()) RegisterMode(mode);
  } else {
    eng::Log::Error("CameraManager: the manager's object needs a parent holding the camera modes; no mode registered");
  }
  SetMode(ActivateModeOnStart.get(), false);
}

void CameraManager::RegisterMode(Modes::CameraMode* mode) {
  Modes::Type type = mode->Type();
  // The manager's own object can be among the searched children and must stay on. A duplicate mode
  // is switched off as well, because this comes before the type check.
  if (mode->gameObject() != gameObject()) mode->gameObject()->SetActive(false);
  if (cameraModes.count(type)) {
    // Kept out rather than stopping the wake: the first mode of a type stays the registered one.
    eng::Log::Error("CameraManager: a second camera mode of type '" + Modes::TypeName(type) + "' on \"" +
                    mode->gameObject()->name() + "\" is not registered");
    return;
  }
  cameraModes[type] = mode;
}

void CameraManager::OnDestroy() {
  Singleton::Unregister(this);
}

Modes::CameraMode* CameraManager::SetMode(Modes::CameraMode* cameraMode, bool fastTranslation) {
  // A repeated request changes nothing, not even the speed of a running blend.
  if (cameraMode == currMode.get()) return currMode.get();
  FastTranslation = fastTranslation;
  if (Modes::CameraMode* old = currMode.get()) {
    old->OnDeactivate();
    old->gameObject()->SetActive(false);
    if (eng::Camera* cam = ViewCamera.get()) {
      // Taken before the new mode is set up. During a running blend this is the blended pose, and
      // the fresh record starts with zero velocities and timeout, so the picture continues from
      // where it is. The first mode has no predecessor and appears without a blend.
      oldModeTransform = CameraTransform(*cam);
      transition = true;
    }
  }
  currMode = cameraMode;
  if (!cameraMode) return nullptr;
  // The target is set before Init, and the object is active before OnActivate and Reset run.
  cameraMode->SetCameraTarget(CameraTarget.get());
  cameraMode->Init();
  cameraMode->gameObject()->SetActive(true);
  cameraMode->OnActivate();
  cameraMode->Reset();
  return cameraMode;
}

Modes::CameraMode* CameraManager::SetMode(Modes::Type modeType, bool fastTranslation) {
  return SetMode(GetCameraModeByType(modeType), fastTranslation);
}

Modes::CameraMode* CameraManager::GetCameraModeByType(Modes::Type modeType) const {
  auto it = cameraModes.find(modeType);
  Modes::CameraMode* mode = it == cameraModes.end() ? nullptr : it->second.get();
  // An entry whose reference has gone empty counts as missing too.
  if (!mode)
    throw std::out_of_range("Camera Manager not contains moode for '" + Modes::TypeName(modeType) + "' mode type.");
  return mode;
}

void CameraManager::ResetCameraMode() { SetMode(ActivateModeOnStart.get(), false); }

void CameraManager::SetCameraTarget(eng::Transform* target) {
  CameraTarget = target;
  if (Modes::CameraMode* mode = currMode.get()) mode->SetCameraTarget(target);
}

void CameraManager::SetCameraStatus(bool status) {
  if (eng::Camera* cam = ViewCamera.get()) cam->gameObject()->SetActive(status);
}

void CameraManager::SetDefaultConfiguration(Modes::Type cameraMode, const std::string& configuration) {
  GetCameraModeByType(cameraMode)->DefaultConfiguration = configuration;
}

bool CameraManager::IsInCameraFrustrum(const eng::Vector3& point) const {
  eng::Camera* cam = ViewCamera.get();
  if (!cam) return false;
  auto planes = eng::GeometryUtility::CalculateFrustumPlanes(*cam);
  return eng::GeometryUtility::TestPlanesAABB(planes, eng::Bounds(point, PointBounds));
}

void CameraManager::Update() {
  Modes::CameraMode* mode = currMode.get();
  if (!mode) return;
  // With the optimization on, the fixed step runs here once per frame and FixedUpdate skips it, so
  // it is never run from both.
  if (fixedUpdateOptimization) mode->FixedStepUpdate();
  if (Input::InputManager* hub = Input::InputManager::Instance()) hub->GameUpdate();
  mode->GameUpdate();
}

void CameraManager::FixedUpdate() {
  Modes::CameraMode* mode = currMode.get();
  if (mode && !fixedUpdateOptimization) mode->FixedStepUpdate();
}

void CameraManager::LateUpdate() {
  Modes::CameraMode* mode = currMode.get();
  if (!mode) return;
  bool running = eng::Time::deltaTime() > 0;
  if (running) mode->PostUpdate();
  // Paused, the camera already shows the blended pose, which would pass the landing test and end the
  // blend with a jump once the game resumes: the blend waits instead.
  if (transition && running) {
    eng::Camera* cam = ViewCamera.get();
    if (!cam || !oldModeTransform.Interpolate(*cam, TransitionSpeed(), TransitionTimeMax())) {
      // Cleared before the callbacks, so one that calls SetMode can start a new blend without
      // having it cancelled here. A missing camera also ends the blend and reports it finished.
      transition = false;
      finishedCallbak();
    }
  }
  // Comes last so the effects follow the blend; it runs while paused as well.
  if (CameraEffects::EffectManager* effects = CameraEffects::EffectManager::Instance()) effects->PostUpdate();
}

}  // namespace Game::Character
