/*
 * Runs the life of a computer driver from seat to street. InitDriver builds the seated model and
 * its seat entity and hands them to the vehicle. The driver then leaves either through
 * DropRagdoll, in one call, or through ExitRoutine, spread over several frames. Both take the real
 * NPC from TakeDriverNpc and end in FinishLeaving, which returns this object to its pool. The
 * flags driverOnVehicle and npcUsable gate both ways out, so InitDriver has to run first, and an
 * exit that has begun blocks a second one.
 */
#include "Game/Vehicle/DummyDriver.h"

#include "Game/Character/CharacterController/FactionsManager.h"
#include "Game/Character/CharacterController/HitEntity.h"
#include "Game/Character/WaterSensor.h"
#include "Game/Enemy/BaseNPC.h"
#include "Game/Enemy/DriverStatus.h"
#include "Game/Enemy/HumanoidStatusNPC.h"
#include "Game/Enemy/SmartHumanoidController.h"
#include "Game/Enemy/SmartHumanoidWeaponController.h"
#include "Game/Enemy/SpecificNPCLinks.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "Game/Traffic/TrafficDriver.h"
#include "Game/Traffic/TrafficManager.h"
#include "Game/Vehicle/Autopilot.h"
#include "Game/Vehicle/DrivableVehicle.h"
#include "Game/Vehicle/VehicleSpecific.h"
#include "Game/Vehicle/VehicleStatus.h"
#include "eng/core/Fields.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Rigidbody.h"

