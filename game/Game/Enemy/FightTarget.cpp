/*
 * Switches the NPC to its smart controller, which ChangeController hands back by reference, and
 * sets the target before arranging the return to routine. If the controller is null or of another
 * type, the cast fails and no target is set.
 */
#include "Game/Enemy/FightTarget.h"

#include "Game/Enemy/BaseControllerNPC.h"
#include "Game/Enemy/BaseNPC.h"
#include "Game/Enemy/SmartHumanoidController.h"

namespace Game::Enemy {

void FightTargetThenCalmDown(BaseNPC* npc, Character::CharacterController::HitEntity* target) {
  if (!npc) return;
  BaseControllerNPC* controller = nullptr;
  npc->ChangeController(BaseNPC::NPCControllerType::Smart, controller);
  if (auto* smart = dynamic_cast<SmartHumanoidController*>(controller)) {
    smart->AddTarget(target, false);
    smart->InitBackToDummyLogic();
  }
}

}  // namespace Game::Enemy
