/*
 * Decides whom an NPC fighter is after and whether it attacks, chases, flees or searches. Init
 * hooks the character's hit and death events, and DeInit must undo this before the status
 * reference is dropped. Hits and sightings fill three target lists; the slow step driven by
 * FixedUpdate picks one target from them and hands it to Engage or Flee, or winds down when there
 * is none. The outcome is left in attackEnemy, moveToDestination, moveSpeed and
 * currentActionState. Ranges passed between these methods are squared, except the one
 * ComfortWeapon takes.
 */
#include "Game/Enemy/SmartHumanoidController.h"

#include <algorithm>
#include <limits>

#include "Game/Character/CharacterController/FactionsManager.h"
#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/CharacterController/PlayerManager.h"
#include "Game/Enemy/BaseNPC.h"
#include "Game/Enemy/BaseStatusNPC.h"
#include "Game/Enemy/DriverStatus.h"
#include "Game/Enemy/RagdollDamageReciever.h"
#include "Game/Enemy/RagdollStatus.h"
#include "Game/Enemy/RagdollWakeUper.h"
#include "Game/Enemy/SmartHumanoidWeaponController.h"
#include "Game/Managers/GameManager.h"
#include "Game/PickUps/PickUpManager.h"
#include "Game/Traffic/SectorManager.h"
#include "Game/Vehicle/DrivableVehicle.h"
#include "Game/Vehicle/VehicleStatus.h"
#include "Game/Weapons/RangedWeapon.h"
#include "eng/anim/Animator.h"
#include "eng/core/Fields.h"
#include "eng/core/Log.h"
#include "eng/core/Random.h"
#include "eng/core/Time.h"
#include "eng/nav/NavMeshAgent.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Physics.h"

