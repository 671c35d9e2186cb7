/*
 * Gives the camera modes their common ground: the view camera, input hub and collision object,
 * typed reads of the parameter set, and the switch between perspective and orthographic view. Init
 * gathers the references, and the frame update then handles the view switch, the target dummy and
 * the parameter set. cameraTarget is the shared point: the orthographic switch measures from it
 * and the dummy is moved onto it.
 */
#include "Game/Character/Modes/CameraMode.h"

#include "Game/Character/CameraManager.h"
#include "Game/Character/CollisionSystem/CameraCollision.h"
#include "Game/Character/Config/Config.h"
#include "Game/Character/Input/InputManager.h"
#include "Game/Character/Utils/Profiler.h"
#include "eng/core/Screen.h"
#include "eng/ui/GUI.h"
#include "eng/input/Input.h"
#include "eng/math/Mathf.h"
#include "eng/render/Material.h"
#include "eng/render/Mesh.h"
#include "eng/render/Renderers.h"
#include "eng/core/Fields.h"

namespace Game::Character::Modes {

std::string TypeName(Type type) {
  switch (type) {
    case Type::ThirdPerson: return "ThirdPerson";
    case Type::ThirdPersonVehicle: return "ThirdPersonVehicle";
    case Type::RTS: return "RTS";
    case Type::RPG: return "RPG";
    case Type::LookAt: return "LookAt";
    case Type::Orbit: return "Orbit";
    case Type::Dead: return "Dead";
    case Type::FPS: return "FPS";
    case Type::Debug: return "Debug";
    case Type::None: return "None";
    case Type::Shop: return "Shop";
    case Type::Fly: return "Fly";
    case Type::ThirdPersonBig: return "ThirdPersonBig";
  }
  // Reached only by a number outside the enum, which is returned as its digits.
  return std::to_string(static_cast<int>(type));
}

void CameraMode::Init() {
  CameraManager* manager = CameraManager::Instance();
  ViewCamera = manager ? manager->ViewCamera.get() : nullptr;
  InputManager = Input::InputManager::Instance();
  // A target assigned beforehand wins; the manager's target only fills an empty one.
  if (!Target && manager) Target = manager->CameraTarget.get();
  if (eng::Transform* t = Target.get()) {
    cameraTarget = t->position();
    // Starts the orbit distance from where the camera already stands. Without a target or camera
    // the old distance is kept.
    if (eng::Transform* cam = CameraTransform()) targetDistance = eng::Vector3::Distance(cam->position(), t->position());
  }
  collision = CollisionSystem::CameraCollision::Instance();
}

void CameraMode::SetCameraTarget(eng::Transform* target) { Target = target; }

bool CameraMode::SetCameraConfigMode(const std::string& modeName) {
  Config::Config* set = config.get();
  return set && set->SetCameraMode(modeName);
}

void CameraMode::GameUpdate() {
  if (eng::Input::GetKeyDown(eng::KeyCode::O)) EnableOrthoCamera(!IsOrthoCamera());
  UpdateTargetDummy();
  if (Config::Config* set = config.get()) {
    set->EnableLiveGUI(EnableLiveGUI);
    set->Update();
    // Runs after the key check, so a set that holds this bool overrides the O key within the same
    // frame.
    if (set->IsBool("Orthographic")) EnableOrthoCamera(set->GetBool("Orthographic"));
  }
}

void CameraMode::OnGUI() {
  if (Utils::Profiler::timeSegments.empty()) return;
  std::vector<std::string> lines = Utils::Profiler::GetResults();
  float left = static_cast<float>(eng::Screen::width()) - 300.0f;
  for (size_t i = 0; i < lines.size(); ++i)
    eng::GUI::Label(eng::Rect(left, 10.0f + 20.0f * static_cast<float>(i), 500, 30), lines[i]);
}

void CameraMode::EnableCollision(bool status) {
  if (CollisionSystem::CameraCollision* c = collision.get()) c->Enable(status);
}

bool CameraMode::IsOrthoCamera() const {
  eng::Camera* cam = ViewCamera.get();
  return cam && cam->orthographic;
}

void CameraMode::EnableOrthoCamera(bool status) {
  eng::Camera* cam = ViewCamera.get();
  // Leaving early when nothing changes matters: a repeated call would otherwise recompute the size
  // or move the camera.
  if (!cam || cam->orthographic == status) return;
  eng::Transform* t = cam->transform();
  if (status) {
    cam->orthographic = true;
    // Half the distance is stored as the size so that the way back can restore it: a camera 10
    // from the target gets size 5, and leaving orthographic view puts it 5 * 2 = 10 behind the
    // target along its forward axis.
    cam->orthographicSize = 0.5f * eng::Vector3::Distance(t->position(), cameraTarget);
  } else {
    cam->orthographic = false;
    t->SetPosition(cameraTarget - t->forward() * cam->orthographicSize * 2.0f);
  }
}

// Height comes from the collision object, or is 0 without one; a held crouch replaces it with 1.2.
// With no Target the last cameraTarget serves as the base.
eng::Vector3 CameraMode::GetTargetHeadPos() const {
  float h = 0;
  if (CollisionSystem::CameraCollision* c = collision.get()) h = c->GetHeadOffset();
  if (Input::InputManager* hub = InputManager.get()) {
    Input::Input& crouch = hub->GetInput(Input::InputType::Crouch);
    // The type check comes before std::get, which throws when the slot holds another kind of
    // value.
    if (crouch.Valid && std::holds_alternative<bool>(crouch.Value) && std::get<bool>(crouch.Value)) h = 1.2f;
  }
  eng::Vector3 base = Target ? Target->position() : cameraTarget;
  return base + eng::Vector3::up() * h;
}

void CameraMode::CreateTargetDummy() {
  // A second call keeps the existing dummy, so one mode never owns two.
  if (targetDummy) return;
  eng::GameObject* dummy = eng::GameObject::Create("TargetDummy");
  dummy->transform()->SetParent(transform(), false);
  auto* filter = dummy->AddComponent<eng::MeshFilter>();
  filter->sharedMesh = eng::Mesh::Primitive(eng::PrimitiveType::Sphere);
  auto* renderer = dummy->AddComponent<eng::MeshRenderer>();
  auto material = std::make_shared<eng::Material>("Standard");
  material->SetColor(eng::Color(1, 0, 1, 1));
  renderer->SetSharedMaterial(material);
  dummy->transform()->SetPosition(cameraTarget);
  dummy->SetActive(ShowTargetDummy);
  targetDummy = dummy;
}

void CameraMode::UpdateTargetDummy() {
  eng::GameObject* dummy = targetDummy.get();
  if (!dummy) return;
  dummy->SetActive(ShowTargetDummy);
  if (eng::Transform* cam = CameraTransform()) {
    // Scale grows with camera distance so the sphere keeps about the same size on screen: 35 away
    // gives 0.5, and from 70 on it stays at 1. The distance is taken from the dummy's previous
    // position, since it is moved below.
    float s = eng::Mathf::Min(eng::Vector3::Distance(cam->position(), dummy->transform()->position()), 70.0f) / 70.0f;
    dummy->transform()->SetLocalScale(eng::Vector3(s, s, s));
  }
  dummy->transform()->SetPosition(cameraTarget);
}

eng::Transform* CameraMode::CameraTransform() const {
  eng::Camera* cam = ViewCamera.get();
  return cam ? cam->transform() : nullptr;
}

// The typed reads use config without a null check, so callers make sure a set is present first, as
// FlyCameraMode does by returning early.
float CameraMode::Float(const char* key) const { return config->GetFloat(key); }

eng::Vector3 CameraMode::Vector3Or(const char* key, const eng::Vector3& fallback) const {
  // The fallback covers a key that the current config mode does not hold as a 3D vector.
  return config->IsVector3(key) ? config->GetVector3(key) : fallback;
}

eng::Vector2 CameraMode::Vector2(const char* key) const { return config->GetVector2(key); }

bool CameraMode::Bool(const char* key) const { return config->GetBool(key); }

// Lets callers skip work on a frame with no elapsed time, such as a paused one.
bool CameraMode::Ticking(float dt) { return dt > eng::Mathf::Epsilon; }

void CameraMode::Reflect(eng::TypeBuilder<CameraMode>& t) {
  t.Field("Target", &CameraMode::Target)
      .Field("ShowTargetDummy", &CameraMode::ShowTargetDummy)
      .Field("EnableLiveGUI", &CameraMode::EnableLiveGUI)
      .Field("DefaultConfiguration", &CameraMode::DefaultConfiguration);
}

}  // namespace Game::Character::Modes
