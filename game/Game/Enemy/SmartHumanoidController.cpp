#include "Game/Enemy/SmartHumanoidController.h"

#include <algorithm>

#include "Game/Character/CharacterController/HitEntity.h"
#include "Game/Enemy/BaseNPC.h"
#include "eng/core/Fields.h"

namespace Game::Enemy {

void SmartHumanoidController::Reflect(eng::TypeBuilder<SmartHumanoidController>&) {}

void SmartHumanoidController::AddTarget(HitEntity* newTarget, bool toSecondary) {
  if (!IsInited() || !newTarget) return;
  if (BaseNPC* npc = CurrentControlledNpc(); npc && newTarget->transform()->IsChildOf(npc->transform())) return;
  std::vector<eng::Ref<HitEntity>>& list = toSecondary ? secondaryTargets : targets;
  if (std::none_of(list.begin(), list.end(), [&](const eng::Ref<HitEntity>& t) { return t.get() == newTarget; }))
    list.push_back(newTarget);
}

void SmartHumanoidController::InitBackToDummyLogic() { initedBackToDummy = true; }

void SmartHumanoidController::DeInit() {
  targets.clear();
  secondaryTargets.clear();
  initedBackToDummy = false;
  BaseControllerNPC::DeInit();
}

}  // namespace Game::Enemy
