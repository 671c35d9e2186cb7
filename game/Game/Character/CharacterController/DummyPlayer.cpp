/*
 * Drives a hero from the input hub. On waking it moves to a named start point, and Start then sets
 * up the controller, weapons and player. Each fixed step turns input and camera direction into one
 * request, which is kept as a member and handed to the animation controller's Move. Update
 * separately serves the optional movement log and the number keys that switch camera modes.
 */
#include "Game/Character/CharacterController/DummyPlayer.h"

#include "Game/Character/CameraManager.h"
#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/Input/InputManager.h"
#include "Game/Character/Modes/CameraMode.h"
#include "Game/Character/Utils/Math.h"
#include "Game/GlobalComponent/PlayerSoundLinks.h"
#include "Game/Weapons/WeaponController.h"
#include "eng/anim/Animator.h"
#include "eng/core/Layers.h"
#include "eng/core/Log.h"
#include "eng/input/Input.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Physics.h"
#include "eng/physics/Rigidbody.h"
#include "eng/render/Camera.h"
#include "eng/core/Fields.h"

namespace Game::Character::CharacterController {

void DummyPlayer::Reflect(eng::TypeBuilder<DummyPlayer>& t) {
  t.Field("ModeKeys", &DummyPlayer::ModeKeys)
      .Field("StartAt", &DummyPlayer::StartAt)
      .Field("ReportMoves", &DummyPlayer::ReportMoves)
      .Field("ReportPlaces", &DummyPlayer::ReportPlaces);
}

using Input::InputType;

namespace {
constexpr float kLookDistance = 100;
constexpr int kSettleFrames = 3;  // a change is reported once it has held this many frames

// Each bound belongs to the faster band: exactly 0.3 is already walking, and 5.3 is sprinting.
const char* SpeedBand(float v) {
  if (v < 0.3f) return "standing";
  if (v < 2.6f) return "walking";
  if (v < 5.3f) return "running";
  return "sprinting";
}

// The value is used as an index, so the table must keep the order of AnimState. A negative value
// becomes a huge size_t and gives "?" like one past the end.
const char* StateName(AnimState s) {
  static constexpr const char* names[] = {"Move", "MoveAim", "Crouch", "Death", "Obstacle",
                                          "Jump", "WallClimb", "GetInOutVehicle", "Fly", "FlyAim"};
  auto i = static_cast<size_t>(s);
  return i < std::size(names) ? names[i] : "?";
}
}  // namespace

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
  // With the point at height 5 and this object placed at height 1 in the scene, the hero's origin
  // ends at 6.
  transform()->SetPosition(p);
  transform()->SetRotation(r);
  // A body already in the simulation is given the same pose, so that it and the transform agree.
  if (auto* body = GetComponent<eng::Rigidbody>(); body && body->inSimulation()) {
    body->SetPosition(p);
    body->SetRotation(r);
  }
}

// The player's set-up order: the controller first, then the weapons, then the player itself.
void DummyPlayer::Start() {
  controller = GetComponent<AnimationController>();
  player = GetComponent<CharacterController::Player>();
  if (AnimationController* c = controller.get()) c->Initialization();
  if (auto* weapons = GetComponent<Weapons::WeaponController>()) weapons->Initialization();
  if (CharacterController::Player* p = player.get()) p->Initialization(true);
}