namespace Game::Enemy {

using Character::CharacterController::FactionsManager;
using Character::CharacterController::Player;
using Character::CharacterController::PlayerManager;
using Character::CharacterController::Relations;
using Weapons::WeaponArchetype;

namespace {
using TargetList = std::vector<eng::Ref<SmartHumanoidController::HitEntity>>;
// Below this the search countdown counts as spent (the physics steps do not sum to it exactly).
constexpr float CountdownEpsilon = 1e-4f;

// Compares by identity, so adding the same entity twice leaves a single entry.
bool Holds(const TargetList& list, const SmartHumanoidController::HitEntity* e) {
  return std::any_of(list.begin(), list.end(), [e](const auto& r) { return r.get() == e; });
}
// Also erases references that have become empty, so passing null sweeps out only those and keeps
// the live entries.
void Drop(TargetList& list, const SmartHumanoidController::HitEntity* e) {
  std::erase_if(list, [e](const auto& r) { return !r || r.get() == e; });
}
// Without a factions manager everyone is Neutral: such an entity can still be a personal target,
// but a merely seen one is attacked only when IsFCKingManiac is set.
Relations RelationsOf(const SmartHumanoidController::HitEntity& own, const SmartHumanoidController::HitEntity& other) {
  FactionsManager* factions = FactionsManager::InstanceOrNull();
  return factions ? factions->GetRelations(own.Faction_, other.Faction_) : Relations::Neutral;
}
bool IsPlayerSeat(const SmartHumanoidController::HitEntity* e) {
  auto* seat = dynamic_cast<const DriverStatus*>(e);
  return seat && seat->IsPlayer();
}
}  // namespace

void SmartHumanoidController::Reflect(eng::TypeBuilder<SmartHumanoidController>& t) {
  using S = SmartHumanoidController;
  t.Field("DebugLog", &S::DebugLog)
      .Field("NPCActionType", &S::NPCActionType)
      .Field("WalkSpeed", &S::WalkSpeed)
      .Field("RunSpeed", &S::RunSpeed)
      .Field("SprintDurationTime", &S::SprintDurationTime)
      .Field("RangeAttackDistance", &S::RangeAttackDistance)
      .Field("MeleeWeaponDistance", &S::MeleeWeaponDistance)
      .Field("MeleeAttackDistance", &S::MeleeAttackDistance)
      .Field("IsFCKingManiac", &S::IsFCKingManiac)
      .Field("VehiclesAsTargets", &S::VehiclesAsTargets)
      .Field("AnimationController", &S::AnimationController)
      .Field("WeaponController", &S::WeaponController)
      .Field("AutoAimTrigger", &S::AutoAimTrigger)
      .Field("NavAgent", &S::NavAgent);
}

// Init calls this too, so both helpers are created only once, whichever call comes first.
void SmartHumanoidController::Awake() {
  if (!velocityFilter) velocityFilter.emplace(10, 1.0f);
  if (!slowUpdateProc) slowUpdateProc.emplace([this] { SlowUpdate(); }, SlowUpdatePeriod);
}

void SmartHumanoidController::Init(BaseNPC* npc) {
  Awake();
  BaseControllerNPC::Init(npc);
  // The character's links override the action type and sprint time set on this controller; without
  // links its own values stay.
  if (SpecificNPCLinks* links = npc->SpecificNpcLinks.get()) {
    NPCActionType = links->SmartActionType;
    SprintDurationTime = links->SmartSprintTime;
  }
  currentStatus = npc->StatusNpc.get();
  if (BaseStatusNPC* status = currentStatus.get()) {
    // The handlers hold a reference and test it on each call, so an event raised after this
    // controller is gone does nothing.
    eng::Ref<SmartHumanoidController> self(this);
    hitToken = status->OnHitEvent.Add([self](HitEntity* attacker) {
      if (SmartHumanoidController* me = self.get()) me->AddPersonalTarget(attacker);
    });
    diedToken = status->DiedEvent.Add([self] {
      if (SmartHumanoidController* me = self.get()) me->OnDied();
    });
  }
  rootTransform = npc->transform();
  if (SmartHumanoidAnimationController* animation = AnimationController.get()) {
    animation->Init(npc);
  } else if (eng::Animator* animator = npc->NPCAnimator.get()) {
    // A fighter without its own locomotion stands where it is.
    animator->SetBool("Walk", false);
  }
  if (SmartHumanoidWeaponController* weapons = WeaponController.get()) weapons->Init(npc);
  attackDistance = MeleeAttackDistance;
  ComfortWeapon(RangeAttackDistance);
  if (eng::Collider* aim = AutoAimTrigger.get()) aim->SetEnabled(true);
  if (eng::NavMeshAgent* agent = NavAgent.get()) {
    // The agent only plans: the body moves by the animation.
    agent->Speed = 0;
    agent->UpdatePosition = false;
    agent->UpdateRotation = false;
    agent->SetEnabled(true);
  }
  if (SmartHumanoidWeaponController* weapons = WeaponController.get())
    for (const auto& w : weapons->Weapons)
      if (auto* ranged = dynamic_cast<Weapons::RangedWeapon*>(w.get())) RangeAttackDistance = ranged->RangedFireDistanceNPC;
  // A layer name that does not exist gives a negative index; the mask is then 0, and removing it
  // in TargetInSightLine changes nothing.
  const int big = eng::LayerMask::NameToLayer("BigDynamic"), small = eng::LayerMask::NameToLayer("SmallDynamic");
  bigDynamicLM = big >= 0 ? 1u << big : 0u;
  smallDynamicLM = small >= 0 ? 1u << small : 0u;
}

void SmartHumanoidController::DeInit() {
  if (BaseStatusNPC* status = currentStatus.get()) {
    // changeOnDummy tells whether the extra hit handler was added, so it has to be read here
    // before it is cleared below. The handlers come off while currentStatus still points at the
    // status they were added to.
    if (changeOnDummy) status->OnHitEvent.Remove(backToDummyHitToken);
    status->OnHitEvent.Remove(hitToken);
    status->DiedEvent.Remove(diedToken);
  }
  BackToTargetSearching = 0;
  changeOnDummy = false;
  hitToken = diedToken = backToDummyHitToken = 0;
  previousAim = smoothAim = false;
  currentStatus.Reset();
  rootTransform.Reset();
  stashedMoveVector = eng::Vector3::zero();
  evadeTimer = 0;
  strafeTimer = 0;
  personalTargets.clear();
  targetInSightSensor.clear();
  secondaryTargetInSightSensor.clear();
  enemyTarget.Reset();
  attackEnemy = moveToDestination = false;
  currentActionState = ActionState::None;
  if (SmartHumanoidAnimationController* animation = AnimationController.get()) animation->DeInit();
  if (SmartHumanoidWeaponController* weapons = WeaponController.get()) weapons->DeInit();
  if (eng::Collider* aim = AutoAimTrigger.get()) aim->SetEnabled(false);
  if (eng::NavMeshAgent* agent = NavAgent.get()) agent->SetEnabled(false);
  path.ClearCorners();
  BaseControllerNPC::DeInit();
}

// ---- targets ----

bool SmartHumanoidController::Attackable(HitEntity* target) const {
  const BaseStatusNPC* own = currentStatus.get();
  return target && own && RelationsOf(*own, *target) != Relations::Friendly;
}

// Puts the entity in both the personal and the sight list. The personal entry is what keeps it
// hunted after RemoveTarget has taken it out of sight.
void SmartHumanoidController::AddPersonalTarget(HitEntity* target) {
  if (!IsInited() || !Attackable(target)) return;
  if (!Holds(personalTargets, target)) personalTargets.emplace_back(target);
  AddTarget(target, false);
}

void SmartHumanoidController::AddTarget(HitEntity* target, bool toSecondary) {
  if (!IsInited() || !Attackable(target)) return;
  if (target == currentStatus.get()) return;
  BaseNPC* npc = CurrentControlledNpc.get();
  // Body parts can be hit entities of their own, so anything below the character in the hierarchy
  // is refused, or the fighter could pick itself.
  if (npc && target->transform()->IsChildOf(npc->transform())) return;
  auto& list = toSecondary ? secondaryTargetInSightSensor : targetInSightSensor;
  if (!Holds(list, target)) list.emplace_back(target);
}

void SmartHumanoidController::RemoveTarget(HitEntity* target, bool fromSighnLine) {
  if (!IsInited() || !target) return;
  // Losing sight of the player does not end the chase; only a call with fromSighnLine false
  // removes the player here.
  if (fromSighnLine && dynamic_cast<Player*>(target)) return;
  if (currentActionState != ActionState::RunOut) Drop(targetInSightSensor, target);
  Drop(secondaryTargetInSightSensor, target);
}

// Touches the three lasting lists, never the scratch lists, which is why WalkTier may call it in
// the middle of its loop. Null clears out the empty references.
void SmartHumanoidController::RemoveEverywhere(const HitEntity* target) {
  Drop(personalTargets, target);
  Drop(targetInSightSensor, target);
  Drop(secondaryTargetInSightSensor, target);
}

void SmartHumanoidController::InitBackToDummyLogic() {
  // The changeOnDummy test keeps a second call from adding a second hit handler, whose token would
  // overwrite the first and leave it impossible to remove.
  if (!IsInited() || changeOnDummy) return;
  if (BaseStatusNPC* status = currentStatus.get()) {
    eng::Ref<SmartHumanoidController> self(this);
    // Each hit refills the countdown, putting off the search and the return to the quiet
    // controller.
    backToDummyHitToken = status->OnHitEvent.Add([self](HitEntity*) {
      if (SmartHumanoidController* me = self.get()) me->BackToTargetSearching = BackToTargetSearchingTime;
    });
  }
  changeOnDummy = true;
  BackToTargetSearching = BackToTargetSearchingTime;
}

// Squared distance from the character's root to the nearest point of the target's main collider
// bounds, or to its pivot if it has no such collider. A gap of 3 m gives 9, so compare the result
// with squared limits.
float SmartHumanoidController::RangeTo(HitEntity* target) const {
  const eng::Vector3 from = rootTransform ? rootTransform->position() : transform()->position();
  eng::Collider* main = target->MainCollider.get();
  const eng::Vector3 to = main ? main->bounds().ClosestPoint(from) : target->transform()->position();
  return (to - from).sqrMagnitude();
}

// Tier 1 is personal, 2 in sight, 3 secondary. The range goes in as the limit to beat and comes
// out as the squared range of the winner; it is unchanged when null is returned. On a tie the
// earlier entry wins.
SmartHumanoidController::HitEntity* SmartHumanoidController::WalkTier(TargetList& scratch, int tier, float& range) {
  PlayerManager* players = PlayerManager::Instance();
  HitEntity* best = nullptr;
  for (const auto& ref : scratch) {
    HitEntity* e = ref.get();
    if (!e) {
      RemoveEverywhere(nullptr);
      continue;
    }
    if (!e->isActiveAndEnabled()) {
      const bool isPlayer = dynamic_cast<Player*>(e) != nullptr;
      bool follow = isPlayer || IsPlayerSeat(e);
      // Among personal targets, a disabled ragdoll that belongs to the player's entity is followed
      // like the player itself.
      if (tier == 1 && !follow) {
        auto* ragdoll = dynamic_cast<RagdollStatus*>(e);
        RagdollWakeUper* wake = ragdoll ? ragdoll->WakeUper() : nullptr;
        follow = wake && players && wake->OriginHitEntity() == players->Player.get();
      }
      if (follow && players) {
        if (HitEntity* stand = players->PlayerAsTarget(); stand && stand != e) {
          if (tier == 1) AddPersonalTarget(stand);
          else AddTarget(stand, tier == 3);
        }
      }
      // While the player is getting in or out of a vehicle, a disabled player entity keeps its
      // place in the lists.
      if (!(isPlayer && players && players->IsGettingInOrOut())) RemoveEverywhere(e);
    }
    if (e->IsDead()) {
      RemoveEverywhere(e);
      continue;
    }
    const float r = RangeTo(e);
    if (r < range) {
      range = r;
      best = e;
    }
  }
  return best;
}

// A lower tier is looked at only if the one above yields nothing, so a personal target 20 m away
// is preferred to a seen one at 3 m. With no target the range stays infinite.
SmartHumanoidController::HitEntity* SmartHumanoidController::SelectTarget(float& range) {
  range = std::numeric_limits<float>::infinity();
  if (personalTargets.empty() && targetInSightSensor.empty() && secondaryTargetInSightSensor.empty()) {
    if (DebugLog) eng::Log::Info("Вокруг ни души");
    return nullptr;
  }
  personalTargetsToAttack.clear();
  targetsToAttack.clear();
  secondaryTargetsToAttack.clear();
  const BaseStatusNPC* own = currentStatus.get();
  // Relations are tested again because they may have changed since the entity was added.
  for (const auto& e : personalTargets)
    if (e && own && RelationsOf(*own, *e) != Relations::Friendly) personalTargetsToAttack.push_back(e);
  HitEntity* chosen = WalkTier(personalTargetsToAttack, 1, range);
  // Stricter than the test for personal targets: a seen entity has to be Hostile, unless
  // IsFCKingManiac lowers the bar to anyone not Friendly.
  auto seen = [&](const eng::Ref<HitEntity>& e) {
    if (!e || !own) return false;
    Relations r = RelationsOf(*own, *e);
    return IsFCKingManiac ? r != Relations::Friendly : r == Relations::Hostile;
  };
  if (!chosen) {
    for (const auto& e : targetInSightSensor)
      if (seen(e)) targetsToAttack.push_back(e);
    chosen = WalkTier(targetsToAttack, 2, range);
  }
  if (!chosen) {
    for (const auto& e : secondaryTargetInSightSensor)
      if (seen(e)) secondaryTargetsToAttack.push_back(e);
    chosen = WalkTier(secondaryTargetsToAttack, 3, range);
  }
  // Fire at a driver in an armoured vehicle is directed at the vehicle's status instead. The range
  // returned is still the one measured to the driver.
  if (auto* seat = dynamic_cast<DriverStatus*>(chosen); seat && seat->InArmoredVehicle()) {
    auto* vehicle = seat->GetComponentInParent<Vehicle::DrivableVehicle>();
    if (HitEntity* status = vehicle ? vehicle->GetVehicleStatus() : nullptr) chosen = status;
  }
  if (DebugLog) eng::Log::Info(chosen ? "Выбрал целью " + chosen->gameObject()->name() : std::string("Не нашел подходящей цели"));
  return chosen;
}

bool SmartHumanoidController::TargetInSightLine(HitEntity* target) const {
  if (!target) return false;
  SmartHumanoidAnimationController* animation = AnimationController.get();
  uint32_t mask = animation ? animation->GroundLayerMask.value : 0u;
  // A vehicle's own body would otherwise block the line to the vehicle or its driver, so that
  // layer is left out for them; ragdoll parts get the same treatment with the small layer.
  if (dynamic_cast<Vehicle::VehicleStatus*>(target) || dynamic_cast<DriverStatus*>(target)) mask &= ~bigDynamicLM;
  if (dynamic_cast<RagdollDamageReciever*>(target)) mask &= ~smallDynamicLM;
  const BaseStatusNPC* own = currentStatus.get();
  // Both ends are raised by the shoot offset of their entity, so the line runs between the points
  // used for shooting and not between the pivots.
  const eng::Vector3 from = transform()->position() + (own ? own->NPCShootVectorOffset() : eng::Vector3::zero());
  const eng::Vector3 to = target->transform()->position() + target->NPCShootVectorOffset();
  return !eng::Physics::Linecast(from, to, mask, eng::Physics::QTI::Ignore);
}

// ---- decisions ----

bool SmartHumanoidController::ArmedRanged() const {
  SmartHumanoidWeaponController* weapons = WeaponController.get();
  return weapons && weapons->CurrentArchetype() == WeaponArchetype::Ranged;
}

void SmartHumanoidController::Talk(TalkingObject::PhraseType phrase) {
  if (BaseNPC* npc = CurrentControlledNpc.get()) npc->TryTalk(phrase);
}

void SmartHumanoidController::FixedUpdate() {
  if (IsInited() && slowUpdateProc) slowUpdateProc->ProceedOnFixedUpdate();
}

void SmartHumanoidController::SlowUpdate() {
  if (!IsInited()) return;
  float range = 0;
  HitEntity* target = SelectTarget(range);
  enemyTarget = target;
  rangeToNearestTarget = range;
  // Both flags start each step as false, so a branch that does not set them makes the fighter stop
  // attacking and moving.
  attackEnemy = false;
  moveToDestination = false;
  if (target) {
    if (DebugLog) eng::Log::Info(target->gameObject()->name());
    BackToTargetSearching = BackToTargetSearchingTime;
    const BaseStatusNPC* own = currentStatus.get();
    bool engage = NPCActionType == ActionType::Agressive;
    // A Neutral character fights only above 30% health: with a maximum of 100 it engages at 31 and
    // flees at 29. Types other than Agressive and Neutral always flee.
    if (NPCActionType == ActionType::Neutral) engage = own && own->Health.Current > own->Health.Max * 0.3f;
    if (engage) Engage(target, range);
    else Flee(target);
    return;
  }
  // Searching needs both the armed return and a spent countdown; a step with a target refills it.
  if (changeOnDummy && BackToTargetSearching <= 0) {
    SearchStep();
    // SearchStep may have just handed the character to another controller, in which case the state
    // below is no longer this one's to change.
    if (!IsInited()) return;
  } else if (BackToTargetSearching > 0) {
    BackToTargetSearching -= eng::Time::fixedDeltaTime();
    if (BackToTargetSearching < CountdownEpsilon) BackToTargetSearching = 0;
  }
  // A fighter that was on an enemy first goes to the last known position; from other states it
  // drops straight to None.
  if (currentActionState == ActionState::Enemy) LostTarget();
  else currentActionState = ActionState::None;
}

// Takes a plain distance, not a squared one. With limits of 15 and 2, a distance of 8 calls for a
// ranged weapon and 1.5 for melee, while exactly 2, or 15 and more, keeps the current one.
// attackDistance follows only if the weapon was really activated.
void SmartHumanoidController::ComfortWeapon(float d) {
  SmartHumanoidWeaponController* weapons = WeaponController.get();
  if (!weapons) return;
  const WeaponArchetype current = weapons->CurrentArchetype();
  if (d < RangeAttackDistance && d > MeleeWeaponDistance && current != WeaponArchetype::Ranged) {
    if (weapons->ActivateWeaponByType(WeaponArchetype::Ranged)) attackDistance = RangeAttackDistance;
  } else if (d < MeleeWeaponDistance && current != WeaponArchetype::Melee) {
    if (weapons->ActivateWeaponByType(WeaponArchetype::Melee)) {
      previousAim = false;
      attackDistance = MeleeAttackDistance;
    }
  }
}

void SmartHumanoidController::Engage(HitEntity* target, float r) {
  const eng::Vector3 at = target->transform()->position();
  PlayerManager* players = PlayerManager::Instance();
  Character::CharacterController::AnimationController* defaults = players ? players->DefaulAnimationController.get() : nullptr;
  // The ground layers come from the player's default animation controller if there is one, then
  // from the fighter's own, then from the physics default.
  const uint32_t ground = defaults ? defaults->ObstaclesLayerMask.value
                                   : (AnimationController ? AnimationController->GroundLayerMask.value : eng::Physics::kDefaultMask);
  float h = 0;
  eng::RaycastHit hit;
  // Nothing below the target: the last ground point stays and the target counts as standing.
  if (eng::Physics::Raycast(at + eng::Vector3::up() * 0.01f, eng::Vector3::down(), hit, eng::Mathf::Infinity, ground,
                            eng::Physics::QTI::Ignore)) {
    enemyTargetPosition = hit.point;
    // Squared height above the ground. A target 1.5 m up gives 2.25 and counts as airborne, since
    // the limit is 1.
    h = (at - hit.point).sqrMagnitude();
  }
  const bool airborne = h >= FlyingCheckHigh;
  // Ranged weapons reach twice as far at airborne targets, for example 30 instead of 15. It is set
  // anew each step, so the longer reach ends once the target lands.
  if (ArmedRanged()) attackDistance = airborne ? RangeAttackDistance * AirAttackDistanceCounter : RangeAttackDistance;
  // The path leads to the ground point below the target. If the target hovers higher than the
  // attack distance, walking there could not bring it into range, so the fighter stays put.
  if (CalculatePath(enemyTargetPosition) && !(airborne && h > attackDistance * attackDistance)) {
    SetPath();
  } else {
    moveToDestination = false;
  }
  // Measured again instead of using r, because r may belong to a driver whose vehicle has replaced
  // it as the target. The call can change attackDistance, which the test below then uses.
  ComfortWeapon(std::sqrt(RangeTo(target)));
  TalkingObject::PhraseType phrase = TalkingObject::PhraseType::Alarm;
  if (r < attackDistance * attackDistance && TargetInSightLine(target)) {
    // Without a planned path (off the mesh) the way counts as straight.
    eng::NavMeshAgent* agent = NavAgent.get();
    float s = 0;
    if (agent && agent->hasPath()) s = (agent->steeringTarget() - agent->destination()).sqrMagnitude();
    // The way is straight when the next corner lies less than 1 m from the destination, so no bend
    // is left between fighter and target.
    const bool straight = s < TargetCornersError;
    attackEnemy = straight || airborne;
    // Stops two metres inside the attack range, at 13 for a range of 15 or 1.4 for 3.4, so a small
    // step back by the target does not at once put it out of reach.
    const float follow = attackDistance - 2;
    if (r < follow * follow && (straight || airborne)) moveToDestination = false;
    phrase = TalkingObject::PhraseType::Attack;
  }
  Talk(phrase);
  currentActionState = ActionState::Enemy;
}

void SmartHumanoidController::Flee(HitEntity* target) {
  const float now = eng::Time::time();
  // The start time is taken only on entering the run, so later steps do not prolong the sprint.
  if (currentActionState != ActionState::RunOut) {
    startRunTime = now;
    Talk(TalkingObject::PhraseType::RunOut);
  }
  Traffic::SectorManager* sectors = Traffic::SectorManager::InstanceOrNull();
  const eng::Vector3 at = rootTransform ? rootTransform->position() : transform()->position();
  // Without a sector manager every place counts as active and the run goes on.
  if (!sectors || sectors->IsInActiveSector(at)) {
    previousAim = false;
    moveToDestination = true;
    // With RunSpeed 1 and a sprint time of 2, the speed is 2.5 for the first two seconds and 1
    // afterwards.
    moveSpeed = now <= startRunTime + SprintDurationTime ? RunSpeed * RunOutSpeedCounter : RunSpeed;
    currentActionState = ActionState::RunOut;
    return;
  }
  RemoveTarget(target, false);
  IsFCKingManiac = false;
  moveSpeed = WalkSpeed;
}

// Runs towards the last recorded ground point of the enemy and leaves the Enemy state once within
// 1 m of it.
void SmartHumanoidController::LostTarget() {
  const eng::Vector3 at = rootTransform ? rootTransform->position() : transform()->position();
  if ((at - enemyTargetPosition).sqrMagnitude() > 1) {
    moveToDestination = true;
    moveSpeed = RunSpeed;
  } else {
    currentActionState = ActionState::None;
  }
}

void SmartHumanoidController::SearchStep() {
  const float now = eng::Time::time();
  // Zero means that no search is running, so the first step records its start. A search begun at
  // 10 s is given up at the first step from 13 s on.
  if (SearchingStartTime == 0) SearchingStartTime = now;
  if (now - SearchingStartTime >= BackToDummyTime) {
    SearchingStartTime = 0;
    if (BaseNPC* npc = CurrentControlledNpc.get()) npc->ChangeController(npc->QuietControllerType);
    return;
  }
  eng::Vector3 point = transform()->position();
  // Picks a point up to 1 m away on each horizontal axis at the same height; if no path to it is
  // found, the next step tries another.
  point.x += eng::Random::Range(-1.0f, 1.0f);
  point.z += eng::Random::Range(-1.0f, 1.0f);
  if (CalculatePath(point)) SetPath();
}

// Runs from the death event, and leaves a pickup one metre to the left of the body. In the
// transformers game only transformer characters leave energy; otherwise a fighter holding a ranged
// weapon leaves bullets of that weapon's ammo type.
void SmartHumanoidController::OnDied() {
  const BaseStatusNPC* own = currentStatus.get();
  eng::Transform* root = rootTransform.get();
  auto* pickups = PickUps::PickUpManager::Instance();
  if (!own || !root || !pickups) return;
  const Managers::GameManager* game = Managers::GameManager::Instance();
  const bool robots = game && game->IsTransformersGame;
  const eng::Vector3 at = root->position() - root->right();
  if (own->IsTransformerNpc() && robots) {
    pickups->GenerateEnergyOnPoint(at);
  } else if (!robots && ArmedRanged()) {
    pickups->GenerateBulletsOnPoint(at, WeaponController->CurrentWeapon()->AmmoType);
  }
}

}  // namespace Game::Enemy
