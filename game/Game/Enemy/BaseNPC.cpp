#include "Game/Enemy/BaseNPC.h"

#include <stdexcept>
#include <string>

#include "Game/Character/WaterSensor.h"
#include "Game/Enemy/BaseControllerNPC.h"
#include "Game/Enemy/BaseStatusNPC.h"
#include "Game/Enemy/SpecificNPCLinks.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "eng/anim/Animator.h"
#include "eng/core/Fields.h"
#include "eng/physics/Rigidbody.h"

namespace Game::Enemy {

namespace {
const char* TypeName(BaseNPC::NPCControllerType t) {
  switch (t) {
    case BaseNPC::NPCControllerType::Simple: return "Simple";
    case BaseNPC::NPCControllerType::Smart: return "Smart";
    case BaseNPC::NPCControllerType::Pedestrian: return "Pedestrian";
    case BaseNPC::NPCControllerType::None: break;
  }
  return "None";
}
}  // namespace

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
      .Field("WaterSensor", &BaseNPC::WaterSensor);
}

BaseControllerNPC* BaseNPC::ChangeController(NPCControllerType type) {
  if (type == currentControllerType && currentNpcController) return currentNpcController.get();
  if (BaseControllerNPC* running = currentNpcController.get()) {
    running->DeInit();
    if (auto* pool = GlobalComponent::PoolManager::InstanceOrNull()) pool->ReturnToPool(running->gameObject());
    else running->gameObject()->SetActive(false);
  }
  currentNpcController = nullptr;
  currentControllerType = NPCControllerType::None;
  const NPCControllerLink* link = nullptr;
  for (const NPCControllerLink& l : Controllers)
    if (l.ControllerType == type && l.Controller) {
      link = &l;
      break;
    }
  if (!link)
    throw std::logic_error(std::string("Controller type '") + TypeName(type) + "' for NPC '" + gameObject()->name() +
                           "' not assigned!");
  eng::GameObject* copy = nullptr;
  if (auto* pool = GlobalComponent::PoolManager::InstanceOrNull())
    copy = pool->GetFromPool(link->Controller.get(), transform()->position(), transform()->rotation());
  else
    copy = eng::Instantiate(link->Controller.get(), transform()->position(), transform()->rotation());
  BaseControllerNPC* controller = copy ? copy->GetComponent<BaseControllerNPC>() : nullptr;
  if (!controller) return nullptr;
  copy->transform()->SetParent(transform());
  currentNpcController = controller;
  controller->Init(this);
  currentControllerType = type;
  return controller;
}

}  // namespace Game::Enemy
