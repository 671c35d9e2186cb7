/*
 * Swaps a humanoid NPC for a pooled ragdoll when it is knocked over or dies. The ReplaceOnRagdoll
 * overloads all end in the one with the bool and the out pointer, which poses and launches the
 * body, switches the NPC off and then either leaves a corpse or attaches a get-up controller.
 * While currentRagdoll is set, no second swap happens; it is cleared when that ragdoll goes back
 * to its pool or when the NPC is deinitialised.
 */
#include "Game/Enemy/HumanoidStatusNPC.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "Game/Character/CharacterController/FactionsManager.h"
#include "Game/Character/CharacterController/PlayerDieManager.h"
#include "Game/Character/CharacterWaterSensor.h"
#include "Game/Enemy/BaseNPC.h"
#include "Game/Enemy/RagdollDrowning.h"
#include "Game/Enemy/RagdollMark.h"
#include "Game/Enemy/RagdollWakeUper.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "eng/core/Fields.h"
#include "eng/core/Layers.h"
#include "eng/core/Log.h"
#include "eng/physics/Rigidbody.h"

namespace Game::Enemy {

using Character::CharacterController::Faction;
using Character::CharacterController::FactionsManager;
using GlobalComponent::PoolManager;

void HumanoidStatusNPC::Reflect(eng::TypeBuilder<HumanoidStatusNPC>& t) {
  t.Field("WaterSensor", &HumanoidStatusNPC::WaterSensor)
      .Field("Ragdollable", &HumanoidStatusNPC::Ragdollable)
      .Field("Ragdoll", &HumanoidStatusNPC::Ragdoll)
      .Field("RagdollDestroyTime", &HumanoidStatusNPC::RagdollDestroyTime)
      .Field("RagdollWakeUper", &HumanoidStatusNPC::RagdollWakeUper)
      .Field("IsTransformer", &HumanoidStatusNPC::IsTransformer);
}

void HumanoidStatusNPC::Awake() {
  BaseStatusNPC::Awake();
  if (SmallDynamicLayerNumber == -1) SmallDynamicLayerNumber = eng::LayerMask::NameToLayer("SmallDynamic");
}

void HumanoidStatusNPC::Init() {
  BaseStatusNPC::Init();
  if (Character::CharacterWaterSensor* sensor = WaterSensor.get()) sensor->Init(this);
}

void HumanoidStatusNPC::DeInit() {
  BaseStatusNPC::DeInit();
  // The corpse may outlast this use of the NPC. Dropping the references here lets the next life
  // have a ragdoll of its own.
  IsInWater = false;
  currentRagdoll.Reset();
  currentWakeUper.Reset();
}

// ---- damage ----

void HumanoidStatusNPC::OnHit(DamageType damageType, HitEntity* owner, float damage, const eng::Vector3& hitPos,
                              const eng::Vector3& hitVector, float defenceReduction) {
  if (owner && owner->Faction_ == Faction::Player) FactionsManager::Instance().PlayerAttackHuman(this);
  BaseStatusNPC::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
}

void HumanoidStatusNPC::Drowning(float waterHight, float drowningDamageCounter) {
  // Set before the hit, because a hit that kills makes the ragdoll at once, and the swap reads
  // this flag to decide whether the body sinks.
  IsInWater = true;
  // A counter of 0.5 takes 6 health. There is no owner, so drowning neither alarms neighbours nor
  // counts as an attack by the player.
  OnHit(DamageType::Water, nullptr, drowningDamageCounter * DeductedHpForDrowning, eng::Vector3::zero(),
        eng::Vector3::zero(), 0);
  LastWaterHeight = waterHight;
}

void HumanoidStatusNPC::OnCollisionSpecific(const eng::Collision*) {
  // A collision that killed has already made the corpse and pooled the NPC: another ragdoll would be a
  // second body.
  if (IsDead()) return;
  // Also reached from the speed check, where no damage was done. The NPC is alive here, so its
  // ragdoll may get up again.
  if (Ragdollable) ReplaceOnRagdoll(true);
}

void HumanoidStatusNPC::OnDie() {
  if (Dead) return;
  // Every kill of a person by the player is a crime, whatever the faction.
  if (HitEntity* killer = LastHitOwner.get(); killer && killer->Faction_ == Faction::Player)
    FactionsManager::Instance().CommitedACrime();
  // An NPC that dies while already lying as a ragdoll keeps that body; its get-up controller is
  // shut down instead of a second body being made.
  if (!currentRagdoll) {
    // The death goes on without a body rather than leaving the NPC at zero health outside its pool.
    try {
      ReplaceOnRagdoll(false);
    } catch (const std::exception& e) {
      eng::Log::Error(std::string("HumanoidStatusNPC: ") + e.what());
    }
  } else if (Enemy::RagdollWakeUper* waker = currentWakeUper.get()) {
    waker->DeInitRagdoll(true, false, false);
  }
  // Comes after the swap, because it returns the NPC to its pool, while the ragdoll needs the
  // NPC's position, pose and last hit.
  BaseStatusNPC::OnDie();
}

// ---- ragdoll ----

eng::Transform* HumanoidStatusNPC::GetRagdollHips() const {
  return currentRagdoll ? currentRagdoll->transform()->Find(HipsPath) : nullptr;
}

void HumanoidStatusNPC::ReplaceOnRagdoll(bool canWakeUp) {
  eng::GameObject* dropped = nullptr;
  ReplaceOnRagdoll(canWakeUp, dropped);
}

void HumanoidStatusNPC::ReplaceOnRagdoll(bool canWakeUp, const eng::Vector3& forceVector) {
  eng::GameObject* ragdoll = nullptr;
  ReplaceOnRagdoll(canWakeUp, ragdoll);
  // The swap was refused, so there is nothing to push.
  if (!ragdoll) return;
  eng::Transform* hips = ragdoll->transform()->Find(HipsPath);
  if (auto* body = hips ? hips->gameObject()->GetComponent<eng::Rigidbody>() : nullptr)
    body->AddForce(forceVector, eng::ForceMode::Impulse);
}

void HumanoidStatusNPC::ReplaceOnRagdoll(float health, eng::GameObject*& initedRagdoll) {
  // Zero health gives false, which means a corpse that stays down.
  ReplaceOnRagdoll(health > 0, initedRagdoll);
}

void HumanoidStatusNPC::ReplaceOnRagdoll(bool canWakeUp, eng::GameObject*& initedRagdoll) {
  // Cleared first, so a caller can tell a refused swap by the null.
  initedRagdoll = nullptr;
  if (!Ragdoll || currentRagdoll) return;
  PoolManager* pool = PoolManager::InstanceOrNull();
  if (!pool) throw std::runtime_error("Current ragdoll for object " + gameObject()->name() + " not inited!");

  eng::GameObject* ragdollTemplate = Ragdoll.get();
  // Only a final death of a non-robot looks for a ragdoll made for the damage type; when there is
  // none, the ordinary template stays.
  if (!canWakeUp && !IsTransformer)
    if (auto* deaths = Character::CharacterController::PlayerDieManager::Instance())
      if (eng::GameObject* specific = deaths->GetSpecificRagdoll(LastDamageType)) ragdollTemplate = specific;
  eng::GameObject* ragdoll = nullptr;
  // A failure in the pool is turned into the error below, which names the NPC. OnDie catches it
  // and lets the death go on.
  try {
    ragdoll = pool->GetFromPool(ragdollTemplate);
  } catch (const std::exception&) {
    ragdoll = nullptr;
  }
  if (!ragdoll) throw std::runtime_error("Current ragdoll for object " + gameObject()->name() + " not inited!");
  currentRagdoll = ragdoll;
  {
    // The callback can outlive the NPC, so it holds a reference that is checked when it runs. If
    // corpse A returns while the NPC already has ragdoll B, the comparison fails and B stays
    // registered.
    eng::Ref<HumanoidStatusNPC> self(this);
    // Only the ragdoll of this use: a dead body may go back long after the NPC has a new life.
    pool->AddBeforeReturnEvent(ragdoll, [self](eng::GameObject* obj) {
      HumanoidStatusNPC* s = self.get();
      if (!s || s->currentRagdoll.get() != obj) return;
      s->currentRagdoll.Reset();
      s->currentWakeUper.Reset();
    });
  }

  eng::Transform* self = transform();
  ragdoll->transform()->SetPositionAndRotation(self->position(), self->rotation());
  // The cap is written back to LastDamage. A hit of 50 counts as 30 and gives 6 times the hit
  // vector; a hit of 10 gives 2 times.
  LastDamage = std::min(LastDamage, VelocityTreshold);
  ragdollStartVelocity = LastHitVector * LastDamage / VelocityReduction;

  // Posed and launched while inactive: the bodies wake at the copied pose with the start velocity.
  ragdoll->SetActive(false);
  BaseNPC* root = BaseNPC_.get();
  if (eng::GameObject* model = root ? root->RootModel.get() : nullptr) {
    CopyTransformRecurse(model->transform(), ragdoll->transform());
  } else if (!poseProblemLogged) {
    // Logged once per NPC object, since the flag is not reset between uses. The ragdoll then keeps
    // its own pose at the NPC's place.
    poseProblemLogged = true;
    eng::Log::Error("HumanoidStatusNPC '" + gameObject()->name() + "': no root model to pose its ragdoll from");
  }
  ragdoll->SetActive(true);
  // Detached from any parent, so the body neither moves with it nor gets switched off with it.
  ragdoll->transform()->SetParent(nullptr);

  initedRagdoll = ragdoll;
  // Only after the pose has been copied. The NPC is switched off but not pooled here: on death
  // OnDie does that, and otherwise the get-up controller receives this object.
  gameObject()->SetActive(false);

  if (IsInWater) {
    auto* sinking = ragdoll->AddComponent<RagdollDrowning>();
    sinking->Init(GetRagdollHips(), LastWaterHeight);
    // The component belongs to this use of the ragdoll only. It is removed before the return, or
    // the next NPC to get this body would sink on dry land; the reference covers a component that
    // is already destroyed.
    eng::Ref<RagdollDrowning> added(sinking);
    pool->AddBeforeReturnEvent(ragdoll, [added](eng::GameObject*) {
      if (RagdollDrowning* c = added.get()) eng::Destroy(c);
    });
  }

  if (!canWakeUp) {
    // A pooled ragdoll may still carry the mark from an earlier use, so it is added only when
    // absent.
    if (eng::Transform* hips = GetRagdollHips(); hips && !hips->gameObject()->GetComponent<RagdollMark>())
      hips->gameObject()->AddComponent<RagdollMark>();
    if (RagdollDestroyTime > 0) pool->ReturnToPoolWithDelay(ragdoll, RagdollDestroyTime);
    return;
  }
  // Without a get-up template the ragdoll just lies.
  if (RagdollWakeUper) AttachWakeUper(*ragdoll);
}

void HumanoidStatusNPC::AttachWakeUper(eng::GameObject& ragdoll) {
  // A reused ragdoll may still have a get-up controller among its children, even an inactive one;
  // that one is taken before a new copy is fetched.
  auto* waker = ragdoll.GetComponentInChildren<Enemy::RagdollWakeUper>(true);
  if (!waker) {
    PoolManager& pool = PoolManager::Instance();
    eng::GameObject* copy = pool.GetFromPool(RagdollWakeUper.get());
    waker = copy ? copy->GetComponent<Enemy::RagdollWakeUper>() : nullptr;
    if (!waker) {
      eng::Log::Error("HumanoidStatusNPC '" + gameObject()->name() + "': its get-up template has no RagdollWakeUper");
      // The useless copy goes back, otherwise it would stay checked out of the pool.
      if (copy) pool.ReturnToPool(copy);
      return;
    }
    eng::Transform* hips = ragdoll.transform()->Find(HipsPath);
    // Hung on the hips, or on the ragdoll's root if that path is missing, and then centred there,
    // so that it follows the body.
    waker->transform()->SetParent(hips ? hips : ragdoll.transform(), false);
    waker->transform()->SetLocalPosition(eng::Vector3::zero());
    waker->transform()->SetLocalRotation(eng::Quaternion::identity());
  }
  currentWakeUper = waker;
  // Current health is handed over as it stands: an NPC knocked down at 40 of 100 lies there with
  // 40.
  waker->Init(gameObject(), Health.Max, Health.Current, Defence_, Faction_);
}

void HumanoidStatusNPC::CopyTransformRecurse(eng::Transform* mainModelTransform, eng::Transform* ragdoll) {
  // The parent is placed before its children, because moving it afterwards would drag them out of
  // their copied world pose.
  ragdoll->SetPositionAndRotation(mainModelTransform->position(), mainModelTransform->rotation());
  ragdoll->SetLocalScale(mainModelTransform->localScale());
  ragdoll->gameObject()->SetLayer(SmallDynamicLayerNumber);
  // Each matched body gets the same velocity, so the ragdoll starts off as one piece instead of
  // being pulled apart at the joints.
  if (auto* body = ragdoll->gameObject()->GetComponent<eng::Rigidbody>()) body->SetVelocity(ragdollStartVelocity);
  // Bones are paired by name among the children of an already matched pair, and the first match
  // wins. A ragdoll bone without a namesake is skipped with its whole branch and keeps its own
  // local pose, layer and velocity.
  for (eng::Transform* child : std::vector<eng::Transform*>(ragdoll->children()))
    for (eng::Transform* match : mainModelTransform->children())
      if (match->gameObject()->name() == child->gameObject()->name()) {
        CopyTransformRecurse(match, child);
        break;
      }
}

}  // namespace Game::Enemy
