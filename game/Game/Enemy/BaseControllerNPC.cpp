#include "Game/Enemy/BaseControllerNPC.h"

#include "Game/Enemy/BaseNPC.h"
#include "eng/anim/Animator.h"
#include "eng/core/Fields.h"

namespace Game::Enemy {

void BaseControllerNPC::Reflect(eng::TypeBuilder<BaseControllerNPC>& t) {
  t.Field("AnimatorWithController", &BaseControllerNPC::AnimatorWithController);
}

void BaseControllerNPC::Init(BaseNPC* npc) {
  isInited = true;
  CurrentControlledNpc = npc;
  eng::Animator* source = AnimatorWithController.get();
  eng::Animator* target = npc ? npc->NPCAnimator.get() : nullptr;
  // The same graph again is left running, so a switch back does not restart its states.
  if (source && target && source->runtimeAnimatorController() &&
      target->runtimeAnimatorController() != source->runtimeAnimatorController())
    target->SetController(source->runtimeAnimatorController());
}

void BaseControllerNPC::DeInit() {
  CurrentControlledNpc.Reset();
  isInited = false;
}

}  // namespace Game::Enemy
