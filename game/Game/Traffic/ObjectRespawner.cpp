/*
 * Spawns a pooled object at a point and notices when it goes back to the pool. OnEnable is the one
 * place that spawns; no timer runs, so an empty point stays empty until it is enabled again or
 * SetNewObject calls OnEnable. A before-return event on the spawned object leads to LostControl,
 * which clears the three references and restarts the wait after a kill or a pickup.
 */
#include "Game/Traffic/ObjectRespawner.h"

#include "Game/Character/CharacterController/HitEntity.h"
#include "Game/Character/Extras/EntityManager.h"
#include "Game/Enemy/BaseNPC.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "Game/PickUps/PickUpManager.h"
#include "eng/core/Fields.h"
#include "eng/core/Time.h"

namespace Game::Traffic {

void ObjectRespawner::Reflect(eng::TypeBuilder<ObjectRespawner>& t) {
  t.Field("ObjectPrefab", &ObjectRespawner::ObjectPrefab)
      .Field("ObjectType", &ObjectRespawner::ObjectType)
      .Field("RespawnTime", &ObjectRespawner::RespawnTime);
}

void ObjectRespawner::Prepare() {
  if (awaked) return;
  awaked = true;
  // An editor placeholder under the point goes; the first enable spawns at once.
  if (transform()->childCount() > 0) eng::Destroy(transform()->GetChild(0)->gameObject());
  // Backdated by a full wait: at time 10 with RespawnTime 60 this is -50, and OnEnable's test 10
  // >= -50 + 60 holds.
  lostControllTime = eng::Time::time() - RespawnTime;
}

void ObjectRespawner::OnEnable() {
  Prepare();
  auto* pool = GlobalComponent::PoolManager::InstanceOrNull();
  if (!controlledObject && ObjectPrefab && pool && eng::Time::time() >= lostControllTime + RespawnTime) {
    eng::Transform* self = transform();
    eng::GameObject* obj = pool->GetFromPool(ObjectPrefab.get(), self->position(), self->rotation());
    controlledObject = obj;
    if (ObjectType == RespawnedObjectType::Entity) {
      controlledEntity = obj->GetComponentInChildren<Character::CharacterController::HitEntity>();
      if (auto* npc = obj->GetComponent<Enemy::BaseNPC>()) {
        npc->QuietControllerType = Enemy::BaseNPC::NPCControllerType::Simple;
        npc->ChangeController(Enemy::BaseNPC::NPCControllerType::Simple);
      }
    } else {
      controlledPickup = obj->GetComponent<PickUps::PickUp>();
    }
    eng::Ref<ObjectRespawner> me(this);
    pool->AddBeforeReturnEvent(obj, [me](eng::GameObject* o) {
      if (ObjectRespawner* r = me.get()) r->LostControl(o);
    });
  }
  // Also reached with an object kept from an earlier enable. It becomes a sibling of the point,
  // not its child.
  if (eng::GameObject* obj = controlledObject.get()) {
    obj->transform()->SetParent(transform()->parent());
    obj->SetActive(true);
  }
}

void ObjectRespawner::LostControl(eng::GameObject* obj) {
  if (controlledObject.get() != obj) return;
  const bool killed = Character::Extras::EntityManager::Instance().EntityWasKilled(controlledEntity.get());
  auto* pickups = PickUps::PickUpManager::Instance();
  const bool taken = pickups && pickups->PickupWasTaked(controlledPickup.get());
  // An object returned for another reason leaves the time alone. After a kill at 100 with
  // RespawnTime 60, enables before 160 spawn nothing.
  if (killed || taken) lostControllTime = eng::Time::time();
  controlledObject.Reset();
  controlledEntity.Reset();
  controlledPickup.Reset();
}

void ControlableObjectRespawner::SetNewObject(eng::GameObject* newObject, int newObjectType, bool instantReturn) {
  if (!newObject) return;
  Prepare();
  // The return runs LostControl, which empties controlledObject so that OnEnable can spawn;
  // otherwise the live object stays and the new template waits.
  if (instantReturn && controlledObject)
    if (auto* pool = GlobalComponent::PoolManager::InstanceOrNull()) pool->ReturnToPool(controlledObject.get());
  ObjectPrefab = newObject;
  if (newObjectType != -1) ObjectType = static_cast<RespawnedObjectType>(newObjectType);
  // Set after the return, as LostControl may just have written the current time.
  lostControllTime = eng::Time::time() - 2 * RespawnTime;
  if (isActiveAndEnabled()) OnEnable();
}

}  // namespace Game::Traffic
