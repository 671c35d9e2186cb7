#include "Game/Enemy/SmartHumanoidController.h"

#include <algorithm>

#include "Game/Character/CharacterController/FactionsManager.h"
#include "Game/Character/CharacterController/Player.h"
#include "Game/Enemy/BaseNPC.h"
#include "Game/Enemy/BaseStatusNPC.h"
#include "eng/anim/Animator.h"
#include "eng/core/Fields.h"

namespace Game::Enemy {

using Character::CharacterController::FactionsManager;
using Character::CharacterController::Relations;

namespace {
bool Holds(const std::vector<eng::Ref<SmartHumanoidController::HitEntity>>& list, const SmartHumanoidController::HitEntity* e) {
  return std::any_of(list.begin(), list.end(), [e](const auto& r) { return r.get() == e; });
}
void Drop(std::vector<eng::Ref<SmartHumanoidController::HitEntity>>& list, const SmartHumanoidController::HitEntity* e) {
  std::erase_if(list, [e](const auto& r) { return !r || r.get() == e; });
}
}  // namespace

void SmartHumanoidController::Reflect(eng::TypeBuilder<SmartHumanoidController>& t) {
  t.Field("DebugLog", &SmartHumanoidController::DebugLog)
      .Field("NPCActionType", &SmartHumanoidController::NPCActionType)
      .Field("SprintDurationTime", &SmartHumanoidController::SprintDurationTime)
      .Field("IsFCKingManiac", &SmartHumanoidController::IsFCKingManiac)
      .Field("VehiclesAsTargets", &SmartHumanoidController::VehiclesAsTargets);
}

void SmartHumanoidController::Init(BaseNPC* npc) {
  BaseControllerNPC::Init(npc);
  if (SpecificNPCLinks* links = npc->SpecificNpcLinks.get()) {
    NPCActionType = links->SmartActionType;
    SprintDurationTime = links->SmartSprintTime;
  }
  currentStatus = npc->StatusNpc.get();
  if (BaseStatusNPC* status = currentStatus.get()) {
    eng::Ref<SmartHumanoidController> self(this);
    hitToken = status->OnHitEvent.Add([self](HitEntity* attacker) {
      if (SmartHumanoidController* me = self.get()) me->AddPersonalTarget(attacker);
    });
  }
  // Stands where it is until its own movement arrives.
  if (eng::Animator* animator = npc->NPCAnimator.get()) animator->SetBool("Walk", false);
}

void SmartHumanoidController::DeInit() {
  if (BaseStatusNPC* status = currentStatus.get()) {
    status->OnHitEvent.Remove(hitToken);
    if (changeOnDummy) status->OnHitEvent.Remove(backToDummyHitToken);
  }
  hitToken = backToDummyHitToken = 0;
  changeOnDummy = false;
  currentStatus.Reset();
  personalTargets.clear();
  targetInSightSensor.clear();
  secondaryTargetInSightSensor.clear();
  BaseControllerNPC::DeInit();
}

bool SmartHumanoidController::Attackable(HitEntity* target) const {
  const BaseStatusNPC* own = currentStatus.get();
  if (!target || !own) return false;
  FactionsManager* factions = FactionsManager::InstanceOrNull();
  return !factions || factions->GetRelations(own->Faction_, target->Faction_) != Relations::Friendly;
}

void SmartHumanoidController::AddPersonalTarget(HitEntity* target) {
  if (!IsInited() || !Attackable(target)) return;
  if (!Holds(personalTargets, target)) personalTargets.emplace_back(target);
  AddTarget(target, false);
}

void SmartHumanoidController::AddTarget(HitEntity* target, bool toSecondary) {
  if (!IsInited() || !Attackable(target)) return;
  if (target == currentStatus.get()) return;
  BaseNPC* npc = CurrentControlledNpc.get();
  if (npc && target->transform()->IsChildOf(npc->transform())) return;
  auto& list = toSecondary ? secondaryTargetInSightSensor : targetInSightSensor;
  if (!Holds(list, target)) list.emplace_back(target);
}

void SmartHumanoidController::RemoveTarget(HitEntity* target, bool fromSighnLine) {
  if (!IsInited() || !target) return;
  if (fromSighnLine && dynamic_cast<Character::CharacterController::Player*>(target)) return;
  // (A fleeing fighter keeps its in-sight targets; fleeing comes with the decisions.)
  Drop(targetInSightSensor, target);
  Drop(secondaryTargetInSightSensor, target);
}

void SmartHumanoidController::InitBackToDummyLogic() {
  if (!IsInited() || changeOnDummy) return;
  if (BaseStatusNPC* status = currentStatus.get()) {
    eng::Ref<SmartHumanoidController> self(this);
    backToDummyHitToken = status->OnHitEvent.Add([self](HitEntity*) {
      if (SmartHumanoidController* me = self.get()) me->BackToTargetSearching = BackToTargetSearchingTime;
    });
  }
  changeOnDummy = true;
  BackToTargetSearching = BackToTargetSearchingTime;
}

}  // namespace Game::Enemy