void DummyPlayer::FixedUpdate() {
  // Comes before the checks below, so roofs are reported even when there is no input or camera to
  // act on.
  if (ReportPlaces) ReportGround();
  AnimationController* c = controller.get();
  Input::InputManager* hub = Input::InputManager::InstanceOrNull();
  CameraManager* manager = CameraManager::Instance();
  if (!c || !hub || !hub->IsValid || !manager) return;
  eng::Vector2 move = hub->GetInput<eng::Vector2>(InputType::Move, eng::Vector2(0, 0));
  const bool walk = hub->GetInput<bool>(InputType::Walk, false);
  request.sprint = hub->GetInput<bool>(InputType::Sprint, false);
  request.jump = hub->GetInput<bool>(InputType::Jump, false);
  request.crouch = hub->GetInput<bool>(InputType::Crouch, false);
  request.reset = hub->GetInput<bool>(InputType::Reset, false);
  // The Delete key works beside the hub's own Die input.
  request.die = hub->GetInput<bool>(InputType::Die, false) || eng::Input::GetKey(eng::KeyCode::Delete);
  const bool aim = hub->GetInput<bool>(InputType::Aim, false);
  const bool fire = hub->GetInput<bool>(InputType::Fire, false);

  // Without a view camera these defaults stand: no world movement, and a look point straight ahead
  // of the hero.
  eng::Vector3 camMove = eng::Vector3::zero();
  eng::Vector3 look = transform()->position() + transform()->forward() * kLookDistance;
  if (eng::Camera* cam = manager->ViewCamera.get()) {
    eng::Transform* view = cam->transform();
    // Each camera axis is flattened and brought back to length 1 before use, so looking up or down
    // does not slow the hero. With the camera facing +X, a stick of (0, 1) gives (1, 0, 0).
    camMove = Utils::Math::VectorXZ(view->forward()).normalized() * move.y + Utils::Math::VectorXZ(view->right()).normalized() * move.x;
    look = view->position() + view->forward() * kLookDistance;
  }
  // A full diagonal (1, 1) has length 1.41 and is cut to 1, while a partial tilt keeps its length.
  // This must precede the halving for walk: halved first, the diagonal would be 0.71, pass this
  // test and walk faster than the 0.5 of a straight push.
  if (camMove.sqrMagnitude() > 1) camMove = camMove.normalized();
  eng::Vector3 stick(move.x, move.y, 0);
  if (walk) {
    camMove = camMove * 0.5f;
    stick = stick * 0.5f;
  }
  request.camMove = camMove;
  request.inputMove = stick;
  request.lookPos = look;
  CharacterController::Player* p = player.get();
  // The request holds the address of the player's record, not a copy, and null when there is no
  // player.
  request.AttackState = p ? &p->UpdateAttackState(fire) : nullptr;

  // Sprint outranks crouch, and crouch outranks aim, when several are held together.
  if (Modes::CameraMode* mode = manager->GetCurrentCameraMode())
    mode->SetCameraConfigMode(request.sprint ? "Sprint" : request.crouch ? "Crouch" : aim ? "Aim" : "Default");
  c->Move(request);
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
  // Clearing the bit of the hero's own layer keeps the downward ray from hitting the hero; on
  // layer 8, for instance, bit 8 is dropped.
  const uint32_t notSelf = eng::Physics::kDefaultMask & ~(1u << gameObject()->layer());
  // A roof needs a solid hit within 1.5 units below the origin, on the building layer and higher
  // than 2 in the world.
  bool onRoof = eng::Physics::Raycast(transform()->position(), eng::Vector3(0, -1, 0), hit, 1.5f, notSelf,
                                      eng::QueryTriggerInteraction::Ignore) &&
                hit.collider && hit.collider->gameObject()->layer() == buildings && hit.point.y > 2;
  std::string roof = onRoof ? hit.collider->gameObject()->name() : std::string();
  if (roof == lastRoof_) return;
  // The empty name is stored too, which is what lets the same roof be named again after leaving
  // it.
  lastRoof_ = roof;
  if (!roof.empty()) eng::Log::Info("DummyPlayer on the roof of " + roof);
}

void DummyPlayer::Update() {
  if (ReportMoves) Report();
  if (ModeKeys) SwitchCameraMode();
}

void DummyPlayer::SwitchCameraMode() {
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
  // Key 1 is tested first and wins over the others; after that the first pressed key in table
  // order decides, so a frame makes at most one switch.
  if (eng::Input::GetKeyDown(KeyCode::Alpha1)) {
    manager->ResetCameraMode();
    return;
  }
  for (const Key& k : keys) {
    if (!eng::Input::GetKeyDown(k.key)) continue;
    // A mode that throws is logged as a warning, and the hero's update goes on.
    try {
      manager->SetMode(k.type, false);
    } catch (const std::exception& e) {
      eng::Log::Warning(e.what());
    }
    return;
  }
}

// Builds a line from the animator state, speed band and controller state, and logs it only once it
// has settled.
void DummyPlayer::Report() {
  AnimationController* c = controller.get();
  eng::Animator* animator = c ? c->MainAnimator.get() : nullptr;
  auto* body = GetComponent<eng::Rigidbody>();
  if (!animator || !body) return;
  eng::Vector3 v = body->velocity();
  // Vertical speed is dropped so that a fall does not read as running.
  v.y = 0;
  std::string now = gameObject()->name() + ": " + animator->GetCurrentStateName(AnimationController::BaseLayer) + ", " +
                    SpeedBand(v.magnitude()) + ", " + StateName(c->CurAnimState());
  if (now != pending) {
    pending = now;
    pendingFrames = 0;
  }
  // A new line counts 1 in the frame it appears and is logged in its third. A flicker that returns
  // to the reported line sooner logs nothing, because pending equals reported again.
  if (++pendingFrames < kSettleFrames || pending == reported) return;
  reported = pending;
  eng::Log::Info(reported);
}

}  // namespace Game::Character::CharacterController
