#pragma once
// The fighting behaviour of an NPC. So far it keeps its three tiers of targets (personal, in sight, secondary)
// by the rules of who may be added and removed, and can be armed to hand the character back to its quiet
// controller; it stands still. Decisions, movement, weapons and animation come with the fighter itself.
#include <vector>

#include "Game/Enemy/BaseControllerNPC.h"
#include "Game/Enemy/SpecificNPCLinks.h"

namespace Game::Character::CharacterController {
class HitEntity;
}

namespace Game::Enemy {

class BaseStatusNPC;

class SmartHumanoidController : public BaseControllerNPC {
  ENG_TYPE(SmartHumanoidController, BaseControllerNPC)

 public:
  using HitEntity = Character::CharacterController::HitEntity;

  static constexpr float BackToTargetSearchingTime = 0.5f;

  bool DebugLog = false;
  ActionType NPCActionType = ActionType::Neutral;  // taken from the character's links on Init
  float SprintDurationTime = 2;                    // taken from the character's links on Init
  bool IsFCKingManiac = false;
  bool VehiclesAsTargets = false;  // the sight trigger adds every vehicle as a secondary target

  static void Reflect(eng::TypeBuilder<SmartHumanoidController>& t);

  void Init(BaseNPC* npc) override;
  void DeInit() override;

  // An entity to hunt: personal and in sight. Only while initialised, and never a Friendly one.
  void AddPersonalTarget(HitEntity* target);
  // A seen entity: not Friendly, not the character itself nor a part of it.
  void AddTarget(HitEntity* target, bool toSecondary);
  // Leaving the sight: the player stays; a fleeing fighter keeps watching; personal targets stay.
  void RemoveTarget(HitEntity* target, bool fromSighnLine);
  // Arms the return to the quiet controller once the targets are lost.
  void InitBackToDummyLogic();

  const std::vector<eng::Ref<HitEntity>>& PersonalTargets() const { return personalTargets; }
  const std::vector<eng::Ref<HitEntity>>& TargetsInSight() const { return targetInSightSensor; }
  const std::vector<eng::Ref<HitEntity>>& SecondaryTargets() const { return secondaryTargetInSightSensor; }
  bool BackToDummyArmed() const { return changeOnDummy; }

 private:
  bool Attackable(HitEntity* target) const;
  void OnStatusHit(HitEntity* attacker);

  std::vector<eng::Ref<HitEntity>> personalTargets, targetInSightSensor, secondaryTargetInSightSensor;
  eng::Ref<BaseStatusNPC> currentStatus;
  int hitToken = 0, backToDummyHitToken = 0;
  bool changeOnDummy = false;
  float BackToTargetSearching = 0;
};

}  // namespace Game::Enemy
