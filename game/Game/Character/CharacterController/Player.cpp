/*
 * Runs the player on top of the humanoid layer. Each fixed step of a local player reads the input
 * hub, turns the stick into a camera-relative move, picks a move state and hands one request to
 * the animation controller. A change of move state also switches the camera config, the control
 * panel and the sprint shake. Initialization must come first, because it fetches the components,
 * the camera and the stat values the step works with. Death sets Dead and then takes either the
 * vehicle or the ragdoll path, and Resurrect brings body, health, camera and controller back.
 */
#include "Game/Character/CharacterController/Player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "Game/Character/CameraEffects/EffectManager.h"
#include "Game/Character/CameraEffects/SprintShake.h"
#include "Game/Character/CameraManager.h"
#include "Game/Character/CharacterController/AnimationController.h"
#include "Game/Character/CharacterSensor.h"
#include "Game/Character/DontGoThroughThings.h"
#include "Game/Character/CharacterController/PlayerDieManager.h"
#include "Game/Character/CharacterController/PlayerManager.h"
#include "Game/Character/Extras/EntityManager.h"
#include "Game/Character/Input/InputManager.h"
#include "Game/Character/Modes/CameraMode.h"
#include "Game/Character/PlayerInteractionsManager.h"
#include "Game/Character/SurfaceSensor.h"
#include "Game/Character/Transformer.h"
#include "Game/Enemy/RagdollStatus.h"
#include "Game/Enemy/RagdollWakeUper.h"
#include "Game/Managers/SoundManager.h"
#include "Game/UI/Controls.h"
#include "Game/Traffic/TrafficManager.h"
#include "Game/UI/DangerIndicator.h"
#include "Game/UI/MiniMap.h"
#include "Game/Weapons/AmmoManager.h"
#include "Game/Character/CharacterController/TargetManager.h"
#include "Game/Weapons/WeaponController.h"
#include "eng/anim/Animator.h"
#include "eng/core/Layers.h"
#include "eng/core/Log.h"
#include "RopeNamespace/Rope.h"
#include "eng/core/Random.h"
#include "eng/core/Time.h"
#include "eng/audio/AudioFields.h"
#include "eng/core/Fields.h"
#include "eng/nav/NavMeshAgent.h"
#include "eng/physics/Collider.h"
#include "eng/render/Camera.h"

