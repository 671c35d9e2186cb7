/*
 * Places the player at a named start point, logs what happens to it and offers keys for trying
 * camera modes. Public switches turn the reports on one by one. Awake must run first, as it finds
 * the Player component the rest depends on; Start then adds the damage listener that OnDestroy
 * removes. Rope, roof, stamina and position are polled in FixedUpdate, movement and keys in
 * Update. The polled reports store what they last wrote or saw, so that a lasting state does not
 * fill the log.
 */
#include "Game/Character/Cheats/PlayerDebug.h"

#include <cmath>

#include "Game/Character/CameraManager.h"
#include "Game/Character/CharacterController/AnimationController.h"
#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/Modes/CameraMode.h"
#include "Game/Character/Utils/Math.h"
#include "RopeNamespace/Rope.h"
#include "eng/anim/Animator.h"
#include "eng/core/Fields.h"
#include "eng/core/Layers.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"
#include "eng/input/Input.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Physics.h"
#include "eng/physics/Rigidbody.h"

namespace Game::Character::Cheats {

using CharacterController::AnimationController;
using CharacterController::AnimState;

namespace {
constexpr int kSettleFrames = 3;  // a change is reported once it has held this many frames
// A share of the maximum: with a maximum of 100, stamina is low below 15.
constexpr float kLowStamina = 0.15f;

// Upper bounds are exclusive, so a speed of exactly 2.6 is already "running".
const char* SpeedBand(float v) {
  if (v < 0.3f) return "standing";
  if (v < 2.6f) return "walking";
  if (v < 5.3f) return "running";
  return "sprinting";
}

// The names are looked up by the enum's number, so their order must follow AnimState. A number
// past the end gives "?".
const char* StateName(AnimState s) {
  static constexpr const char* names[] = {"Move", "MoveAim", "Crouch", "Death", "Obstacle",
                                          "Jump", "WallClimb", "GetInOutVehicle", "Fly", "FlyAim"};
  auto i = static_cast<size_t>(s);
  return i < std::size(names) ? names[i] : "?";
}

// As with StateName, the order here must follow DamageType.
const char* DamageName(CharacterController::DamageType t) {
  static constexpr const char* names[] = {"Instant", "MeleeHit", "Bullet", "Explosion", "Water", "Collision", "Energy"};
  auto i = static_cast<size_t>(t);
  return i < std::size(names) ? names[i] : "?";
}

// Rounds to the nearest whole number, halves away from zero: 2.5 gives 3 and -2.5 gives -3.
std::string Whole(float v) { return std::to_string(static_cast<int>(std::lround(v))); }
}  // namespace

void PlayerDebug::Reflect(eng::TypeBuilder<PlayerDebug>& t) {
  t.Field("ModeKeys", &PlayerDebug::ModeKeys)
      .Field("StartAt", &PlayerDebug::StartAt)
      .Field("ReportMoves", &PlayerDebug::ReportMoves)
      .Field("ReportPlaces", &PlayerDebug::ReportPlaces)
      .Field("ReportStamina", &PlayerDebug::ReportStamina)
      .Field("ReportHurt", &PlayerDebug::ReportHurt)
      .Field("ReportRope", &PlayerDebug::ReportRope)
      .Field("ReportPositionEvery", &PlayerDebug::ReportPositionEvery);
}

// On waking, so that the first frame already finds the player there (the whole scene is active by then).
void PlayerDebug::Awake() {
  player = GetComponent<CharacterController::Player>();
  if (StartAt.empty()) return;
  eng::GameObject* at = eng::GameObject::Find(StartAt);
  if (!at) {
    eng::Log::Warning("PlayerDebug: no start point '" + StartAt + "'");
    return;
  }
  // The point marks the ground; this object's origin stands as high above it as it does in the scene.
  eng::Vector3 p = at->transform()->position() + eng::Vector3(0, transform()->position().y, 0);
  eng::Quaternion r = eng::Quaternion::LookRotation(Utils::Math::VectorXZ(at->transform()->forward()));
  transform()->SetPosition(p);
  transform()->SetRotation(r);
  // A body already in the simulation is given the same pose, so that it and the transform agree.
  if (auto* body = GetComponent<eng::Rigidbody>(); body && body->inSimulation()) {
    body->SetPosition(p);
    body->SetRotation(r);
  }
}

void PlayerDebug::Start() {
  CharacterController::Player* p = player.get();
  // ReportHurt is read once here for the listener; switching it on later adds none.
  if (!ReportHurt || !p) return;
  eng::Ref<PlayerDebug> self(this);
  damageToken = p->AddDamageListener([self](float damage, CharacterController::HitEntity*) {
    PlayerDebug* me = self.get();
    CharacterController::Player* hurt = me ? me->player.get() : nullptr;
    // Leaves out hits that would be written as 0, such as 0.4. Written as a negated comparison, it
    // also turns away a damage that is not a number.
    if (!hurt || !(damage >= 0.5f)) return;
    eng::Log::Info(me->gameObject()->name() + " hurt by " + DamageName(hurt->LastDamageType) +
                   ": " + Whole(damage) + ", health " + Whole(hurt->Health.Current));
  });
}

void PlayerDebug::OnDestroy() {
  // A token of 0 stands for no listener, as when ReportHurt was off at the start.
  if (CharacterController::Player* p = player.get(); p && damageToken) p->RemoveDamageListener(damageToken);
  damageToken = 0;
}

// The player's object is put away while it lies as a ragdoll and comes back when it gets up.
void PlayerDebug::OnDisable() {
  CharacterController::Player* p = player.get();
  // Without a ragdoll the object is being put away for some other reason, which is neither logged
  // nor remembered.
  if (!ReportHurt || !p || !p->CurrentRagdoll()) return;
  ragdolled = true;
  // Kept for OnEnable, which chooses between "is back" and "got up" by how the player went down.
  died = p->IsDead();
  eng::Log::Info(gameObject()->name() + (died ? " died" : " knocked down"));
}

void PlayerDebug::OnEnable() {
  // An enable that does not follow a ragdoll stays silent.
  if (!ragdolled) return;
  ragdolled = false;
  eng::Log::Info(gameObject()->name() + (died ? " is back" : " got up"));
}

void PlayerDebug::FixedUpdate() {
  if (ReportPlaces) ReportGround();
  // A period of 0 or less turns this report off. The next one is due a full period after this one
  // was written, so small delays add up.
  if (ReportPositionEvery > 0 && eng::Time::time() >= nextPositionReport) {
    nextPositionReport = eng::Time::time() + ReportPositionEvery;
    eng::Vector3 p = transform()->position();
    // The step is the time in fixed steps: 2 s at 0.02 s a step is step 100.
    eng::Log::Info(gameObject()->name() + " at " + Whole(p.x) + " " + Whole(p.y) + " " + Whole(p.z) + ", facing " +
                   Whole(transform()->eulerAngles().y) + ", step " + Whole(eng::Time::time() / eng::Time::fixedDeltaTime()));
  }
  if (ReportStamina) ReportStaminaLevel();
  if (ReportRope) ReportRopeShot();
}

void PlayerDebug::ReportRopeShot() {
  CharacterController::Player* p = player.get();
  AnimationController* c = p ? p->GetAnimationController() : nullptr;
  if (!c) return;
  // Taking off and landing are reported under the rope switch too, before the rope itself is
  // looked at.
  if (c->IsSuperFlying != superFlying) {
    superFlying = c->IsSuperFlying;
    eng::Log::Info(gameObject()->name() + (superFlying ? " took off" : " stopped flying"));
  }
  RopeNamespace::Rope* line = c->rope.get();
  // The rope may stay in this state over several steps, so its start time serves as the shot's
  // identity and each shot is written once.
  if (!line || line->state != RopeNamespace::Rope::State::increasing || line->startTime == lastRopeShot) return;
  lastRopeShot = line->startTime;
  const eng::Collider* hit = c->target.collider;
  // A failed shot comes first, whatever collider the target still holds; "?" means the shot did
  // not fail but no collider is known.
  std::string what = line->failShoot ? "nothing" : hit ? hit->gameObject()->name() : "?";
  const char* how = c->ropeState == AnimationController::RopeShootState::FlyStarting    ? " flies by rope to "
                    : c->ropeState == AnimationController::RopeShootState::DragStarting ? " drags by rope "
                                                                                        : " roped ";
  eng::Log::Info(gameObject()->name() + how + what);
}

void PlayerDebug::Update() {
  // ReportMove counts its calls as frames, so it belongs here and not in FixedUpdate.
  if (ReportMoves) ReportMove();
  if (ModeKeys) SwitchCameraMode();
}

void PlayerDebug::OnTriggerEnter(eng::Collider* other) {
  if (!ReportPlaces || !other) return;
  eng::Transform* parent = other->transform()->parent();
  // The parent's name tells apart triggers that share a name; a trigger at the root has none.
  eng::Log::Info(gameObject()->name() + " entered " + other->gameObject()->name() +
                 (parent ? " of " + parent->gameObject()->name() : std::string()));
}

// Standing on a building's top: named once per roof, and again after leaving it.
void PlayerDebug::ReportGround() {
  eng::RaycastHit hit;
  static const int buildings = eng::LayerMask::NameToLayer("SimpleStaticObject");
  // Takes this object's own layer out of the mask so that the ray does not stop at the player. On
  // layer 8 that clears the bit 256, and other objects on that layer are passed over too.
  const uint32_t notSelf = eng::Physics::kDefaultMask & ~(1u << gameObject()->layer());
  // A roof is a hit on the building layer within 1.5 m below the origin and higher than 2 in the
  // world, which leaves out low parts near the ground.
  bool onRoof = eng::Physics::Raycast(transform()->position(), eng::Vector3(0, -1, 0), hit, 1.5f, notSelf,
                                      eng::QueryTriggerInteraction::Ignore) &&
                hit.collider && hit.collider->gameObject()->layer() == buildings && hit.point.y > 2;
  std::string roof = onRoof ? hit.collider->gameObject()->name() : std::string();
  // Rising more than 1.5 m above the roof empties the name, so landing from a high jump names the
  // same roof again.
  if (roof == lastRoof_) return;
  lastRoof_ = roof;
  if (!roof.empty()) eng::Log::Info(gameObject()->name() + " on the roof of " + roof);
}

void PlayerDebug::ReportStaminaLevel() {
  CharacterController::Player* p = player.get();
  if (!p) return;
  const auto& stamina = p->stats.stamina;
  bool low = stamina.Current < kLowStamina * stamina.Max;
  // Just the crossing is written. Both directions use the same limit, so stamina hovering around
  // it gives a line at each crossing.
  if (low == staminaLow) return;
  staminaLow = low;
  eng::Log::Info(gameObject()->name() + (low ? ": stamina low, " : ": stamina recovered, ") + Whole(stamina.Current) +
                 " of " + Whole(stamina.Max));
}

void PlayerDebug::SwitchCameraMode() {
  using eng::KeyCode;
  // Works without a camera manager, so it stands before that check.
  if (eng::Input::GetKeyDown(KeyCode::Delete))
    if (CharacterController::Player* p = player.get()) p->Die();
  CameraManager* manager = CameraManager::Instance();
  if (!manager) return;
  struct Key {
    KeyCode key;
    Modes::Type type;
  };
  static constexpr Key keys[] = {{KeyCode::Alpha2, Modes::Type::Fly},    {KeyCode::Alpha3, Modes::Type::ThirdPersonVehicle},
                                 {KeyCode::Alpha4, Modes::Type::Dead},   {KeyCode::Alpha5, Modes::Type::Shop},
                                 {KeyCode::Alpha6, Modes::Type::None}};
  // Key 1 goes back through ResetCameraMode and is therefore not in the table.
  if (eng::Input::GetKeyDown(KeyCode::Alpha1)) {
    manager->ResetCameraMode();
    return;
  }
  for (const Key& k : keys) {
    if (!eng::Input::GetKeyDown(k.key)) continue;
    // An exception from SetMode becomes a warning, so trying a mode that cannot be set does not
    // break off the update.
    try {
      manager->SetMode(k.type, false);
    } catch (const std::exception& e) {
      eng::Log::Warning(e.what());
    }
    // One mode key is handled per frame; with two pressed together, the earlier in the table wins.
    return;
  }
}

void PlayerDebug::ReportMove() {
  CharacterController::Player* p = player.get();
  AnimationController* c = p ? p->GetAnimationController() : nullptr;
  eng::Animator* animator = c ? c->MainAnimator.get() : nullptr;
  auto* body = GetComponent<eng::Rigidbody>();
  if (!animator || !body) return;
  eng::Vector3 v = body->velocity();
  // Falling or jumping must not count as walking speed.
  v.y = 0;
  std::string now = gameObject()->name() + ": " + animator->GetCurrentStateName(AnimationController::BaseLayer) + ", " +
                    SpeedBand(v.magnitude()) + ", " + StateName(c->CurAnimState());
  // A different text starts the count anew. A change first seen in frame 1 is written in frame 3,
  // if it holds that long.
  if (now != pending) {
    pending = now;
    pendingFrames = 0;
  }
  // A flicker that returns to the text already reported writes nothing.
  if (++pendingFrames < kSettleFrames || pending == reported) return;
  reported = pending;
  eng::Log::Info(reported);
}

}  // namespace Game::Character::Cheats
