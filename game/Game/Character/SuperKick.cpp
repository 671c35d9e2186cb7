/*
 * Lets the player kick the object standing in this component's trigger. The trigger callbacks hold
 * one target, FixedUpdate drops it when it is gone or too far and runs the cooldown, and Update
 * shows the button and, on a press, pays the stamina and schedules Kick. Kick then treats the
 * target by what it is: human, NPC body part, ragdoll, loose body, vehicle or prop. These steps
 * share lastTarget and the condition flags, so the target can change or vanish between the press
 * and the kick.
 */
#include "Game/Character/SuperKick.h"

#include "Game/Character/CharacterController/AnimationController.h"
#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/CharacterController/PlayerManager.h"
#include "Game/Character/Transformer.h"
#include "Game/Character/VehiclePush.h"
#include "Game/Enemy/BaseControllerNPC.h"
#include "Game/Enemy/BaseNPC.h"
#include "Game/Enemy/BodyPartDamageReciever.h"
#include "Game/Enemy/FightTarget.h"
#include "Game/Enemy/HumanoidStatusNPC.h"
#include "Game/Enemy/RagdollDamageReciever.h"
#include "Game/Enemy/RagdollWakeUper.h"
#include "Game/GlobalComponent/PointSoundManager.h"
#include "Game/Traffic/PseudoDynamicObject.h"
#include "Game/UI/Controls.h"
#include "Game/Vehicle/DrivableVehicle.h"
#include "eng/anim/Animator.h"
#include "eng/core/Layers.h"
#include "eng/core/Fields.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Rigidbody.h"

