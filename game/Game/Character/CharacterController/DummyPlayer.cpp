#include "Game/Character/CharacterController/DummyPlayer.h"

#include "Game/Character/CameraManager.h"
#include "Game/Character/Input/InputManager.h"
#include "Game/Character/Modes/CameraMode.h"
#include "Game/Character/Utils/Math.h"
#include "Game/GlobalComponent/PlayerSoundLinks.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"
#include "eng/core/Layers.h"
#include "eng/input/Input.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Physics.h"
#include "eng/physics/Rigidbody.h"

namespace Game::Character::CharacterController {

ENG_REGISTER_TYPE(DummyPlayer);

using Input::InputType;

void DummyPlayer::OnEnable() {
  // Read through a handle: once this hero is gone the zones hear no player rather than a dead object.
  eng::Ref<DummyPlayer> self(this);
  GlobalComponent::PlayerSoundLinks::PlayerTransform = [self]() -> eng::Transform* {
    DummyPlayer* p = self.get();
    return p ? p->transform() : nullptr;
  };
}

// On waking, so that the first frame already finds the hero there (the whole scene is active by then).
void DummyPlayer::Awake() {
  if (StartAt.empty()) return;
  eng::GameObject* at = eng::GameObject::Find(StartAt);
  if (!at) {
    eng::Log::Warning("DummyPlayer: no start point '" + StartAt + "'");
    return;
  }
  // The point marks the ground; this object's origin stands as high above it as it does in the scene.
  eng::Vector3 p = at->transform()->position() + eng::Vector3(0, transform()->position().y, 0);
  eng::Quaternion r = eng::Quaternion::LookRotation(Utils::Math::VectorXZ(at->transform()->forward()));
  transform()->SetPosition(p);
  transform()->SetRotation(r);
  if (auto* body = GetComponent<eng::Rigidbody>(); body && body->inSimulation()) {
    body->SetPosition(p);
    body->SetRotation(r);
  }
}

void DummyPlayer::FixedUpdate() {
  if (ReportPlaces) ReportGround();
  Input::InputManager* hub = Input::InputManager::InstanceOrNull();
  CameraManager* manager = CameraManager::Instance();
  if (!hub || !hub->IsValid || !manager) return;
  eng::Vector2 move = hub->GetInput<eng::Vector2>(InputType::Move, eng::Vector2(0, 0));
  bool sprint = hub->GetInput<bool>(InputType::Sprint, false);
  bool walk = hub->GetInput<bool>(InputType::Walk, false);
  bool aim = hub->GetInput<bool>(InputType::Aim, false);
  bool rise = hub->GetInput<bool>(InputType::Jump, false);

  if (Modes::CameraMode* mode = manager->GetCurrentCameraMode())
    mode->SetCameraConfigMode(sprint ? "Sprint" : aim ? "Aim" : "Default");

  eng::Camera* cam = manager->ViewCamera.get();
  eng::Vector3 dir = eng::Vector3::zero();
  if (cam && move.sqrMagnitude() >= 1e-6f) {
    eng::Vector3 forward = Utils::Math::VectorXZ(cam->transform()->forward());
    eng::Vector3 right = Utils::Math::VectorXZ(cam->transform()->right());
    dir = forward * move.y + right * move.x;
    if (dir.sqrMagnitude() > 1) dir = dir.normalized();
  }
  float speed = walk ? WalkSpeed : sprint ? SprintSpeed : RunSpeed;
  eng::Rigidbody* body = GetComponent<eng::Rigidbody>();
  if (body && !body->isKinematic()) {
    eng::Vector3 v = dir * speed;
    v.y = rise ? RiseSpeed : body->velocity().y;
    body->SetVelocity(v);
    if (dir.sqrMagnitude() > 1e-6f) body->SetRotation(eng::Quaternion::LookRotation(dir));
    return;
  }
  if (dir.sqrMagnitude() < 1e-6f) return;
  transform()->SetPosition(transform()->position() + dir * speed * eng::Time::deltaTime());
  transform()->SetRotation(eng::Quaternion::LookRotation(dir));
}

void DummyPlayer::OnTriggerEnter(eng::Collider* other) {
  if (!ReportPlaces || !other) return;
  eng::Transform* parent = other->transform()->parent();
  eng::Log::Info("DummyPlayer entered " + other->gameObject()->name() +
                 (parent ? " of " + parent->gameObject()->name() : std::string()));
}

// Standing on a building's top: named once per roof, and again after leaving it.
void DummyPlayer::ReportGround() {
  eng::RaycastHit hit;
  static const int buildings = eng::LayerMask::NameToLayer("SimpleStaticObject");
  const uint32_t notSelf = eng::Physics::kDefaultMask & ~(1u << gameObject()->layer());
  bool onRoof = eng::Physics::Raycast(transform()->position(), eng::Vector3(0, -1, 0), hit, 1.5f, notSelf,
                                      eng::QueryTriggerInteraction::Ignore) &&
                hit.collider && hit.collider->gameObject()->layer() == buildings && hit.point.y > 2;
  std::string roof = onRoof ? hit.collider->gameObject()->name() : std::string();
  if (roof == lastRoof_) return;
  lastRoof_ = roof;
  if (!roof.empty()) eng::Log::Info("DummyPlayer on the roof of " + roof);
}

void DummyPlayer::Update() {
  if (!ModeKeys) return;
  CameraManager* manager = CameraManager::Instance();
  if (!manager) return;
  using eng::input::KeyCode;
  struct Key {
    KeyCode key;
    Modes::Type type;
  };
  static constexpr Key keys[] = {{KeyCode::Alpha2, Modes::Type::Fly},    {KeyCode::Alpha3, Modes::Type::ThirdPersonVehicle},
                                 {KeyCode::Alpha4, Modes::Type::Dead},   {KeyCode::Alpha5, Modes::Type::Shop},
                                 {KeyCode::Alpha6, Modes::Type::None}};
  if (eng::input::Input::GetKeyDown(KeyCode::Alpha1)) {
    manager->ResetCameraMode();
    return;
  }
  for (const Key& k : keys) {
    if (!eng::input::Input::GetKeyDown(k.key)) continue;
    try {
      manager->SetMode(k.type, false);
    } catch (const std::exception& e) {
      eng::Log::Warning(e.what());
    }
    return;
  }
}

}  // namespace Game::Character::CharacterController
