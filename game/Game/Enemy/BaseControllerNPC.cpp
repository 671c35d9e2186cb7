#include "Game/Enemy/BaseControllerNPC.h"

#include "Game/Enemy/BaseNPC.h"
#include "eng/core/Fields.h"

namespace Game::Enemy {

void BaseControllerNPC::Reflect(eng::TypeBuilder<BaseControllerNPC>&) {}

void BaseControllerNPC::Init(BaseNPC* controlledNpc) {
  isInited = true;
  currentControlledNpc = controlledNpc;
}

void BaseControllerNPC::DeInit() {
  currentControlledNpc = nullptr;
  isInited = false;
}

}  // namespace Game::Enemy
