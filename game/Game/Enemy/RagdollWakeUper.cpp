#include "Game/Enemy/RagdollWakeUper.h"

#include "Game/Character/CameraManager.h"
#include "Game/Character/CharacterController/Human.h"
#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/Modes/CameraMode.h"
#include "Game/Enemy/HumanoidStatusNPC.h"
#include "Game/Enemy/RagdollMark.h"
#include "Game/Enemy/RagdollStatus.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "eng/core/Layers.h"
#include "eng/core/Time.h"
#include "eng/physics/Physics.h"

namespace Game::Enemy {

using Character::CharacterController::Player;
using GlobalComponent::PoolManager;

void RagdollWakeUper::Awake() { BigDynamicLayerNumber = eng::LayerMask::NameToLayer("BigDynamic"); }

void RagdollWakeUper::Init(eng::GameObject* rootObject, float maxHp, float currentHp,
                           std::shared_ptr<Character::CharacterController::Defence> newDefence,
                           Character::CharacterController::Faction newFaction) {
  // The ragdoll's root is the top of the hierarchy the controller was parented into (root, metarig, hips).
  eng::Transform* hips = transform()->parent();
  eng::Transform* metarig = hips ? hips->parent() : nullptr;
  rootTransform = metarig && metarig->parent() ? metarig->parent() : transform()->root();
  mainObject = rootObject;
  mainHitEntity = rootObject ? rootObject->GetComponent<HitEntity>() : nullptr;
  mainHuman = dynamic_cast<Human*>(mainHitEntity.get());
  if (mainHuman) ragDollDestroyTime = mainHuman->DestroyTime;
  else if (auto* npc = dynamic_cast<HumanoidStatusNPC*>(mainHitEntity.get())) ragDollDestroyTime = npc->RagdollDestroyTime;
  else ragDollDestroyTime = 0;
  CurrentState = RagdollState::Ragdolled;
  rdStatus = GetComponent<RagdollStatus>();
  if (RagdollStatus* status = rdStatus.get()) {
    status->Init(maxHp, currentHp, std::move(newDefence), rootTransform->gameObject(), newFaction);
    status->CheckWakeUpAbility();
  }
  knockdownTime = eng::Time::time();
}

void RagdollWakeUper::SetRagdollWakeUpStatus(bool wakeUp) {
  if (!wakeUp) {
    if (CurrentState != RagdollState::Animated) return;
    CurrentState = RagdollState::Ragdolled;
    if (RagdollStatus* status = rdStatus.get()) status->CheckWakeUpAbility();
    return;
  }
  if (CurrentState != RagdollState::Ragdolled) return;
  knockdownTime = eng::Time::time();
  // No get-up animation yet: the character is handed back at once, unless it died meanwhile.
  HitEntity* origin = mainHitEntity.get();
  DeInitRagdoll(origin && origin->IsDead(), false, false);
}

eng::Transform* RagdollWakeUper::RagdollHips() const {
  eng::Transform* root = rootTransform.get();
  eng::Transform* hips = root ? root->Find("metarig/hips") : nullptr;
  return hips ? hips : root;
}

eng::Vector3 RagdollWakeUper::StandingPoint(const eng::Transform& hips) const {
  eng::Vector3 p = hips.position();
  const eng::Transform* root = rootTransform.get();
  float height = -1000;
  for (const eng::RaycastHit& hit :
       eng::Physics::RaycastAll(p + eng::Vector3::up() * 0.2f, eng::Vector3::down(), eng::Mathf::Infinity, RayLayerMask))
    if (hit.transform && !(root && hit.transform->IsChildOf(root)) && hit.point.y > height) height = hit.point.y;
  return height > -1000 ? eng::Vector3(p.x, height, p.z) : p;
}

void RagdollWakeUper::DeInitRagdoll(bool mainObjectDead, bool callOnDieEvent, bool instantly) {
  eng::GameObject* main = mainObject.get();
  if (!main) return;
  mainObject.Reset();
  if (eng::Transform* hips = RagdollHips()) {
    eng::Vector3 at = mainObjectDead || instantly ? hips->position() : StandingPoint(*hips);
    float yaw = rootTransform ? rootTransform->eulerAngles().y : 0;
    main->transform()->SetPositionAndRotation(at, eng::Quaternion::Euler(0, yaw, 0));
  }
  RagdollStatus* status = rdStatus.get();
  if (status) status->DeInit();
  HitEntity* origin = mainHitEntity.get();
  Human* human = mainHuman.get();
  PoolManager* pool = PoolManager::InstanceOrNull();
  eng::GameObject* ragdoll = rootTransform ? rootTransform->gameObject() : nullptr;
  if (mainObjectDead) {
    if (eng::Transform* hips = RagdollHips(); hips && !hips->gameObject()->GetComponent<RagdollMark>())
      hips->gameObject()->AddComponent<RagdollMark>();
    if (callOnDieEvent && origin) origin->OnDieEventCaller();
    if (ragDollDestroyTime > 0) {
      if (human) human->DestroyRagdollTime = eng::Time::time() + ragDollDestroyTime;
      else if (pool && ragdoll)
        pool->ReturnToPoolWithDelay(ragdoll, ragDollDestroyTime);
    }
  } else {
    if (origin && status) origin->Health.Current = status->Health.Current;
    if (human) {
      human->ClearCurrentRagdoll();
      if (auto* player = dynamic_cast<Player*>(human)) {
        if (auto* cameras = Character::CameraManager::Instance()) {
          if (cameras->GetCurrentCameraMode() != cameras->ActivateModeOnStart.get()) cameras->ResetCameraMode();
          cameras->SetCameraTarget(player->transform());
          if (auto* mode = cameras->GetCurrentCameraMode()) mode->SetCameraConfigMode("Default");
        }
      }
      human->CheckReloadOnWakeUp();
    }
    main->SetActive(true);
  }
  if (!pool) return;
  pool->ReturnToPool(gameObject());
  // An NPC's ragdoll is a pool copy of its own (a humanoid's is handed back above): it goes once the NPC stands.
  if (!mainObjectDead && !human && ragdoll) pool->ReturnToPool(ragdoll);
}

void RagdollWakeUper::Reflect(eng::TypeBuilder<RagdollWakeUper>& t) {
  t.Field("RayLayerMask", &RagdollWakeUper::RayLayerMask);
}

}  // namespace Game::Enemy
