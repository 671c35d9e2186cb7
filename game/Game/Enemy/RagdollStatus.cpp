#include "Game/Enemy/RagdollStatus.h"

#include "Game/Character/Extras/EntityManager.h"
#include "Game/Enemy/RagdollWakeUper.h"

namespace Game::Enemy {

void RagdollStatus::Init(float maxHp, float currentHp, std::shared_ptr<Defence> newDefence, eng::GameObject* rootObject,
                         Faction newFaction) {
  mainRootObject = rootObject;
  Character::Extras::EntityManager::Instance().RegisterLivingRagdoll(this);
  wakeUper = GetComponent<RagdollWakeUper>();
  Health.Setup(currentHp, maxHp);
  if (newDefence) Defence_ = std::move(newDefence);
  Dead = false;
  Faction_ = newFaction;
  canNotWakeUpSpeed = wakeUper && wakeUper->IsPlayer() ? CanNotWakeUpSpeedPlayer : CanNotWakeUpSpeedNpc;
  eng::Transform* hips = rootObject ? rootObject->transform()->Find("metarig/hips") : nullptr;
  hipsBody = hips ? hips->gameObject()->GetComponent<eng::Rigidbody>() : nullptr;
}

void RagdollStatus::CheckWakeUpAbility() {
  if (gameObject()->activeInHierarchy()) StartRoutine(WakeUpCheck());
}

eng::Routine RagdollStatus::WakeUpCheck() {
  co_await eng::WaitForSeconds{BeginCheckWakeUpAbilityTime};
  for (;;) {
    eng::Rigidbody* body = hipsBody.get();
    if (!body || body->velocity().magnitude() <= canNotWakeUpSpeed) {
      if (RagdollWakeUper* w = wakeUper.get()) w->SetRagdollWakeUpStatus(true);
      co_return;
    }
    co_await eng::WaitForSeconds{CheckWakeUpAbilityPeriod};
  }
}

void RagdollStatus::DeInit() {
  StopAllRoutines();
  hipsBody.Reset();
  mainRootObject.Reset();
  Character::Extras::EntityManager::Instance().UnregisterRagdoll(this);
}

void RagdollStatus::OnDie() {
  if (Dead) return;
  Dead = true;
  RagdollWakeUper* w = wakeUper.get();
  if (!w) return;
  if (HitEntity* origin = w->OriginHitEntity()) origin->Die(LastHitOwner.get());
  if (!w->IsPlayer()) w->DeInitRagdoll(true, true, false);
}

}  // namespace Game::Enemy