namespace Game::Character {

namespace CC = CharacterController;
using GlobalComponent::TypeOfSound;

namespace {
void PlaySound(const eng::Vector3& at, TypeOfSound sound) {
  if (auto* sounds = GlobalComponent::PointSoundManager::Instance()) sounds->PlaySoundAtPoint(at, sound);
}

// The first body named "hips" on the object or above it.
eng::Rigidbody* HipsBodyAbove(eng::Transform* t) {
  // A "hips" object without a rigidbody does not end the search; it goes on to the parents.
  for (; t; t = t->parent())
    if (t->name() == "hips")
      if (auto* body = t->GetComponent<eng::Rigidbody>()) return body;
  return nullptr;
}
}  // namespace

void SuperKick::Start() {
  if (!animationController) animationController = GetComponentInParent<CC::AnimationController>();
  CC::PlayerManager* players = CC::PlayerManager::Instance();
  // The parents are searched only when there is no player manager; a manager whose player is unset
  // leaves the player null.
  player = players ? players->Player.get() : GetComponentInParent<CC::Player>();
}

bool SuperKick::KickConditions() const {
  const CC::Player* p = player.get();
  // The timer must be strictly below 0, so a kick is still refused at exactly 0.
  if (!(isAbleToKick && isGrounded && isEnoughStamina && isEnoughClose) || !p || p->MoveToCar ||
      !p->gameObject()->activeInHierarchy() || !(kickTimer < 0))
    return false;
  const Transformer* transformer = p->IsTransformer ? p->Transformer_.get() : nullptr;
  // A player in the middle of a transformation cannot kick, though one already transformed can.
  return !(transformer && transformer->transformating);
}

void SuperKick::ShowButton(bool on) {
  // The button is touched only when its state differs, as Update calls this every frame.
  if (eng::GameObject* button = SuperKickButton.get(); button && button->activeSelf() != on) button->SetActive(on);
}

// The cooldown is left running, so a reset does not bring the next kick forward.
void SuperKick::Reset() {
  isAbleToKick = false;
  isInKickState = false;
  ShowButton(false);
}

void SuperKick::OnTriggerStay(eng::Collider* other) {
  if (isAbleToKick || !other) return;
  // The trigger sits inside the player: its own colliders and sensors are no targets.
  if (const CC::Player* p = player.get(); p && other->transform()->IsChildOf(p->transform())) return;
  // Nor is the ground under the player's feet, which the trigger always touches and would hold as the first
  // object, blocking every kick.
  if (other->gameObject()->layer() == eng::LayerMask::NameToLayer("Terrain")) return;
  // This flag also locks the choice: other objects in the trigger are ignored until the present
  // target is lost.
  isAbleToKick = true;
  lastTarget = other->gameObject();
  hitPosition = other->transform()->position();
}

void SuperKick::OnTriggerExit(eng::Collider* other) {
  // Only the held target's exit counts. lastTarget itself stays, so a kick already scheduled can
  // still land unless FixedUpdate finds the target too far away.
  if (other && other->gameObject() == lastTarget.get()) isAbleToKick = isInKickState = false;
}

void SuperKick::FixedUpdate() {
  const CC::AnimationController* controller = animationController.get();
  const CC::Player* p = player.get();
  isGrounded = controller && controller->AnimOnGround && !(p && p->IsSwiming);
  // A target destroyed or switched off in the trigger never leaves it: forget it, or the button would stay.
  if (isAbleToKick && !(lastTarget && lastTarget->activeInHierarchy())) {
    lastTarget = nullptr;
    isAbleToKick = false;
  }
  // The distance runs between the two transforms' positions, not their surfaces. Forgetting a
  // target that is too far also frees the place for a nearer object on a later trigger call.
  if (eng::GameObject* target = lastTarget.get()) {
    distance = (target->transform()->position() - transform()->position()).magnitude();
    isEnoughClose = distance <= MaxKickDistance;
    if (!isEnoughClose) {
      lastTarget = nullptr;
      isAbleToKick = false;
    }
  }
  // The timer has no lower limit: it keeps falling below 0, which means ready.
  kickTimer -= eng::Time::fixedDeltaTime();
}

void SuperKick::Update() {
  // The stamina flag read here was set at the end of the previous Update, so regained stamina
  // enables the button one frame later.
  const bool possible = KickConditions();
  ShowButton(possible);
  CC::Player* p = player.get();
  if (possible && UI::Controls::GetButtonDown(SuperKickAxisName)) {
    kickTimer = Cooldown;
    isInKickState = true;
    if (CC::AnimationController* controller = animationController.get())
      if (eng::Animator* animator = controller->MainAnimator.get(); animator && animator->runtimeAnimatorController())
        animator->SetTrigger("DoAbility");
    // The string is the name under which Reflect registers the method, so the two have to be
    // changed together. The delay lets the animation run before the hit lands.
    Invoke("Kick", TimeOffsetForAnimation);
    // The stamina is spent on the press and not given back if Kick finds no target. SetAmount
    // lowers the display without the reaction that Change would trigger.
    p->stats.stamina.SetAmount(-static_cast<float>(staminaForKick));
  }
  isEnoughStamina = p && p->stats.stamina.Current >= static_cast<float>(staminaForKick);
}

// Returns false without side effects when the target is no human, so Kick can try the next kind.
// It uses the player unchecked, relying on Kick's own test.
bool SuperKick::KickHumanoid(eng::GameObject& target) {
  auto* human = target.GetComponent<CC::Human>();
  if (!human) return false;
  // Whether the kick kills is asked before OnHit, because the ragdoll is created first and needs
  // the answer.
  const bool kills = human->DeadByDamage(kickDamage);
  currentMultipler = multipliers.human;
  eng::GameObject* ragdoll = nullptr;
  human->ReplaceOnRagdoll(!kills, ragdoll);
  human->OnHit(CC::DamageType::MeleeHit, player.get(), kickDamage, hitPosition, player->transform()->forward(), 0);
  // The ragdoll pointer stays null unless the call fills it; the human then takes the damage but
  // no push.
  if (eng::Rigidbody* body = ragdoll ? ragdoll->GetComponentInChildren<eng::Rigidbody>() : nullptr)
    Push(*body, multipliers.human);
  isInKickState = false;
  PlaySound(transform()->position(), TypeOfSound::KickHumen);
  return true;
}

bool SuperKick::KickBodyPart(eng::GameObject& target) {
  auto* part = target.GetComponent<Enemy::BodyPartDamageReciever>();
  // A body part stands for its owner: damage goes to the NPC behind it. A part with any other
  // owner returns false and is left to the rigidbody cases in Kick.
  auto* npc = part ? dynamic_cast<Enemy::HumanoidStatusNPC*>(part->RerouteEntity.get()) : nullptr;
  if (!npc) return false;
  Enemy::FightTargetThenCalmDown(npc->BaseNPC_.get(), player.get());
  if (npc->DeadByDamage(kickDamage)) npc->KilledByAbillity = Shop::WeaponNameList::Ability;
  if (npc->Ragdollable) {
    eng::GameObject* ragdoll = nullptr;
    // The ragdoll is given the health that will remain, as OnHit has not run yet: health 80 and
    // damage 30 pass 50.
    npc->ReplaceOnRagdoll(npc->Health.Current - kickDamage, ragdoll);
    eng::Transform* hips = npc->GetRagdollHips();
    if (eng::Rigidbody* body = hips ? hips->GetComponent<eng::Rigidbody>() : nullptr) Push(*body, multipliers.human);
  }
  npc->OnHit(CC::DamageType::MeleeHit, player.get(), kickDamage, hitPosition, player->transform()->forward(), 0);
  isInKickState = false;
  PlaySound(transform()->position(), TypeOfSound::KickHumen);
  return true;
}

void SuperKick::Kick() {
  eng::GameObject* target = lastTarget.get();
  CC::Player* p = player.get();
  // The target may have been dropped or destroyed during the delay since the press.
  if (!target || !p) {
    isInKickState = false;
    return;
  }
  // The target may have moved since the trigger noted its position, so the hit point is taken
  // again.
  hitPosition = target->transform()->position();
  if (debug) eng::Log::Info("Kick: " + target->name());
  // The kill is marked before any damage is dealt, so the mark is already there when the entity
  // dies.
  if (auto* entity = target->GetComponent<CC::HitEntity>(); entity && entity->DeadByDamage(kickDamage))
    entity->KilledByAbillity = Shop::WeaponNameList::SuperKick;
  // These two come first because they deal their own damage and push; going on would handle the
  // same target twice.
  if (KickHumanoid(*target) || KickBodyPart(*target)) return;

  const eng::Vector3 forward = p->transform()->forward();
  eng::Rigidbody* pushed = nullptr;
  if (eng::Rigidbody* own = target->GetComponent<eng::Rigidbody>()) {
    // A ragdoll part takes its own damage value instead of kickDamage and gets no push.
    if (auto* part = target->GetComponent<Enemy::RagdollDamageReciever>()) {
      if (auto* wakeUper = target->GetComponentInParent<Enemy::RagdollWakeUper>();
          wakeUper && wakeUper->CurrentState != Enemy::RagdollState::Ragdolled)
        wakeUper->SetRagdollWakeUpStatus(false);
      part->OnHit(CC::DamageType::MeleeHit, p, RagdollPartKickDamage, hitPosition, forward, 0);
      PlaySound(transform()->position(), TypeOfSound::KickHumen);
      isInKickState = false;
      return;
    }
    currentMultipler = multipliers.ragdoll;
    pushed = own;
    // If a hips body exists on the target or above it, that body is pushed in place of the part
    // that was hit.
    if (eng::Rigidbody* hips = HipsBodyAbove(target->transform())) {
      if (auto* wakeUper = hips->GetComponentInParent<Enemy::RagdollWakeUper>()) wakeUper->DeInitRagdoll(true, true, false);
      PlaySound(transform()->position(), TypeOfSound::KickHumen);
      pushed = hips;
    }
  } else if (eng::Rigidbody* parentBody = target->GetComponentInParent<eng::Rigidbody>()) {
    // The body found may belong to something other than a vehicle; the pointer is then null. The
    // kind returned picks the multiplier, and the parent body is pushed whatever the kind.
    auto* vehicle = parentBody->GetComponentInParent<Vehicle::DrivableVehicle>();
    switch (ReleaseVehicleForPush(vehicle, p)) {
      case PushedVehicleKind::Car: currentMultipler = multipliers.car; break;
      case PushedVehicleKind::Motorcycle: currentMultipler = multipliers.motorcycle; break;
      case PushedVehicleKind::None: currentMultipler = multipliers.none; break;
    }
    PlaySound(transform()->position(), TypeOfSound::KickCar);
    pushed = parentBody;
  } else if (auto* prop = target->GetComponent<Traffic::PseudoDynamicObject>()) {
    // The prop is made dynamic first and its body fetched afterwards; if there is still none, the
    // check below ends the kick without a push.
    prop->ReplaceOnDynamic(eng::Vector3::zero(), eng::Vector3::zero());
    currentMultipler = multipliers.PDO;
    pushed = prop->OwnRigidbody();
    PlaySound(transform()->position(), TypeOfSound::KickObj);
  }
  if (!pushed) {
    isInKickState = false;
    return;
  }
  Push(*pushed, currentMultipler);
}

void SuperKick::Push(eng::Rigidbody& r, float multiplier) {
  const eng::Transform* t = transform();
  // With IgnoreMass the force grows with the mass, which cancels it out: bodies of mass 2 and 200
  // gain the same speed. Horizontal force 10, mass 50 and multiplier 2 give 1000 forward.
  const float mass = IgnoreMass ? r.mass() : 1.0f;
  const eng::Vector3 force = (t->forward() * HorizontalPushForce + t->up() * VerticalPushForce) * mass * multiplier;
  // The force acts one unit above this object's position, not at the body's centre, so it can also
  // turn the body.
  r.AddForceAtPosition(force, t->position() + eng::Vector3::up(), eng::ForceMode::Force);
  r.AddTorque(-t->up());
  isInKickState = false;
}

void SuperKick::Reflect(eng::TypeBuilder<SuperKick>& t) {
  t.Field("SuperKickButton", &SuperKick::SuperKickButton)
      .Field("MainRigidbody", &SuperKick::MainRigidbody)
      .Field("GroundLayerMask", &SuperKick::GroundLayerMask)
      .Field("TimeOffsetForAnimation", &SuperKick::TimeOffsetForAnimation)
      .Field("kickDamage", &SuperKick::kickDamage)
      .Field("HorizontalPushForce", &SuperKick::HorizontalPushForce)
      .Field("VerticalPushForce", &SuperKick::VerticalPushForce)
      .Field("IgnoreMass", &SuperKick::IgnoreMass)
      .Field("staminaForKick", &SuperKick::staminaForKick)
      .Field("multipliers", &SuperKick::multipliers)
      .Field("debug", &SuperKick::debug)
      .Method("Kick", &SuperKick::Kick);
}

}  // namespace Game::Character
