#include "Game/Character/CharacterController/DummyPlayer.h"

#include "Game/Character/CameraManager.h"
#include "Game/Character/Input/InputManager.h"
#include "Game/Character/Modes/CameraMode.h"
#include "Game/Character/Utils/Math.h"
#include "Game/GlobalComponent/PlayerSoundLinks.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"
#include "eng/input/Input.h"
#include "eng/core/Fields.h"

namespace Game::Character::CharacterController {

using Input::InputType;

void DummyPlayer::OnEnable() {
  // Read through a handle: once this hero is gone the zones hear no player rather than a dead object.
  eng::Ref<DummyPlayer> self(this);
  GlobalComponent::PlayerSoundLinks::PlayerTransform = [self]() -> eng::Transform* {
    DummyPlayer* p = self.get();
    return p ? p->transform() : nullptr;
  };
}

void DummyPlayer::FixedUpdate() {
  Input::InputManager* hub = Input::InputManager::InstanceOrNull();
  CameraManager* manager = CameraManager::Instance();
  if (!hub || !hub->IsValid || !manager) return;
  eng::Vector2 move = hub->GetInput<eng::Vector2>(InputType::Move, eng::Vector2(0, 0));
  bool sprint = hub->GetInput<bool>(InputType::Sprint, false);
  bool walk = hub->GetInput<bool>(InputType::Walk, false);
  bool aim = hub->GetInput<bool>(InputType::Aim, false);

  if (Modes::CameraMode* mode = manager->GetCurrentCameraMode())
    mode->SetCameraConfigMode(sprint ? "Sprint" : aim ? "Aim" : "Default");

  eng::Camera* cam = manager->ViewCamera.get();
  if (!cam || move.sqrMagnitude() < 1e-6f) return;
  eng::Vector3 forward = Utils::Math::VectorXZ(cam->transform()->forward());
  eng::Vector3 right = Utils::Math::VectorXZ(cam->transform()->right());
  eng::Vector3 dir = forward * move.y + right * move.x;
  if (dir.sqrMagnitude() > 1) dir = dir.normalized();
  float speed = walk ? WalkSpeed : sprint ? SprintSpeed : RunSpeed;
  transform()->SetPosition(transform()->position() + dir * speed * eng::Time::deltaTime());
  if (dir.sqrMagnitude() > 1e-6f) transform()->SetRotation(eng::Quaternion::LookRotation(dir));
}

void DummyPlayer::Update() {
  if (!ModeKeys) return;
  CameraManager* manager = CameraManager::Instance();
  if (!manager) return;
  using eng::KeyCode;
  struct Key {
    KeyCode key;
    Modes::Type type;
  };
  static constexpr Key keys[] = {{KeyCode::Alpha2, Modes::Type::Fly},    {KeyCode::Alpha3, Modes::Type::ThirdPersonVehicle},
                                 {KeyCode::Alpha4, Modes::Type::Dead},   {KeyCode::Alpha5, Modes::Type::Shop},
                                 {KeyCode::Alpha6, Modes::Type::None}};
  if (eng::Input::GetKeyDown(KeyCode::Alpha1)) {
    manager->ResetCameraMode();
    return;
  }
  for (const Key& k : keys) {
    if (!eng::Input::GetKeyDown(k.key)) continue;
    try {
      manager->SetMode(k.type, false);
    } catch (const std::exception& e) {
      eng::Log::Warning(e.what());
    }
    return;
  }
}

void DummyPlayer::Reflect(eng::TypeBuilder<DummyPlayer>& t) {
  t.Field("WalkSpeed", &DummyPlayer::WalkSpeed)
      .Field("RunSpeed", &DummyPlayer::RunSpeed)
      .Field("SprintSpeed", &DummyPlayer::SprintSpeed)
      .Field("ModeKeys", &DummyPlayer::ModeKeys);
}

}  // namespace Game::Character::CharacterController
