/*
 * The pool's Init starts the quiet controller, and every later switch passes through
 * ChangeController, which returns the old controller to its pool before taking a new one. The
 * current type and the controller reference are kept in step: both are empty when nothing runs.
 * FixedUpdate drives the slow step, which first uses up the grace time and then checks the sector.
 */
#include "Game/Enemy/BaseNPC.h"

#include "Game/Character/CharacterController/FactionsManager.h"
#include "Game/Character/WaterSensor.h"
#include "Game/Enemy/BaseControllerNPC.h"
#include "Game/Enemy/BaseStatusNPC.h"
#include "Game/Enemy/SmartHumanoidController.h"
#include "Game/Enemy/SpecificNPCLinks.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "Game/Traffic/SectorManager.h"
#include "eng/anim/Animator.h"
#include "eng/core/Fields.h"
#include "eng/core/Log.h"
#include "eng/physics/Rigidbody.h"

namespace Game::Enemy {

using Character::CharacterController::FactionsManager;
using Character::CharacterController::Relations;
using GlobalComponent::PoolManager;

void BaseNPC::NPCControllerLink::DescribeFields(eng::RecordFields<NPCControllerLink>& d) {
  d.Member("ControllerType", &NPCControllerLink::ControllerType).Member("Controller", &NPCControllerLink::Controller);
}

void BaseNPC::Reflect(eng::TypeBuilder<BaseNPC>& t) {
  t.Field("Controllers", &BaseNPC::Controllers)
      .Field("QuietControllerType", &BaseNPC::QuietControllerType)
      .Field("NPCRigidbody", &BaseNPC::NPCRigidbody)
      .Field("NPCAnimator", &BaseNPC::NPCAnimator)
      .Field("RootModel", &BaseNPC::RootModel)
      .Field("SpecificNpcLinks", &BaseNPC::SpecificNpcLinks)
      .Field("StatusNpc", &BaseNPC::StatusNpc)
      .Field("NPCPhrases", &BaseNPC::NPCPhrases)
      .Field("WaterSensor", &BaseNPC::WaterSensor);
}

const char* BaseNPC::TypeName(NPCControllerType type) {
  switch (type) {
    case NPCControllerType::None: return "None";
    case NPCControllerType::Simple: return "Simple";
    case NPCControllerType::Smart: return "Smart";
    case NPCControllerType::Pedestrian: return "Pedestrian";
  }
  // Reached by a number that matches no enumerator, so error messages still have a name to print.
  return "Unknown";
}

void BaseNPC::Awake() {
  // The phase is kept across pool uses: the caller lives as long as the object.
  slowUpdateProc.emplace([this] { SlowUpdate(); }, SlowUpdatePeriod);
  if (!WaterSensor) WaterSensor = GetComponentInChildren<Character::WaterSensor>();
}

void BaseNPC::FixedUpdate() {
  // The optional is empty until Awake has filled it.
  if (slowUpdateProc) slowUpdateProc->ProceedOnFixedUpdate();
}

void BaseNPC::Init() {
  ChangeController(QuietControllerType);
  // Restarted on each use, because a pooled object still has the used-up timer of its previous
  // life.
  toCheckSectorTimer = static_cast<float>(ToCheckSectorTime);
}

void BaseNPC::DeInit() { DropController(); }

// The controller is de-initialised while it is still attached to this NPC, and only then pooled.
// With nothing running, this merely clears the state, so repeated calls are harmless.
void BaseNPC::DropController() {
  if (BaseControllerNPC* running = currentNpcController.get()) {
    running->DeInit();
    PoolManager::Instance().ReturnToPool(running);
  }
  currentNpcController.Reset();
  currentControllerType = NPCControllerType::None;
}

void BaseNPC::ChangeController(NPCControllerType type) {
  BaseControllerNPC* ignored = nullptr;
  ChangeController(type, ignored);
}

void BaseNPC::ChangeController(NPCControllerType type, BaseControllerNPC*& controller) {
  // None has no link: asking for it is always the template fault below, also while nothing runs.
  if (type == currentControllerType && type != NPCControllerType::None) {
    controller = currentNpcController.get();
    return;
  }
  // The old controller goes before the new template is looked up. If that lookup or the pool
  // fails, the NPC is left with no controller, type None and a null result, and the same type can
  // be requested again.
  DropController();
  controller = nullptr;
  const NPCControllerLink* link = nullptr;
  for (const NPCControllerLink& l : Controllers)
    if (l.ControllerType == type) {
      link = &l;
      break;
    }
  if (!link || !link->Controller) {
    eng::Log::Error(std::string("Controller type '") + TypeName(type) + "' for NPC '" + gameObject()->name() +
                    "' not assigned!");
    return;
  }
  eng::Transform* t = transform();
  BaseControllerNPC* made = PoolManager::Instance().GetFromPool(link->Controller.get(), t->position(), t->rotation());
  if (!made) {
    eng::Log::Error(std::string("Controller template for '") + TypeName(type) + "' of NPC '" + gameObject()->name() +
                    "' has no controller");
    return;
  }
  made->transform()->SetParent(t, true);
  currentNpcController = made;
  // The reference is set before Init and the type after it, so during Init CurrentController
  // already gives the new controller while CurrentControllerType still says None.
  made->Init(this);
  currentControllerType = type;
  controller = made;
}

// The disturber's faction is compared with that of this NPC's status, so without a status the
// alarm is dropped. An NPC already running the smart controller keeps it and merely gains another
// target.
void BaseNPC::OnAlarm(Character::CharacterController::HitEntity* disturber) {
  BaseStatusNPC* status = StatusNpc.get();
  if (!disturber || !status) return;
  if (FactionsManager::Instance().GetRelations(disturber->Faction_, status->Faction_) == Relations::Friendly) return;
  BaseControllerNPC* controller = nullptr;
  ChangeController(NPCControllerType::Smart, controller);
  // The cast also covers a failed switch, where the controller is null, and a Smart link whose
  // template is of another class.
  if (auto* smart = dynamic_cast<SmartHumanoidController*>(controller)) {
    smart->AddPersonalTarget(disturber);
    smart->InitBackToDummyLogic();
  }
}

void BaseNPC::TryTalk(TalkingObject::PhraseType type) {
  if (TalkingObject* voice = NPCPhrases.get()) voice->TalkPhraseOfType(type);
}

void BaseNPC::SlowUpdate() {
  // The step that uses up the grace returns as well, so the sector check comes at the earliest on
  // the following one. If a step lasts one second, a grace of 1 falls to 0 in the first and the
  // second checks.
  if (toCheckSectorTimer > 0) {
    toCheckSectorTimer -= slowUpdateProc->DeltaTime();
    return;
  }
  // A scene without a sector grid keeps its NPCs.
  Traffic::SectorManager* sectors = Traffic::SectorManager::InstanceOrNull();
  if (!sectors || sectors->IsInActiveSector(transform()->position())) return;
  // This stays the last action, since the return to the pool ends this use of the object.
  if (PoolManager* pool = PoolManager::InstanceOrNull()) pool->ReturnToPool(gameObject());
}

}  // namespace Game::Enemy
