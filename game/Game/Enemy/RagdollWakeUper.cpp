/*
 * Runs a ragdoll from knock-down to its end. Init prepares the limp body and starts the stillness
 * check of RagdollStatus, which answers through SetRagdollWakeUpStatus. That stores the lying pose
 * and switches the animator on; LateUpdate then blends from the stored pose to the get-up
 * animation, and a delayed routine swaps the character back in. Hits and water can throw an
 * Animated body back to Ragdolled. DeInitRagdoll closes both survival and death: it moves the
 * character to the body, settles health or the death event, and returns pooled objects.
 */
#include "Game/Enemy/RagdollWakeUper.h"

#include <algorithm>

#include "Game/Character/CameraManager.h"
#include "Game/Character/CharacterController/AnimationController.h"
#include "Game/Character/CharacterController/Human.h"
#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/Modes/CameraMode.h"
#include "Game/Enemy/HumanoidStatusNPC.h"
#include "Game/Enemy/RagdollDrowning.h"
#include "Game/Enemy/RagdollMark.h"
#include "Game/Enemy/RagdollStatus.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "eng/core/Fields.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"
#include "eng/physics/Physics.h"

namespace Game::Enemy {

using Character::CharacterController::AnimationController;
using Character::CharacterController::DamageType;
using Character::CharacterController::Player;
using GlobalComponent::PoolManager;
using eng::HumanBodyBones;

namespace {

constexpr const char* kGetUpFromBack = "GetUpFromBack";
constexpr const char* kGetUpFromChest = "GetUpFromChest";

// Our rig's names for the bones the blend reads, for a ragdoll whose animator has no humanoid avatar.
const char* RigName(HumanBodyBones bone) {
  // Each bone listed in kBlendBones needs its own case here, as Bone falls back to this name.
  switch (bone) {
    case HumanBodyBones::Hips: return "hips";
    case HumanBodyBones::Head: return "head";
    case HumanBodyBones::LeftFoot: return "foot.L";
    case HumanBodyBones::RightFoot: return "foot.R";
    case HumanBodyBones::LeftToes: return "toe.L";
    case HumanBodyBones::RightToes: return "toe.R";
    default: return "";
  }
}

// Searches depth first and tests t itself before its children, so the first match wins when a name
// occurs twice.
eng::Transform* FindDeep(eng::Transform* t, const std::string& name) {
  if (!t) return nullptr;
  if (t->gameObject()->name() == name) return t;
  for (eng::Transform* child : t->children())
    if (eng::Transform* found = FindDeep(child, name)) return found;
  return nullptr;
}

eng::Vector3 Flat(eng::Vector3 v) {
  v.y = 0;
  return v;
}

// BonesMissing tests these, and the get-up code uses them without a null check, so a bone newly
// read there belongs in this list too.
constexpr HumanBodyBones kBlendBones[] = {HumanBodyBones::Hips,      HumanBodyBones::Head,     HumanBodyBones::LeftFoot,
                                          HumanBodyBones::RightFoot, HumanBodyBones::LeftToes, HumanBodyBones::RightToes};

}  // namespace

void RagdollWakeUper::Awake() { BigDynamicLayerNumber = eng::LayerMask::NameToLayer("BigDynamic"); }

eng::Transform* RagdollWakeUper::Bone(HumanBodyBones bone) const {
  eng::Animator* a = anim.get();
  if (a && a->isHuman())
    if (eng::Transform* t = a->GetBoneTransform(bone)) return t;
  return FindDeep(rootTransform.get(), RigName(bone));
}

bool RagdollWakeUper::BonesMissing() const {
  return std::any_of(std::begin(kBlendBones), std::end(kBlendBones), [this](HumanBodyBones b) { return !Bone(b); });
}

void RagdollWakeUper::Init(eng::GameObject* rootObject, float maxHp, float currentHp,
                           std::shared_ptr<Character::CharacterController::Defence> newDefence,
                           Character::CharacterController::Faction newFaction) {
  // A replacement still waiting from an earlier knock-down must not end this one.
  StopAllRoutines();
  anim = GetComponentInParent<eng::Animator>();
  if (eng::Animator* a = anim.get()) {
    if (eng::Animator* source = WakeUpAnimController.get()) a->SetController(source->runtimeAnimatorController());
    a->Rebind();
    // Off while the body is limp, so that the animator does not overwrite the pose physics gives
    // the bones.
    a->SetEnabled(false);
    rootTransform = a->transform();
  } else {
    rootTransform = transform()->root();
  }
  // Needs rootTransform, because Bone searches below it when the avatar gives no answer.
  cannotWake = !anim || BonesMissing();
  if (cannotWake)
    eng::Log::Error("RagdollWakeUper: the ragdoll '" + rootTransform->gameObject()->name() +
                    (anim ? "' lacks a bone the get-up blend reads" : "' has no animator") + "; it stays down");

  mainObject = rootObject;
  mainHitEntity = rootObject ? rootObject->GetComponent<HitEntity>() : nullptr;
  mainHuman = dynamic_cast<Human*>(mainHitEntity.get());
  humanoidNPC = dynamic_cast<HumanoidStatusNPC*>(mainHitEntity.get());
  // Stays 0 for any other kind of entity, and DeInitRagdoll then plans no removal of the body.
  if (Human* human = mainHuman.get()) ragDollDestroyTime = human->DestroyTime;
  else if (HumanoidStatusNPC* npc = humanoidNPC.get()) ragDollDestroyTime = npc->RagdollDestroyTime;
  else ragDollDestroyTime = 0;
  CurrentState = RagdollState::Ragdolled;
  blendWeight = 1;
  rdStatus = GetComponent<RagdollStatus>();
  if (RagdollStatus* status = rdStatus.get()) {
    // Must come before CheckWakeUpAbility, which measures the receivers created in here.
    status->Init(maxHp, currentHp, std::move(newDefence), rootTransform->gameObject(), newFaction);
    status->CheckWakeUpAbility();
  }
  knockdownTime = eng::Time::time();
  eng::Log::Info("Ragdoll: " + (rootObject ? rootObject->name() : std::string("?")) + " knocked down");
  bodyParts.clear();
  std::vector<eng::Transform*> all = rootTransform->gameObject()->GetComponentsInChildren<eng::Transform>(true);
  // Tagged transforms stay out of the list, so neither the blend nor the straightening in
  // TryWakeup turns them directly.
  for (eng::Transform* t : all)
    if (!t->gameObject()->CompareTag("Untweakable")) bodyParts.push_back({t, {}, {}});
  if (cannotWake) SetupRagdollMark(Bone(HumanBodyBones::Hips) ? Bone(HumanBodyBones::Hips)->gameObject() : nullptr);
}

void RagdollWakeUper::SetRagdollWakeUpStatus(bool wakeUp) {
  // Going down again works only from Animated: the waiting replacement is cancelled and the
  // stillness check starts over. During BlendToAnim the call is ignored and the blend runs to its
  // end.
  if (!wakeUp) {
    if (CurrentState != RagdollState::Animated) return;
    StopAllRoutines();
    if (RagdollStatus* status = rdStatus.get()) status->CheckWakeUpAbility();
    if (eng::Animator* a = anim.get()) a->SetEnabled(false);
    CurrentState = RagdollState::Ragdolled;
    return;
  }
  // With cannotWake false, Init has found the animator and the blend bones that are used unchecked
  // below. An empty mainObject means there is no character left to stand up.
  if (CurrentState != RagdollState::Ragdolled || cannotWake || !mainObject) return;
  eng::Animator* a = anim.get();
  rdEndTime = eng::Time::time();
  a->SetEnabled(true);
  CurrentState = RagdollState::BlendToAnim;
  blendWeight = 1;
  // World poses are kept as they lie now, because the animator will move the bones once it runs.
  for (BodyPart& part : bodyParts)
    if (eng::Transform* t = part.Transform.get()) {
      part.StoredPosition = t->position();
      part.StoredRotation = t->rotation();
    }
  eng::Transform* hips = Bone(HumanBodyBones::Hips);
  rdFeetPosition = (Bone(HumanBodyBones::LeftToes)->position() + Bone(HumanBodyBones::RightToes)->position()) * 0.5f;
  rdHeadPosition = Bone(HumanBodyBones::Head)->position();
  rdHipPosition = hips->position();
  // With the hips' forward axis pointing upwards the body lies on its back; exactly level counts
  // as lying on the chest.
  const bool onBack = hips->forward().y > 0;
  currentReplaceTime = onBack ? WakeUpFromBackAnimationLength : WakeUpFromChestAnimLength;
  a->SetBool(onBack ? kGetUpFromBack : kGetUpFromChest, true);
  eng::Log::Info("Ragdoll: " + mainObject->name() + (onBack ? " gets up from the back" : " gets up from the chest"));
  // Should the body fall again, ForceWakeupTime counts from this moment and not from the first
  // knock-down.
  knockdownTime = eng::Time::time();
}

// Moves the root so that the animated figure starts where the ragdoll ended: first the position
// from the hips, then the height from the ground, then the heading from feet to head. It measures
// the animated bones, which move, so LateUpdate repeats it on each frame of the transition.
void RagdollWakeUper::PlaceRoot() {
  eng::Transform* root = rootTransform.get();
  eng::Transform* hips = Bone(HumanBodyBones::Hips);
  // With the root at x = 10, the animated hips at 10.2 and the stored hips at 12, the root goes to
  // 11.8.
  const eng::Vector3 target = root->position() + (rdHipPosition - hips->position());
  // Nothing below keeps the root's own height rather than dropping the character far under the city.
  float height = root->position().y;
  bool found = false;
  // The ray starts 0.2 above the target so that ground level with it is still hit. Of the hits
  // outside the ragdoll's own bones the highest wins.
  for (const eng::RaycastHit& hit :
       eng::Physics::RaycastAll(target + eng::Vector3::up() * 0.2f, eng::Vector3::down(), eng::Mathf::Infinity, RayLayerMask))
    if (hit.transform && !hit.transform->IsChildOf(root) && (!found || hit.point.y > height)) {
      height = hit.point.y;
      found = true;
    }
  root->SetPosition({target.x, height, target.z});

  // Only the heading matters, so heights are dropped from both vectors. A figure whose head is
  // right above its feet has no heading, and the length test then skips the turn.
  const eng::Vector3 lying = Flat(rdHeadPosition - rdFeetPosition);
  const eng::Vector3 feet = (Bone(HumanBodyBones::LeftFoot)->position() + Bone(HumanBodyBones::RightFoot)->position()) * 0.5f;
  const eng::Vector3 animated = Flat(Bone(HumanBodyBones::Head)->position() - feet);
  if (lying.sqrMagnitude() > 1e-8f && animated.sqrMagnitude() > 1e-8f)
    root->SetRotation(root->rotation() * eng::Quaternion::FromToRotation(animated.normalized(), lying.normalized()));
}

void RagdollWakeUper::LateUpdate() {
  if (CurrentState != RagdollState::BlendToAnim) return;
  eng::Transform* root = rootTransform.get();
  if (!root) return;
  // The weight stays 1 through getUpTransTime and then falls to 0 within BlendTime. With 0.05 and
  // 0.5, for example, 0.3 s after the start gives 1 - 0.25 / 0.5 = 0.5.
  const float now = eng::Time::time();
  // After the transition the root stays put; pinning the animated hips to the lying spot for
  // longer would work against the clip.
  if (now <= rdEndTime + getUpTransTime) PlaceRoot();
  // A blend time of zero or less shows the animation at once.
  blendWeight = BlendTime > 0 ? eng::Mathf::Clamp01(1 - (now - rdEndTime - getUpTransTime) / BlendTime) : 0;
  if (blendWeight < 1e-4f) blendWeight = 0;  // frame times rarely land exactly on the end
  eng::Transform* hips = Bone(HumanBodyBones::Hips);
  for (const BodyPart& part : bodyParts) {
    eng::Transform* t = part.Transform.get();
    // PlaceRoot has already set the root, and blending it back to its stored rotation would undo
    // that.
    if (!t || t == root) continue;
    // Only the hips blend their position; the other bones keep their distance to the parent and
    // blend by rotation alone.
    if (t == hips) t->SetPosition(eng::Vector3::Lerp(t->position(), part.StoredPosition, blendWeight));
    t->SetRotation(eng::Quaternion::Slerp(t->rotation(), part.StoredRotation, blendWeight));
  }
  // An exact comparison will do, since tiny weights were set to 0 above.
  if (blendWeight != 0) return;
  // Leaves only the heading, so (5, 90, 3) becomes (0, 90, 0), because the character takes over
  // this rotation in DeInitRagdoll.
  root->SetRotation(eng::Quaternion::Euler(0, root->eulerAngles().y, 0));
  if (eng::Animator* a = anim.get()) {
    a->SetBool(kGetUpFromBack, false);
    a->SetBool(kGetUpFromChest, false);
  }
  CurrentState = RagdollState::Animated;
  StartRoutine(ReplaceOnNpcWithDelay(currentReplaceTime));
}

eng::Routine RagdollWakeUper::ReplaceOnNpcWithDelay(float time) {
  if (time > 0) co_await eng::WaitForSeconds{time};
  // Stops the routines of this behaviour, this one included, so no step may follow it.
  DeInitRagdoll(false, true, false);
}

void RagdollWakeUper::OnHealthChange(float amount) {
  // RagdollStatus::OnHit calls in with the damage. A Human's own health follows at once and the
  // get-up goes on; any other body that is already Animated goes limp again.
  if (Human* human = mainHuman.get()) {
    human->Health.Change(-amount);
    return;
  }
  SetRagdollWakeUpStatus(false);
}

void RagdollWakeUper::TryWakeup() {
  const float now = eng::Time::time();
  // The stillness check calls this each time it finds the body moving, but only a player down for
  // longer than ForceWakeupTime gets past here.
  if (!IsPlayer() || now <= knockdownTime + ForceWakeupTime) return;
  const eng::Vector3 at = transform()->position();
  // A negative layer number cannot be used as a shift count, so the push is skipped.
  if (BigDynamicLayerNumber >= 0)
    for (eng::Collider* c : eng::Physics::OverlapSphere(at, PushRigidbodiesRadius, 1u << BigDynamicLayerNumber)) {
      eng::Rigidbody* body = c->GetComponent<eng::Rigidbody>();
      // The collider may sit one level below its body.
      if (!body && c->transform()->parent()) body = c->transform()->parent()->gameObject()->GetComponent<eng::Rigidbody>();
      if (body) body->AddExplosionForce(PushForce, at, PushRigidbodiesRadius);
    }
  // Each such check also hits the player for PeriodicDamage, so staying stuck has a price.
  if (RagdollStatus* status = rdStatus.get())
    status->OnHit(DamageType::Instant, nullptr, PeriodicDamage, at, eng::Vector3::zero(), 0);
  if (now <= resistTime + ResistTimeout) return;
  // Turns each bone that has a rigidbody halfway to its local identity, so 40 degrees become 20.
  // The resistTime test above spaces these turns out by ResistTimeout.
  for (const BodyPart& part : bodyParts)
    if (eng::Transform* t = part.Transform.get(); t && t->gameObject()->GetComponent<eng::Rigidbody>())
      t->SetLocalRotation(eng::Quaternion::Slerp(t->localRotation(), eng::Quaternion::identity(), 0.5f));
  resistTime = now;
}

void RagdollWakeUper::Drowning(float waterDepth) {
  if (!humanoidNPC) return;
  // Cancels a stand-up that is waiting for its clip to end.
  SetRagdollWakeUpStatus(false);
  eng::Transform* hips = Bone(HumanBodyBones::Hips);
  if (!hips) return;
  auto* floating = hips->gameObject()->GetComponent<RagdollDrowning>();
  if (!floating) floating = hips->gameObject()->AddComponent<RagdollDrowning>();
  if (PoolManager* pool = PoolManager::InstanceOrNull()) {
    // The callback holds a Ref and not the bare pointer, because the component may be gone by the
    // time the pool runs it.
    eng::Ref<RagdollDrowning> added(floating);
    pool->AddBeforeReturnEvent(gameObject(), [added](eng::GameObject*) {
      if (RagdollDrowning* c = added.get()) eng::Destroy(c);
    });
  }
  // waterDepth serves as the height of the surface here: RagdollDrowning compares it with the
  // body's y.
  floating->Init(hips, waterDepth);
}

void RagdollWakeUper::SetupRagdollMark(eng::GameObject* objectForAttaching) {
  if (objectForAttaching && !objectForAttaching->GetComponent<RagdollMark>()) objectForAttaching->AddComponent<RagdollMark>();
}

// mainObjectDead chooses between leaving a body behind and letting the character stand up.
// callOnDieEvent counts only for a death, and instantly only affects where the character is
// placed.
void RagdollWakeUper::DeInitRagdoll(bool mainObjectDead, bool callOnDieEvent, bool instantly) {
  eng::GameObject* main = mainObject.get();
  if (!main) return;
  mainObject.Reset();  // first: the deaths this call raises come back here and must find it ended
  StopAllRoutines();
  eng::Transform* root = rootTransform.get();
  if (root) {
    eng::Transform* hips = Bone(HumanBodyBones::Hips);
    // A dead or cut-short body may lie away from its root, so the hips give the place; after a
    // full get-up PlaceRoot has already brought the root there.
    eng::Vector3 at = (mainObjectDead || instantly) && hips ? hips->position() : root->position();
    main->transform()->SetPositionAndRotation(at, root->rotation());
  }
  if (eng::Animator* a = anim.get()) {
    a->SetController(nullptr);
    a->SetEnabled(false);
  }
  RagdollStatus* status = rdStatus.get();
  // Leaves Health untouched, which the survivor's branch below still reads.
  if (status) status->DeInit();
  HitEntity* origin = mainHitEntity.get();
  Human* human = mainHuman.get();
  PoolManager* pool = PoolManager::InstanceOrNull();
  eng::GameObject* ragdoll = root ? root->gameObject() : nullptr;
  if (mainObjectDead) {
    if (callOnDieEvent && origin) origin->OnDieEventCaller();
    // A Human gets a deadline, 110 for a current time of 100 and a delay of 10; any other body is
    // handed to the pool with the delay itself.
    if (ragDollDestroyTime > 0) {
      if (human) human->DestroyRagdollTime = eng::Time::time() + ragDollDestroyTime;
      else if (pool && ragdoll) pool->ReturnToPoolWithDelay(ragdoll, ragDollDestroyTime);
    }
  } else {
    if (origin && status) {
      // Damage taken while lying counts: the character goes on with what the ragdoll had left.
      origin->Health.Current = status->Health.Current;
      eng::Log::Info("Ragdoll: " + main->name() + " stands again with " + std::to_string(static_cast<int>(origin->Health.Current)) +
                     " health");
    }
    if (human) {
      human->ClearCurrentRagdoll();
      if (auto* player = dynamic_cast<Player*>(human)) {
        if (auto* cameras = Character::CameraManager::Instance()) {
          // The mode is reset before the target and its config are set, so both apply to the mode
          // that stays active.
          if (cameras->GetCurrentCameraMode() != cameras->ActivateModeOnStart.get()) cameras->ResetCameraMode();
          cameras->SetCameraTarget(player->transform());
          if (auto* mode = cameras->GetCurrentCameraMode()) mode->SetCameraConfigMode("Default");
        }
        player->ResetRotation();
        player->SetEnabled(true);
        if (auto* controller = player->GetComponent<AnimationController>()) controller->ResetCollisionNormal();
      }
      human->CheckReloadOnWakeUp();
    }
    // Activated only after position, health and the player's controls have been set.
    main->SetActive(true);
  }
  // Needs the parent, so it runs before the get-up object goes back to the pool.
  if (eng::Transform* parent = transform()->parent()) SetupRagdollMark(parent->gameObject());
  if (!pool) return;
  pool->ReturnToPool(gameObject());
  // An NPC's ragdoll is a pool copy of its own (a humanoid's is handed back above): it goes once the NPC stands.
  if (!mainObjectDead && !human && ragdoll) pool->ReturnToPool(ragdoll);
}

// The keys are separate strings, so renaming a member does not change the name it is registered
// under.
void RagdollWakeUper::Reflect(eng::TypeBuilder<RagdollWakeUper>& t) {
  t.Field("BlendTime", &RagdollWakeUper::BlendTime)
      .Field("RayLayerMask", &RagdollWakeUper::RayLayerMask)
      .Field("WakeUpAnimController", &RagdollWakeUper::WakeUpAnimController)
      .Field("WakeUpFromChestAnimLength", &RagdollWakeUper::WakeUpFromChestAnimLength)
      .Field("WakeUpFromBackAnimationLength", &RagdollWakeUper::WakeUpFromBackAnimationLength);
}

}  // namespace Game::Enemy