namespace Game::Vehicle {

using Character::CharacterController::Faction;
using Character::CharacterController::FactionsManager;
using Enemy::BaseNPC;
using NPCType = Enemy::BaseNPC::NPCControllerType;

namespace {

GlobalComponent::PoolManager* Pools() { return GlobalComponent::PoolManager::InstanceOrNull(); }

// While seated, the model's colliders are triggers and its body is kinematic, so the NPC can sit
// inside the car without physics pushing the two apart. Each call with true needs a later call
// with false, or the NPC stays without solid collision.
void SetNpcSeated(BaseNPC& npc, bool seated) {
  if (Enemy::SpecificNPCLinks* links = npc.SpecificNpcLinks.get())
    for (auto& c : links->ModelColliders)
      if (c) c->SetIsTrigger(seated);
  if (eng::Rigidbody* body = npc.NPCRigidbody.get()) body->SetIsKinematic(seated);
}

// Gives nullptr when the current controller is missing or of another kind, so callers must test
// the result.
Enemy::SmartHumanoidController* SmartOf(BaseNPC& npc) {
  return dynamic_cast<Enemy::SmartHumanoidController*>(npc.CurrentController());
}

// Does nothing when the ragdoll has no hips or the hips carry no body. Call it after
// ReplaceOnRagdoll, since it is the ragdoll that is pushed.
void PushHips(Enemy::HumanoidStatusNPC& status, const eng::Vector3& force) {
  if (eng::Transform* hips = status.GetRagdollHips())
    if (auto* body = hips->GetComponent<eng::Rigidbody>()) body->AddForce(force);
}

}  // namespace

void DummyDriver::Reflect(eng::TypeBuilder<DummyDriver>& t) {
  t.Field("DriverModel", &DummyDriver::DriverModel)
      .Field("DriverNPC", &DummyDriver::DriverNPC)
      .Field("DriverVehStatusPrefab", &DummyDriver::DriverVehStatusPrefab)
      .Field("forceGetOutAnimationLength", &DummyDriver::forceGetOutAnimationLength)
      .Field("getOutAnimationLength", &DummyDriver::getOutAnimationLength)
      .Field("DriverDead", &DummyDriver::DriverDead)
      .Field("DriverStatus", &DummyDriver::DriverStatus_);
}

// Children are paired by name and not by index, so the two skeletons may differ in order and extra
// parts. With model children "spine" and "hat" and an ideal that has only "spine", the hat keeps
// its pose. The first namesake wins. The root's own local position is overwritten too, which
// callers must allow for.
void DummyDriver::CopyTransformRecurse(const eng::Transform* ideal, eng::Transform* model) {
  if (!ideal || !model) return;
  model->SetLocalPosition(ideal->localPosition());
  model->SetLocalRotation(ideal->localRotation());
  model->SetLocalScale(ideal->localScale());
  for (int i = 0; i < model->childCount(); ++i) {
    eng::Transform* child = model->GetChild(i);
    for (int j = 0; j < ideal->childCount(); ++j) {
      const eng::Transform* namesake = ideal->GetChild(j);
      if (namesake->gameObject()->name() == child->gameObject()->name()) {
        CopyTransformRecurse(namesake, child);
        break;
      }
    }
  }
}

// Looks at the template and not at a pooled copy, so an unusable NPC is found at seating time,
// before anything is taken for the exit. The first Smart link decides the answer; later links are
// not examined.
bool DummyDriver::CheckDriverNpc() {
  eng::GameObject* templ = DriverNPC.get();
  BaseNPC* npc = templ ? templ->GetComponent<BaseNPC>() : nullptr;
  if (npc)
    for (const auto& link : npc->Controllers)
      if (link.ControllerType == NPCType::Smart)
        return dynamic_cast<Enemy::SmartHumanoidController*>(link.Controller.get()) != nullptr;
  eng::Log::Error("DummyDriver: driver NPC " + (templ ? templ->name() : std::string("(none)")) + " of " +
                  gameObject()->name() + " has no smart fighter controller; the driver stays seated");
  return false;
}

void DummyDriver::InitDriver(DrivableVehicle* vehicle) {
  GlobalComponent::PoolManager* pools = Pools();
  if (!DriverModel || !vehicle || !pools) return;
  driverOnVehicle = true;
  eng::Transform* at = vehicle->transform();
  // The vehicle's position is only a starting place: the pose copy at the end replaces the local
  // transform with the skeleton's root when the vehicle has a Skeleton.
  eng::GameObject* model = pools->GetFromPool(DriverModel.get(), at->position(), at->rotation());
  if (!model) return;
  model->transform()->SetParent(transform(), true);
  initedDriverModel = model;
  localDrivableVehicle = vehicle;
  npcUsable = CheckDriverNpc();
  // A seat object still held from an earlier seating is kept, so a driver never owns two.
  if (!driverStatusGO && DriverVehStatusPrefab) {
    eng::GameObject* seat = pools->GetFromPool(DriverVehStatusPrefab.get());
    if (seat) {
      eng::Transform* hips = model->transform()->Find("metarig/hips");
      if (!hips) {
        eng::Log::Warning("DummyDriver: model " + model->name() + " has no metarig/hips; the seat sits on the model");
        hips = model->transform();
      }
      VehicleSpecific* spec = vehicle->VehicleSpecificPrefab.get();
      seat->transform()->SetParent(hips, false);
      seat->transform()->SetLocalPosition(spec ? spec->DriverStatusPosition : eng::Vector3::zero());
      seat->transform()->SetLocalRotation(eng::Quaternion::Euler(spec ? spec->DriverStatusRotation : eng::Vector3::zero()));
      driverStatusGO = seat;
      eng::Ref<DummyDriver> self(this);
      // A pooled object outlives its return, so the reference would not empty by itself. Clearing
      // it here, whichever way the seat goes back, keeps this driver from touching a seat that
      // another vehicle has since taken.
      pools->AddBeforeReturnEvent(seat, [self](eng::GameObject*) {
        if (DummyDriver* d = self.get()) d->driverStatusGO.Reset();
      });
    }
  }
  DriverStatus_ = driverStatusGO ? driverStatusGO->GetComponent<Enemy::DriverStatus>() : nullptr;
  // The seat entity is found and initialised before SetDummyDriver, because the vehicle takes that
  // entity as its driver.
  if (Enemy::DriverStatus* status = DriverStatus_.get()) status->Init(gameObject(), vehicle->DriverIsVulnerable());
  vehicle->SetDummyDriver(this);
  eng::Ref<DummyDriver> self(this);
  // Ties the seat object to this driver's own return, which covers the exits where DeInitDriver
  // stops early because the model is already gone.
  pools->AddBeforeReturnEvent(this, [self](eng::GameObject*) {
    DummyDriver* d = self.get();
    auto* p = Pools();
    if (d && p && d->driverStatusGO) p->ReturnToPool(d->driverStatusGO.get());
  });
  DriverDead = false;
  VehicleSpecific* spec = vehicle->VehicleSpecificPrefab.get();
  driverIdeal = spec ? spec->Skeleton.get() : nullptr;
  CopyTransformRecurse(driverIdeal.get(), model->transform());
}

// Without a seated model this returns at once and leaves the seat object and driverOnVehicle as
// they are, so a repeated call changes nothing.
void DummyDriver::DeInitDriver() {
  GlobalComponent::PoolManager* pools = Pools();
  if (!initedDriverModel) return;
  if (pools) pools->ReturnToPool(initedDriverModel.get());
  initedStatusNpc.Reset();
  driverIdeal.Reset();
  initedDriverModel.Reset();
  if (pools && driverStatusGO) pools->ReturnToPool(driverStatusGO.get());
  driverOnVehicle = false;
}

// The body stays seated: driverOnVehicle is not cleared, so a later exit can still take the corpse
// out. DriverDead then steers that exit to the corpse's timing and keeps it from taking a
// pedestrian slot.
void DummyDriver::DriverDie() {
  DrivableVehicle* vehicle = localDrivableVehicle.get();
  VehicleSpecific* spec = vehicle ? vehicle->VehicleSpecificPrefab.get() : nullptr;
  if (initedDriverModel && spec) CopyTransformRecurse(spec->SkeletonDead.get(), initedDriverModel->transform());
  DriverDead = true;
  if (!vehicle) return;
  if (auto* lane = vehicle->GetComponentInChildren<Traffic::TrafficDriver>())
    if (auto* pools = Pools()) pools->ReturnToPool(lane);
  if (auto* autopilot = vehicle->GetComponentInChildren<Autopilot>()) autopilot->DropPassangers();
  vehicle->StopVehicle();
}

BaseNPC* DummyDriver::TakeDriverNpc() {
  GlobalComponent::PoolManager* pools = Pools();
  eng::GameObject* go = pools && DriverNPC ? pools->GetFromPool(DriverNPC.get()) : nullptr;
  BaseNPC* npc = go ? go->GetComponent<BaseNPC>() : nullptr;
  // Carries the damage over: a driver hit down to 40 in the seat steps out with 40, not with the
  // pooled NPC's own value.
  if (npc && driverStatusGO && DriverStatus_)
    if (auto* status = go->GetComponent<Enemy::HumanoidStatusNPC>()) status->Health.Current = DriverStatus_->Health.Current;
  return npc;
}

void DummyDriver::TakePedestrianSlot(BaseNPC& npc) {
  auto* traffic = Traffic::TrafficManager::InstanceOrNull();
  auto* pools = Pools();
  // Both managers are required before the slot is taken, so none is taken without the event that
  // frees it.
  if (!traffic || !pools) return;
  traffic->TakePedestrianSlot(&npc);
  pools->AddBeforeReturnEvent(&npc, [](eng::GameObject*) {
    if (auto* t = Traffic::TrafficManager::InstanceOrNull()) t->FreePedestrianSlot();
  });
}

void DummyDriver::FinishLeaving() {
  DrivableVehicle* vehicle = localDrivableVehicle.get();
  if (vehicle) {
    vehicle->StopVehicle();
    if (auto* lane = vehicle->GetComponentInChildren<Traffic::TrafficDriver>())
      if (auto* pools = Pools()) pools->ReturnToPool(lane);
  }
  DeInitDriver();
  // The IsInUse test avoids returning an object that is already back in the pool. This is the last
  // step because the pool may hand the object out again afterwards.
  if (auto* pools = Pools(); pools && pools->IsInUse(gameObject())) pools->ReturnToPool(gameObject());
}

void DummyDriver::DropRagdoll(HitEntity* disturber, const eng::Vector3& direction, bool canWakeUp, bool isOnWater,
                              float waterHight) {
  if (!initedDriverModel || !driverOnVehicle || !npcUsable) return;
  BaseNPC* npc = TakeDriverNpc();
  auto* status = npc ? npc->GetComponent<Enemy::HumanoidStatusNPC>() : nullptr;
  if (!status) return;
  DrivableVehicle* vehicle = localDrivableVehicle.get();
  VehicleSpecific* spec = vehicle ? vehicle->VehicleSpecificPrefab.get() : nullptr;
  // The NPC gets the seated pose before it becomes a ragdoll, so the fall starts from the seat and
  // not from a standing pose.
  if (npc->RootModel && spec) CopyTransformRecurse(spec->Skeleton.get(), npc->RootModel->transform());
  eng::Transform* seated = initedDriverModel->transform();
  npc->transform()->SetPositionAndRotation(seated->position(), seated->rotation());
  // The pose copy also moved the model's root by the skeleton's offset. The NPC already stands
  // where the seated model is, so that offset is cleared to keep it from counting twice.
  if (npc->RootModel) npc->RootModel->transform()->SetLocalPosition(eng::Vector3::zero());
  npc->QuietControllerType = NPCType::Pedestrian;
  if (!DriverDead) TakePedestrianSlot(*npc);
  // With no disturber the NPC gets no target and no crime is reported; it just falls.
  if (disturber) {
    Enemy::BaseControllerNPC* controller = nullptr;
    npc->ChangeController(NPCType::Smart, controller);
    status->OnStatusAlarm(disturber);
    if (auto* smart = SmartOf(*npc)) {
      smart->AddPersonalTarget(disturber);
      smart->InitBackToDummyLogic();
    }
    if (disturber->Faction_ == Faction::Player) {
      if (canWakeUp && DriverStatus_) FactionsManager::Instance().PlayerAttackHuman(DriverStatus_.get());
      else FactionsManager::Instance().CommitedACrime();
    }
  }
  status->IsInWater = isOnWater;
  status->LastWaterHeight = waterHight - 1.6f;
  status->ReplaceOnRagdoll(canWakeUp);
  PushHips(*status, direction * DropForce);
  FinishLeaving();
}

void DummyDriver::InitOutOfVehicle(bool force, HitEntity* disturber, bool isReplaceOnRagdoll) {
  if (!initedDriverModel || !driverOnVehicle || !npcUsable) return;
  StartRoutine(ExitRoutine(force, eng::Ref<HitEntity>(disturber), isReplaceOnRagdoll));
}

eng::Routine DummyDriver::ExitRoutine(bool force, eng::Ref<HitEntity> disturber, bool isReplaceOnRagdoll) {
  // Step 1: the NPC is made inside the car.
  driverOnVehicle = false;
  DrivableVehicle* vehicle = localDrivableVehicle.get();
  if (vehicle && !vehicle->CurrentDriver)
    if (VehicleStatus* vs = vehicle->GetVehicleStatus()) vs->Faction_ = Faction::NoneFaction;
  BaseNPC* npc = TakeDriverNpc();
  if (!npc) co_return;
  eng::Ref<BaseNPC> npcRef(npc);
  if (npc->WaterSensor) npc->WaterSensor->Reset();
  // The choice is kept in a local and copied into the event, so taking and freeing stay paired
  // even if DriverDead is reset by a new seating before the NPC returns.
  bool slot = !DriverDead;
  if (slot) {
    if (auto* traffic = Traffic::TrafficManager::InstanceOrNull()) traffic->TakePedestrianSlot(npc);
  }
  Enemy::BaseControllerNPC* controller = nullptr;
  npc->ChangeController(NPCType::Smart, controller);
  if (auto* pools = Pools())
    pools->AddBeforeReturnEvent(npc, [npcRef, slot](eng::GameObject*) {
      if (BaseNPC* n = npcRef.get(); n && n->WaterSensor) n->WaterSensor->Reset();
      if (slot)
        if (auto* t = Traffic::TrafficManager::InstanceOrNull()) t->FreePedestrianSlot();
    });
  auto* smart = dynamic_cast<Enemy::SmartHumanoidController*>(controller);
  if (!smart) co_return;  // CheckDriverNpc vouched for the template
  eng::Ref<Enemy::SmartHumanoidController> smartRef(smart);
  smart->InitBackToDummyLogic();
  initedStatusNpc = npc->GetComponent<Enemy::HumanoidStatusNPC>();
  // Parented with its world pose kept, so the NPC moves along with the car until step 3 lets it
  // go.
  if (vehicle) npc->transform()->SetParent(vehicle->transform(), true);
  SetNpcSeated(*npc, true);
  if (smart->AnimationController && vehicle) smart->AnimationController->StartInCar(vehicle->GetVehicleType(), force, DriverDead);
  co_await eng::EndOfFrame{};

  // Step 2: on the exit point, the seated model gone.
  if (!npcRef || !smartRef) co_return;
  if (smart->WeaponController) smart->WeaponController->HideWeapon();
  smart->gameObject()->SetActive(false);
  vehicle = localDrivableVehicle.get();
  if (vehicle) {
    eng::Transform* point = vehicle->EnterPoint(force ? 2 : DriverDead ? 4 : 0);
    npc->transform()->SetPositionAndRotation(point->position(), point->rotation());
  }
  if (auto* pools = Pools(); pools && initedDriverModel) pools->ReturnToPool(initedDriverModel.get());
  initedDriverModel.Reset();
  VehicleSpecific* spec = vehicle ? vehicle->VehicleSpecificPrefab.get() : nullptr;
  // Death outranks force here, while force outranks death for the exit point above. A dead driver
  // forced out therefore uses point 2 but waits 1.7 s; a living one leaving freely waits
  // getOutAnimationLength, 2.8 s by default.
  float wait = DriverDead ? CorpseFallAnimationLength
               : force    ? (spec ? spec->forceGetOutAnimationLength : forceGetOutAnimationLength)
                          : getOutAnimationLength;
  co_await eng::WaitForSeconds{wait};

  // Step 3: the NPC acts on its own.
  if (!npcRef || !smartRef) co_return;
  if (smart->WeaponController) smart->WeaponController->ShowWeapon();
  smart->gameObject()->SetActive(true);
  SetNpcSeated(*npc, false);
  npc->transform()->SetParent(nullptr, true);
  Enemy::HumanoidStatusNPC* status = initedStatusNpc.get();
  if (DriverDead) {
    if (status) status->ReplaceOnRagdoll(false);
  } else {
    npc->QuietControllerType = NPCType::Pedestrian;
    smart->InitBackToDummyLogic();
    if (isReplaceOnRagdoll && status) {
      status->ReplaceOnRagdoll(true);
      PushHips(*status, -transform()->forward() * DropForce);
    } else {
      // Only the heading is kept, so the NPC stands upright beside a tilted car: angles of (20,
      // 90, 10) become (0, 90, 0).
      npc->transform()->SetRotation(eng::Quaternion::Euler(0, npc->transform()->eulerAngles().y, 0));
    }
  }
  if (HitEntity* by = disturber.get(); by && status) {
    status->OnStatusAlarm(by);
    smart->AddPersonalTarget(by);
    if (by->Faction_ == Faction::Player && force) FactionsManager::Instance().CommitedACrime();
  }
  if (DummyExitEvent.HasListeners()) {
    // The listeners are copied and cleared before the call, so each is raised for one exit only,
    // and one added by a listener during the call is kept for the next.
    DummyEvent raised = DummyExitEvent;
    DummyExitEvent.Clear();
    raised();
  }
  // The model went back in step 2, so DeInitDriver stops at its first test here and the seat
  // object is returned by the event InitDriver registered.
  FinishLeaving();
}

}  // namespace Game::Vehicle
