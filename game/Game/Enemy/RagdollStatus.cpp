/*
 * Holds the health of a ragdoll and connects its bones with the get-up logic. Init fits the named
 * bones with damage receivers, whose hits come back into OnHit here; the loss is then reported to
 * RagdollWakeUper, and a death goes on to the character's own entity. CheckWakeUpAbility polls the
 * same bones until they are still and then asks for the get-up. DeInit must follow an Init before
 * the next one, since it removes the receivers and the cached bodies.
 */
#include "Game/Enemy/RagdollStatus.h"

#include <algorithm>

#include "Game/Character/CharacterWaterSensor.h"
#include "Game/Character/Extras/EntityManager.h"
#include "Game/Enemy/RagdollDamageReciever.h"
#include "Game/Enemy/RagdollWakeUper.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "eng/core/Fields.h"
#include "eng/core/Log.h"

namespace Game::Enemy {

void RagdollStatus::Reflect(eng::TypeBuilder<RagdollStatus>& t) {
  t.Field("BoneSource", &RagdollStatus::BoneSource).Field("WaterSensor", &RagdollStatus::WaterSensor);
}

void RagdollStatus::CacheBodies(eng::GameObject& root) {
  rigidbodies.clear();
  for (eng::Rigidbody* body : root.GetComponentsInChildren<eng::Rigidbody>(true)) rigidbodies.emplace_back(body);
  rigidbodiesCached = true;
}

void RagdollStatus::Init(float maxHp, float currentHp, std::shared_ptr<Defence> newDefence, eng::GameObject* rootObject,
                         Faction newFaction) {
  mainRootObject = rootObject;
  Character::Extras::EntityManager::Instance().RegisterLivingRagdoll(this);
  wakeUper = GetComponent<RagdollWakeUper>();
  Health.Setup(currentHp, maxHp);
  // Without a new defence the one from before stays in force.
  if (newDefence) Defence_ = std::move(newDefence);
  Dead = false;
  Faction_ = newFaction;
  // A player may get up while still moving a little faster than an NPC: 0.3 against 0.1.
  canNotWakeUpSpeed = wakeUper && wakeUper->IsPlayer() ? CanNotWakeUpSpeedPlayer : CanNotWakeUpSpeedNpc;
  if (!rigidbodiesCached && rootObject) CacheBodies(*rootObject);
  if (Character::CharacterWaterSensor* sensor = WaterSensor.get()) sensor->Init(this);

  for (const eng::Ref<eng::Rigidbody>& ref : rigidbodies) {
    eng::Rigidbody* body = ref.get();
    if (!body) continue;
    eng::GameObject* bone = body->gameObject();
    const std::string& name = bone->name();
    // Bodies outside the list stay in rigidbodies for ApplyForce but get no receiver here, so they
    // do not delay the get-up.
    if (std::find(SourcedBonesNames.begin(), SourcedBonesNames.end(), name) == SourcedBonesNames.end()) continue;
    auto* reciever = bone->GetComponent<RagdollDamageReciever>();
    if (!reciever) reciever = bone->AddComponent<RagdollDamageReciever>();
    damageRecievers.emplace_back(reciever);
    reciever->RdStatus = this;
    reciever->Faction_ = newFaction;
    reciever->SetNPCShootVectorOffset(eng::Vector3::zero());
    reciever->rootParent = rootObject ? rootObject->transform() : nullptr;
    // A hit of 10 on the head reaches OnHit as 50, on another listed bone as 10.
    reciever->DamageMultiplier = name == HeadName ? HeadDamageMultiplier : DefaultDamageMultiplier;
    if (name != ChestName) continue;
    auto* pool = GlobalComponent::PoolManager::InstanceOrNull();
    eng::GameObject* sensor = pool && BoneSource ? pool->GetFromPool(BoneSource.get()) : nullptr;
    if (!sensor) {
      // The other bones still take hits and vote on stillness; only the chest goes without its sensor.
      if (!noSensorLogged)
        eng::Log::Error("RagdollStatus '" + gameObject()->name() + "': no chest sensor from the pool");
      noSensorLogged = true;
      continue;
    }
    sensor->transform()->SetParent(bone->transform(), false);
    sensor->transform()->SetLocalPosition(eng::Vector3::zero());
    sensor->transform()->SetLocalRotation(eng::Quaternion::identity());
    reciever->RecieverSensor = sensor;
  }
}

void RagdollStatus::CheckWakeUpAbility() {
  if (gameObject()->activeInHierarchy()) StartRoutine(WakeUpCheck());
}

eng::Routine RagdollStatus::WakeUpCheck() {
  co_await eng::WaitForSeconds{BeginCheckWakeUpAbilityTime};
  for (;;) {
    bool moving = false;
    // One bone above the limit keeps the whole body down; receivers that are gone do not count.
    for (const eng::Ref<RagdollDamageReciever>& r : damageRecievers)
      if (RagdollDamageReciever* reciever = r.get(); reciever && reciever->Magnitude() > canNotWakeUpSpeed) moving = true;
    RagdollWakeUper* w = wakeUper.get();
    if (!moving) {
      if (w) w->SetRagdollWakeUpStatus(true);
      // The check ends with the first still moment; a later fall has to start it anew through
      // CheckWakeUpAbility.
      co_return;
    }
    // A body that will not come to rest gets help from TryWakeup, which acts for players after a
    // waiting time.
    if (w) w->TryWakeup();
    co_await eng::WaitForSeconds{CheckWakeUpAbilityPeriod};
  }
}

void RagdollStatus::ApplyForce(eng::Rigidbody* appliedBodyPart, const eng::Vector3& force) {
  for (const eng::Ref<eng::Rigidbody>& ref : rigidbodies)
    if (eng::Rigidbody* body = ref.get())
      body->AddForce(body == appliedBodyPart ? force * ToSpecificBodyForceCounter : force, eng::ForceMode::VelocityChange);
}

void RagdollStatus::DeInit() {
  StopAllRoutines();
  for (const eng::Ref<RagdollDamageReciever>& r : damageRecievers)
    if (RagdollDamageReciever* reciever = r.get()) {
      // The sensor must go back to the pool while the receiver still knows it.
      reciever->DeInit();
      reciever->RdStatus.Reset();
      eng::Destroy(reciever);
    }
  damageRecievers.clear();
  rigidbodies.clear();
  // Left true, the flag would make the next Init skip the search and find no bones to equip.
  rigidbodiesCached = false;
  mainRootObject.Reset();
  Character::Extras::EntityManager::Instance().UnregisterRagdoll(this);
}

void RagdollStatus::OnHit(DamageType damageType, HitEntity* owner, float damage, const eng::Vector3& hitPos,
                          const eng::Vector3& hitVector, float defenceReduction) {
  RagdollWakeUper* w = wakeUper.get();
  // Copied before the damage is applied, since this hit may be the fatal one.
  if (HitEntity* origin = w ? w->OriginHitEntity() : nullptr) origin->KilledByAbillity = KilledByAbillity;
  HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
  // Read again, as a death during the base call may have ended the ragdoll.
  if ((w = wakeUper.get())) w->OnHealthChange(damage);
}

void RagdollStatus::OnDie() {
  if (Dead) return;
  // Set first, so a death that comes back here through the origin's Die stops at the test above.
  Dead = true;
  RagdollWakeUper* w = wakeUper.get();
  if (!w) return;
  if (HitEntity* origin = w->OriginHitEntity()) {
    origin->KilledByAbillity = KilledByAbillity;
    origin->Die(LastHitOwner.get());
  }
  // An NPC's ragdoll ends with its death; a player's is not ended from here.
  if (!w->IsPlayer()) w->DeInitRagdoll(true, true, false);
}

void RagdollStatus::Drowning(float waterDepth, float) {
  if (RagdollWakeUper* w = wakeUper.get()) w->Drowning(waterDepth);
  if (Dead) return;
  // Water kills whatever health is left, by calling OnDie directly.
  OnDie();
  if (eng::GameObject* root = mainRootObject.get())
    for (eng::Rigidbody* body : root->GetComponentsInChildren<eng::Rigidbody>(true)) body->SetVelocity(eng::Vector3::zero());
}

}  // namespace Game::Enemy