namespace Game::Character::CharacterController {

using Input::InputType;
using Stats::StatsList;

namespace {
// The second sentence starts with a Cyrillic capital Es (U+0421), as the players have always seen it.
constexpr const char* kTooHigh = "You are too hight. \u0421ome down!";
}  // namespace

// The quoted names, odd spellings included, are the keys members are reflected under, so
// correcting one breaks whatever still uses the old spelling.
void Player::Reflect(eng::TypeBuilder<Player>& t) {
  t.Field("stats", &Player::stats)
      .Field("StaminaAduioSource", &Player::StaminaAduioSource)
      .Field("WalkByDefault", &Player::WalkByDefault)
      .Field("MoveToCar", &Player::MoveToCar)
      .Field("CarToMove", &Player::CarToMove)
      .Field("agent", &Player::agent)
      .Field("collider", &Player::collider)
      .Field("rigidbody", &Player::rigidbody)
      .Field("BlockedLayerMask", &Player::BlockedLayerMask)
      .Field("StaminaPerSprint", &Player::StaminaPerSprint)
      .Field("StaminaPerFlySprint", &Player::StaminaPerFlySprint)
      .Field("StaminaPerSwim", &Player::StaminaPerSwim)
      .Field("StaminaPerJump", &Player::StaminaPerJump)
      .Field("StaminaRefillDelay", &Player::StaminaRefillDelay)
      .Field("UseSuperLandingExplosion", &Player::UseSuperLandingExplosion)
      .Field("LandingExplosionPrefab", &Player::LandingExplosionPrefab)
      .Field("LandingExplosionOffset", &Player::LandingExplosionOffset)
      .Field("TriggerSpeed", &Player::TriggerSpeed)
      .Field("TriggerSpeedMults", &Player::TriggerSpeedMults)
      .Field("DriverStatusPrefab", &Player::DriverStatusPrefab)
      .Field("CharacterSensor", &Player::CharacterSensor)
      .Field("dontGoThroughThings", &Player::dontGoThroughThings)
      .Field("FlySounds", &Player::FlySounds)
      .Field("defMoveState", &Player::defMoveState)
      .Field("DebugLog", &Player::DebugLog)
      .Method("ResetMoveState", &Player::ResetMoveState)
      .Method("ResetRagdoll", &Player::ResetRagdoll)
      .Method("LostCurrentWeapon", &Player::LostCurrentWeapon)
      .Method("DelayedDriverStatusActivator", &Player::DelayedDriverStatusActivator);
}

// ---- set-up ----

void Player::Start() {
  // -1 stands for a layer that has not been looked up yet.
  if (smallDynamicLayerNumber == -1) smallDynamicLayerNumber = eng::LayerMask::NameToLayer("SmallDynamic");
  playerInteractionsManager = PlayerInteractionsManager::Instance();
}

// Can run again on the same player: components already set are kept, while the camera, the jump
// subscription and the move state are set up anew.
void Player::Initialization(bool setUpHealth) {
  Human::Initialization(setUpHealth);
  stats.Init();
  UpdateStats();
  Extras::EntityManager::Instance().RegisterPlayer(this);
  velocityFilter = Input::InputFilter(10, 1);
  if (!rigidbody) rigidbody = GetComponent<eng::Rigidbody>();
  if (!collider) collider = GetComponent<eng::Collider>();
  if (!agent) agent = GetComponent<eng::NavMeshAgent>();
  // The agent stays off while the stick steers; ComputeMove also turns it off whenever no walk to
  // a vehicle is under way.
  if (eng::NavMeshAgent* a = agent.get()) a->SetEnabled(false);
  else eng::Log::Error("Can't find agent");
  if (!CharacterSensor) CharacterSensor = GetComponentInChildren<Character::CharacterSensor>(true);
  if (!dontGoThroughThings) dontGoThroughThings = GetComponent<Character::DontGoThroughThings>();
  // Cleared first so that a repeated call doesn't keep an old view. The camera manager's view
  // wins, and the main camera is only the fallback.
  cam = nullptr;
  if (CameraManager* cameras = CameraManager::Instance())
    if (eng::Camera* c = cameras->ViewCamera.get()) cam = c->transform();
  if (!cam)
    if (eng::Camera* c = eng::Camera::main()) cam = c->transform();
  inputManager = Input::InputManager::InstanceOrNull();
  if (AnimationController* controller = animController.get()) {
    // Heights are divided by MaxHigh: a broken value must not reach the flight sound.
    if (!(controller->MaxHigh > 0)) {
      char value[32];
      std::snprintf(value, sizeof value, "%g", static_cast<double>(controller->MaxHigh));
      eng::Log::Error(gameObject()->name() + ": MaxHigh " + value + " is not above 0; 100 is used");
      controller->MaxHigh = 100;
    }
    UpdateOnFallImpact();
    // The former subscription goes first, even if it was on another controller; otherwise one jump
    // would cost stamina twice after a second Initialization.
    if (AnimationController* old = jumpSource.get(); old && jumpToken) old->JumpEvent.Remove(jumpToken);
    eng::Ref<Player> self(this);
    jumpToken = controller->JumpEvent.Add([self] {
      if (Player* p = self.get()) p->ChangeStaminaForJump();
    });
    jumpSource = controller;
  }
  state = MoveState::Default;
  if (eng::ParticleSystem* effect = WaterEffect.get()) effect->Stop();
}

// On a missing row, value is left untouched and false is returned, so callers preset it with what
// should remain.
bool Player::StatOrKeep(StatsList stat, float& value) {
  if (!stats.HasStat(stat)) return false;
  value = stats.GetPlayerStat(stat);
  return true;
}

void Player::UpdateStats() {
  // A table without a row would give 0 (no health at all): the scene's value stays, and the gap is logged.
  std::string missing;
  // Gathers the names of the missing rows, separated by commas, so that one message can cover them
  // all.
  auto read = [&](StatsList stat, float& value) {
    if (!StatOrKeep(stat, value)) missing += (missing.empty() ? "" : ", ") + Stats::StatsManager::StatName(stat);
  };
  // Starts from the current maximum, so a missing health row passes the old value on to Setup
  // instead of 0.
  float max = Health.Max;
  read(StatsList::Health, max);
  Health.Setup(max, max);
  read(StatsList::HealthRegeneration, Health.RegenPerSecond);
  read(StatsList::SuperFlySprintStaminaCost, StaminaPerFlySprint);
  if (Defence_) {
    struct Row {
      StatsList stat;
      DamageType type;
    };
    for (Row r : {Row{StatsList::BulletsDefence, DamageType::Bullet}, Row{StatsList::EnergyDefence, DamageType::Energy},
                  Row{StatsList::ExplosionsDefence, DamageType::Explosion}}) {
      // Read back before the table is asked, so a defence without a row is written again
      // unchanged.
      float value = Defence_->GetValue(r.type);
      read(r.stat, value);
      Defence_->SetValue(r.type, value);
    }
  }
  // UpdateStats can run many times; the same list of gaps is logged once, and a different list is
  // logged again.
  if (!missing.empty() && missing != missingStatsLogged) {
    missingStatsLogged = missing;
    eng::Log::Error(gameObject()->name() + ": the stat table has no row for " + missing + "; the values stay as they are");
  }
  stats.UpdateStats(true);
  if (AnimationController* controller = animController.get()) controller->UpdatePlayerStats();
  if (Weapons::WeaponController* weapons = weaponController.get()) weapons->UpdatePlayerStats();
}

// ---- the step ----

void Player::FixedUpdate() {
  // The base step, altitude limit, swimming, drowning and water effect run for remote players too.
  // Everything after the Remote test depends on local input.
  Human::FixedUpdate();
  AltitudeLimit();
  Swim();
  CheckDrowning();
  UpdateWaterEffect();
  if (Remote) return;
  AnimationController* controller = animController.get();
  if (!inputManager) inputManager = Input::InputManager::InstanceOrNull();
  Input::InputManager* hub = inputManager.get();
  // Without a hub nobody steers the player (test scenes drive the controller themselves).
  if (!controller || !hub) return;
  CameraManager* cameras = CameraManager::Instance();
  // Fetched anew each step because SetConfigMode writes to whichever camera mode is current.
  mode = cameras ? cameras->GetCurrentCameraMode() : nullptr;
  ReadInputs(*hub);
  ProceedStamina();
  Health.DoFixedUpdate();
  ComputeMove();
  // The walk ended in the seat: the vehicle is driven from now on.
  if (!enabled()) return;
  Footsteps();
  // Only shortens: a diagonal of (1, 1) has length 1.41 and is cut to 1, while a half-pushed stick
  // keeps its smaller value.
  if (move.sqrMagnitude() > 1) move = move.normalized();
  const bool walk = hub->GetInput<bool>(InputType::Walk, false);
  // The Walk input inverts the default. With WalkByDefault false, holding it halves the move; with
  // WalkByDefault true, holding it gives full speed.
  move = move * (walk != WalkByDefault ? 0.5f : 1.0f);

  if (Dead && cameras) {
    try {
      cameras->SetMode(Modes::Type::Dead, false);
    } catch (const std::out_of_range&) {
      // A scene without a death camera keeps its current one.
    }
  }
  // Resurrect clears Dead here in mid-step, so the fire and aim tests below and request.die
  // already treat the player as alive.
  if (inputs.reset) {
    if (cameras) cameras->ResetCameraMode();
    Resurrect();
  }

  const bool fire = hub->GetInput<bool>(InputType::Fire, false);
  const bool attackWish = fire && !Dead && controller->CanShootInCurrentState();
  // Aiming a gun needs a ranged weapon in hand and either ground contact or flight, so a plain
  // jump or fall doesn't allow it. The rope input also blocks it.
  const bool gunAim = hub->GetInput<bool>(InputType::Aim, false) && !Dead && !inputs.shootRope &&
                      (controller->AnimOnGround || IsFlying()) && GetWeaponType() == Weapons::WeaponArchetype::Ranged;
  if (TargetManager* aiming = TargetManager::Instance(); aiming && aiming->UseAutoAim) {
    // The crosshair follows the auto-aim target only between attacks; an attack wish stops it for
    // that step.
    bool follow = !attackWish && aiming->AutoAimTarget;
    aiming->MoveCrosshair = follow;
    aiming->ColorCrosshair = follow;
  }
  // Kept as a reference: the writes to attack below change the state that UpdateAttackState
  // returned, and the animation controller gets that same object through the request.
  AttackState& attack = UpdateAttackState(attackWish);
  if (attack.CanAttack)
    if (Weapons::WeaponController* weapons = weaponController.get()) weapons->Attack();

  ChooseMoveState(gunAim, attack);
  // Must come after ChooseMoveState, which reads the earlier Aim value. From here on Aim agrees
  // with the chosen state, so a sprint, for example, turns aiming off.
  attack.Aim = state == MoveState::Aim || state == MoveState::FlyAim;
  Aim(attack.Aim);
  lookPos = transform()->position() + LookVector() * LookDistance;

  PlayerInteractionsManager* interactions = playerInteractionsManager.get();
  // Walking to a vehicle, sitting in one and swimming show no attack poses, so the attack state is
  // blanked before the request carries it to the controller.
  if (MoveToCar || (interactions && interactions->inVehicle) || IsSwiming) {
    attack.MeleeAttackState_ = MeleeAttackState::None;
    attack.RangedAttackState_ = RangedAttackState::None;
    attack.Aim = false;
    attack.CanAttack = false;
  }

  AnimationController::Input request;
  // camMove is the clamped and scaled direction relative to the camera, while inputMove is the raw
  // stick with neither limit nor walk factor.
  request.camMove = move;
  request.inputMove = eng::Vector3(inputs.moveInput.x, inputs.moveInput.y, 0);
  request.lookPos = lookPos;
  request.crouch = state == MoveState::Crouch;
  request.jump = inputs.jump && !MoveToCar;
  request.die = Dead;
  request.reset = inputs.reset;
  request.sprint = inputs.sprint && !MoveToCar;
  request.shootRope = inputs.shootRope;
  request.fly = IsFlying();
  request.AttackState = &attack;
  controller->Move(request);
}

// Hurts a flyer above the controller's MaxHigh and shows the warning, which is taken down in the
// first step the player is no longer too high.
void Player::AltitudeLimit() {
  UI::DangerIndicator* danger = UI::DangerIndicator::Instance();
  if (!ToHighToFly()) {
    if (danger) danger->Deactivate();
    return;
  }
  AnimationController* controller = animController.get();
  // The controller needs no null test here, since ToHighToFly is true only with one. The damage is
  // scaled by the step time and so acts as a rate per second: 10 with a step of 0.02 takes 0.2.
  OnHit(DamageType::Instant, nullptr, controller->OverHighDamagePerTic * eng::Time::deltaTime(), eng::Vector3::zero(),
        eng::Vector3::zero(), 0);
  if (danger) danger->Activate(kTooHigh);
}

// Shows the effect while the player is in water or flies above it. Play and Stop are called only
// on a change, so a running effect isn't restarted every step.
void Player::UpdateWaterEffect() {
  eng::ParticleSystem* effect = WaterEffect.get();
  if (!effect) return;
  AnimationController* controller = animController.get();
  Character::SurfaceSensor* sensor = controller ? controller->SurfaceSensor.get() : nullptr;
  bool emit = sensor && (IsInWater || (IsFlying() && sensor->CurrSurfaceStatePack().AboveWater));
  if (!emit) {
    if (effect->isEmitting()) effect->Stop();
    return;
  }
  eng::Vector3 p = transform()->position();
  // Follows the player in x and z but sits at the water's height, so a flyer's effect appears on
  // the surface below.
  effect->transform()->SetPosition({p.x, sensor->CurrWaterSurfaceHeight(), p.z});
  if (!effect->isEmitting()) effect->Play();
}

// Takes one snapshot of the inputs per step, so the later stages agree with each other. The
// defaults are neutral: no button pressed and no stick movement.
void Player::ReadInputs(Input::InputManager& hub) {
  inputs.crouch = hub.GetInput<bool>(InputType::Crouch, false);
  inputs.moveInput = hub.GetInput<eng::Vector2>(InputType::Move, eng::Vector2(0, 0));
  inputs.sprint = hub.GetInput<bool>(InputType::Sprint, false);
  inputs.reset = hub.GetInput<bool>(InputType::Reset, false);
  inputs.jump = hub.GetInput<bool>(InputType::Jump, false);
  inputs.shootRope = hub.GetInput<bool>(InputType::ShootRope, false);
  inputs.fly = hub.GetInput<bool>(InputType::Fly, false);
}

void Player::ComputeMove() {
  if (MoveToCar) {
    // The walk to a vehicle's door steers itself, until the stick moves.
    move = eng::Vector3::zero();
    // Gets the raw stick, so that movement can break off the walk, and fills in move. If the walk
    // ends with the component still enabled, the code below steers by the stick in the same step.
    MoveToCarStep(eng::Vector3(inputs.moveInput.x, inputs.moveInput.y, 0), move);
    if (MoveToCar || !enabled()) return;
  }
  eng::Transform* view = cam.get();
  eng::Vector3 forward = view ? view->forward() : transform()->forward();
  eng::Vector3 right = view ? view->right() : transform()->right();
  // On the ground the view's tilt is dropped and the length restored, so looking down doesn't slow
  // the walk. In flight the tilt stays, so pushing forward while looking up climbs.
  if (!IsFlying()) {
    forward.y = 0;
    forward = forward.normalized();
  }
  camForward = forward;
  move = camForward * inputs.moveInput.y + right * inputs.moveInput.x;
  MoveToCarTimer = 0;
  if (eng::NavMeshAgent* a = agent.get(); a && a->enabled()) a->SetEnabled(false);
}

// Picks the state by priority: sprint, aim, crouch, then the base state in defMoveState. While
// needToSwitchDefMoveState is set the first three are barred, so a flight toggle reaches the state
// before anything else can take over.
void Player::ChooseMoveState(bool gunAim, const AttackState& attack) {
  AnimationController* controller = animController.get();
  const MoveState prev = state;
  if (inputs.sprint && !inputs.fly && !needToSwitchDefMoveState) {
    // A sprint in the air without flight gives Default, because Sprint needs ground contact.
    state = IsFlying() ? MoveState::FlySprint : controller->AnimOnGround ? MoveState::Sprint : MoveState::Default;
  } else if ((gunAim || attack.Aim) && !needToSwitchDefMoveState) {
    state = IsFlying() ? MoveState::FlyAim : MoveState::Aim;
  } else if (inputs.crouch && !needToSwitchDefMoveState) {
    state = MoveState::Crouch;
  } else if (!controller->UseSuperFly || !inputs.fly || !controller->CanStartSuperFly()) {
    // Traced from Default: a Fly press sets defMoveState to Fly and leaves state alone; the first
    // step without Fly ends up here and copies Fly into state.
    state = defMoveState;
    // Also reached when flight can no longer start, so the bar on sprint, aim and crouch is lifted
    // even with Fly still held.
    needToSwitchDefMoveState = false;
  } else if (eng::Time::time() - moveStateSwitchTime > FlyToggleTime) {
    // Fly held and flight possible: the base state toggles; the move state follows once Fly is let go.
    if (defMoveState == MoveState::Fly) ResetMoveState();
    else defMoveState = MoveState::Fly;
    needToSwitchDefMoveState = true;
    moveStateSwitchTime = eng::Time::time();
  }
  ApplyMoveStateChange(prev, attack);
}

void Player::ApplyMoveStateChange(MoveState prev, const AttackState& attack) {
  AnimationController* controller = animController.get();
  if (state != prev) {
    if (state == MoveState::Fly) UI::Controls::SetControlsSubPanel(UI::ControlsType::Character, 1);
    else if (state == MoveState::Default) UI::Controls::SetControlsSubPanel(UI::ControlsType::Character, 0);
  }
  // Acts only on entering or leaving the walls, with nearWalls as memory. It stands before the
  // early return because this can happen without a change of state. If the state changes too, the
  // config picked by the switch below comes later and wins.
  if (controller->FlyNearWalls() && !nearWalls) {
    SetConfigMode("SuperFlyNearWalls");
    nearWalls = true;
  } else if (!controller->FlyNearWalls() && nearWalls) {
    SetConfigMode(state == MoveState::FlySprint ? "SuperFlySprint" : "SuperFly");
    nearWalls = false;
  }
  if (state == prev) return;
  switch (state) {
    case MoveState::Default: SetConfigMode("Default"); break;
    case MoveState::Aim:
    // Any ranged attack state selects the gun view; otherwise the melee view is used. This is
    // decided on entering the aim state and not updated while it lasts.
    case MoveState::FlyAim: SetConfigMode(attack.RangedAttackState_ != RangedAttackState::None ? "Aim" : "MeleeAim"); break;
    case MoveState::Crouch: SetConfigMode("Crouch"); break;
    case MoveState::Sprint: SetConfigMode("Sprint"); break;
    case MoveState::Fly: SetConfigMode("SuperFly"); break;
    case MoveState::FlySprint: SetConfigMode("SuperFlySprint"); break;
  }
  // Reached only on a change of state, so a long sprint creates one looping shake and its end
  // stops it.
  if (state == MoveState::Sprint) SprintShake(true);
  if (prev == MoveState::Sprint) SprintShake(false);
}

void Player::SetConfigMode(const char* name) {
  if (Modes::CameraMode* m = mode.get()) m->SetCameraConfigMode(name);
}

void Player::SprintShake(bool play) {
  CameraEffects::EffectManager* effects = CameraEffects::EffectManager::Instance();
  if (!effects) return;
  if (!play) {
    if (auto* shake = effects->GetComponent<CameraEffects::SprintShake>()) shake->Stop();
    return;
  }
  auto* shake = effects->Create<CameraEffects::SprintShake>();
  shake->Loop = true;
  shake->Play();
}

// ---- queries ----

bool Player::ToHighToFly() const {
  // Height counts only in flight: a player who stands or falls above MaxHigh is not too high.
  AnimationController* controller = animController.get();
  return IsFlying() && controller && transform()->position().y > controller->MaxHigh;
}

// Gives a look direction that never points behind the body. A camera facing backwards is mirrored
// across the plane at right angles to the body's forward.
eng::Vector3 Player::LookVector() const {
  eng::Vector3 f = transform()->forward();
  eng::Transform* view = cam.get();
  if (!view) return f;
  eng::Vector3 c = view->forward();
  float d = eng::Vector3::Dot(f, c);
  // With f = (0, 0, 1) and c = (0.6, 0, -0.8), d is -0.8 and the result is (0.6, 0, 0.8): the
  // sideways part stays and the backward part turns forward.
  return d >= 0 ? c : c - f * (2 * d);
}

Weapons::WeaponController* Player::WeaponController() {
  // Looked up on demand and stored, so it also works before set-up has filled the field.
  if (!weaponController) weaponController = GetComponent<Weapons::WeaponController>();
  return weaponController.get();
}

bool Player::CheckIsPlayerWeapon(const Weapons::Weapon* weapon) const {
  // This method is const, so a controller found here is used but not stored.
  Weapons::WeaponController* weapons = weaponController ? weaponController.get() : GetComponent<Weapons::WeaponController>();
  return weapons && weapons->CheckIsThisWeaponControllerWeapon(weapon);
}

void Player::AddAmmoForCurrentWeapon() {
  Weapons::WeaponController* weapons = WeaponController();
  Weapons::Weapon* current = weapons ? weapons->CurrentWeapon() : nullptr;
  AmmoManager* ammo = AmmoManager::Instance();
  if (current && ammo) ammo->AddAmmo(current->AmmoType);
}

// ---- operations ----

void Player::ResetMoveState() {
  // Changes only the base state; the current move state follows when ChooseMoveState next falls
  // through to it.
  defMoveState = MoveState::Default;
  if (AnimationController* controller = animController.get()) controller->ResetDrag();
}

// Drops pitch and roll and keeps the heading.
void Player::ResetRotation() { transform()->SetEulerAngles({0, transform()->eulerAngles().y, 0}); }

void Player::ShowWeapon() {
  if (Weapons::WeaponController* weapons = weaponController.get()) weapons->ShowWeapon();
}

void Player::AddHealth(float amount) {
  Health.Change(amount);
  // During a knock-down the ragdoll's status has a Health of its own, so the same amount goes
  // there too.
  if (eng::GameObject* ragdoll = CurrentRagdoll())
    if (auto* status = ragdoll->GetComponentInChildren<Enemy::RagdollStatus>()) status->Health.Change(amount);
}

void Player::ResetRagdoll() {
  eng::GameObject* ragdoll = CurrentRagdoll();
  if (!ragdoll) return;
  // Passes Dead on, so whoever resets a ragdoll because of a death must have set the flag first,
  // as OnDieAction does.
  if (auto* waker = ragdoll->GetComponentInChildren<Enemy::RagdollWakeUper>(true)) waker->DeInitRagdoll(Dead, false, true);
}

namespace {
// Bone by bone by name, below `to`; `to` itself keeps its place.
void CopyPose(const eng::Transform& from, eng::Transform& to) {
  // The first child with the same name is used. A bone without a match keeps its pose along with
  // everything below it, and scales are not copied.
  for (eng::Transform* child : to.children())
    for (eng::Transform* match : from.children())
      if (match->gameObject()->name() == child->gameObject()->name()) {
        child->SetLocalPosition(match->localPosition());
        child->SetLocalRotation(match->localRotation());
        CopyPose(*match, *child);
        break;
      }
}
}  // namespace

void Player::BakeRootModelOnPose(eng::Transform& newPose) {
  if (eng::GameObject* model = rootModel.get()) CopyPose(newPose, *model->transform());
}

void Player::ApplyOffset(const eng::Vector3& offset) {
  // An inactive object starts no routine, so the offset is dropped rather than applied later.
  if (gameObject()->activeInHierarchy()) StartRoutine(OffsetAtEndOfFrame(offset));
}

eng::Routine Player::OffsetAtEndOfFrame(eng::Vector3 offset) {
  co_await eng::EndOfFrame{};
  // The position is read after the wait, so movement made during the frame is kept and the offset
  // is added on top.
  transform()->SetPosition(transform()->position() + offset);
}

void Player::LostCurrentWeapon() {
  if (DebugLog) eng::Log::Info("Need implement this function in weapon controlle");
}

// ---- flight sound ----

void Player::Footsteps() {
  eng::AudioSource* source = AudioSource.get();
  const float volume = Managers::SoundManager::Instance().GetValueByType(Managers::SoundManager::SoundType::GameSound);
  if (IsFlying()) {
    AnimationController* controller = animController.get();
    if (!controller || !source) return;
    // The stronger of the two movement axes, ignoring direction, so flying backwards sounds like
    // flying forwards.
    float m = std::max(std::abs(controller->GetForwardAmount()), std::abs(controller->GetStrafeAmount()));
    // Equals y / MaxHigh, which is why Initialization insists on a MaxHigh above 0. At y 50 of
    // 100, h is 0.5; with m at 1 the pitch becomes 1.1875 and the volume 1.25 times the setting.
    float h = 1 - (controller->MaxHigh - transform()->position().y) / controller->MaxHigh;
    if (!source->isPlaying()) {
      PlayerManager* players = PlayerManager::Instance();
      // The clips come from the default player when there is one, so other player bodies need no
      // list of their own.
      Player* original = players && players->DefaulPlayer ? players->DefaulPlayer.get() : this;
      if (!original->FlySounds.empty()) {
        int i = eng::Random::Range(0, static_cast<int>(original->FlySounds.size()));
        source->SetClip(original->FlySounds[static_cast<size_t>(i)]);
        source->Play();
      }
      FlyingSound = true;
    }
    source->SetPitch(m + 0.75f * h * h);
    source->SetVolume((m + h * h) * volume);
    return;
  }
  // Runs once after flight. Pitch and volume must be put back because the flight sound altered
  // them on the shared source.
  if (FlyingSound && source) {
    source->Stop();
    source->SetPitch(1);
    source->SetVolume(volume);
    FlyingSound = false;
  }
  Human::Footsteps();
}

// ---- collisions and ragdolls ----

void Player::OnCollisionEnter(const eng::Collision& col) {
  int layer = col.gameObject ? col.gameObject->layer() : -1;
  // Contact with small dynamic objects, or any contact while swimming, causes neither collision
  // damage nor a knock-down.
  if (layer == smallDynamicLayerNumber || IsSwiming) return;
  AnimationController* controller = animController.get();
  // With superhero landings on, only big dynamic objects still reach the humanoid collision code,
  // so hitting the ground is ignored there.
  if (controller && controller->useSuperheroLandings && layer != bigDynamicLayerNumber) return;
  Human::OnCollisionEnter(col);
}

void Player::OnCollisionSpecific(const eng::Collision&) {
  AnimationController* controller = animController.get();
  // Transformers are not knocked down by collisions, and the controller can rule it out for its
  // current state.
  if (IsTransformer || (controller && !controller->NeedCollisionCheckInCurrentState())) return;
  if (rdCollInvul || Dead) return;
  ReplaceOnRagdoll(true, false);
}

void Player::VelocityCheck() {
  AnimationController* controller = animController.get();
  // Without a controller the speed check is skipped altogether.
  if (controller && controller->NeedSpeedCheckInCurrentState()) Human::VelocityCheck();
}

void Player::ReplaceOnRagdoll(bool canWakeUp, eng::GameObject*& initRagdoll, bool isDrowning) {
  // The body leaves its sprint without passing through ChooseMoveState, so the looping shake has
  // to be stopped here.
  SprintShake(false);
  AnimationController* controller = animController.get();
  // Flight survives the knock-down only if the controller asks for it; otherwise the player gets
  // up in the Default base state.
  if (!controller || !controller->KeepFlyingAfterRagdoll) ResetMoveState();
  Human::ReplaceOnRagdoll(canWakeUp, initRagdoll, isDrowning);
}

void Player::OnEnable() {
  Human::OnEnable();
  if (PlayerEnableEvent.HasListeners()) PlayerEnableEvent();
  if (AnimationController* controller = animController.get()) controller->SetCapsuleToVertical();
}

void Player::OnDisable() {
  if (PlayerDisableEvent.HasListeners()) PlayerDisableEvent();
}

// ---- death and resurrection ----

// Marked dead before anything else, so the health entity's own death (registry, died and NPC-killed events)
// never runs for the player.
void Player::OnDie() {
  if (Dead) return;
  OnDieAction(false);
}

void Player::OnDieAction(bool notDie) {
  // With notDie set, nothing changes at all, not even the Dead flag.
  if (notDie) return;
  Dead = true;
  PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
  // A death in a vehicle is left to the interactions manager; the ragdoll swap and the die
  // manager's call belong to a death on foot.
  if (interactions && interactions->inVehicle) {
    interactions->DieInCar();
  } else {
    OnDieSpecific();
    if (PlayerDieManager* deaths = PlayerDieManager::Instance()) deaths->OnPlayerDie();
  }
  if (IsTransformer)
    if (Character::Transformer* transformer = Transformer_.get()) transformer->DeInit();
}

void Player::OnDieSpecific() {
  // A player already lying as a ragdoll is not swapped again; that ragdoll is reset with Dead set.
  // A new one can't wake up, and a swimmer's counts as drowning.
  if (!CurrentRagdoll()) ReplaceOnRagdoll(false, IsSwiming);
  else ResetRagdoll();
}

// Restores a dead player in order: ragdoll and routines go first, then the object, its physics and
// health return, and the controller, camera and map follow.
void Player::Resurrect() {
  HitEntity::Resurrect();
  ClearCurrentRagdoll();
  // Drops pending routines, such as an offset still waiting for the end of the frame, which would
  // otherwise shift the revived player.
  StopAllRoutines();
  MoveToCar = false;
  eng::GameObject* self = gameObject();
  self->SetActive(true);
  // Detaches the player from whatever object it was under, so it no longer moves along with it.
  transform()->SetParent(nullptr);
  if (eng::Collider* c = collider.get()) c->SetEnabled(true);
  if (eng::Rigidbody* body = MainRigidbody()) {
    body->SetIsKinematic(false);
    // Removes leftover speed, so the player doesn't carry on with the motion from before.
    body->SetVelocity(eng::Vector3::zero());
  }
  SetEnabled(true);
  Dead = false;
  Health.Setup();
  stats.UpdateStats(true);
  CheckReloadOnWakeUp();
  AnimationController* controller = animController.get();
  if (controller) {
    if (eng::Animator* animator = controller->MainAnimator.get()) {
      animator->SetEnabled(true);
      animator->Rebind();
    }
    controller->SetEnabled(true);
    if (RopeNamespace::Rope* rope = controller->rope.get()) rope->Disable();
    controller->Reset();
    controller->ClimbEnd();
  }
  if (CameraManager* cameras = CameraManager::Instance()) {
    cameras->SetCameraTarget(transform());
    cameras->ResetCameraMode();
    if (Modes::CameraMode* start = cameras->ActivateModeOnStart.get()) start->SetCameraConfigMode("Default");
    if (Modes::CameraMode* current = cameras->GetCurrentCameraMode()) current->Reset();
  }
  if (UI::MiniMap* map = UI::MiniMap::Instance()) map->SetTarget(gameObject());
  if (Traffic::TrafficManager* traffic = Traffic::TrafficManager::InstanceOrNull()) traffic->ResetTransformersSpawnTime();
  // The base state is reset here, and the control panel is set by hand because
  // ApplyMoveStateChange switches it only when the state changes.
  ResetMoveState();
  UI::Controls::SetControlsSubPanel(UI::ControlsType::Character, 0);
  if (controller) {
    if (Character::SurfaceSensor* sensor = controller->SurfaceSensor.get()) sensor->Reset();
    controller->ResetCollisionNormal();
  }
  // Counterpart of the DeInit in OnDieAction: a transformer comes back in robot form.
  if (IsTransformer) {
    if (Character::Transformer* transformer = Transformer_.get()) transformer->Init(Character::TransformerForm::Robot);
    if (controller) controller->ExitAnimEnd();
  }
}

}  // namespace Game::Character::CharacterController
