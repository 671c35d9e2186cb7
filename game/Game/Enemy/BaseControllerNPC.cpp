#include "Game/Enemy/BaseControllerNPC.h"

#include "Game/Enemy/BaseNPC.h"

namespace Game::Enemy {

ENG_REGISTER_TYPE(BaseControllerNPC);

void BaseControllerNPC::Init(BaseNPC* controlledNpc) {
  isInited = true;
  currentControlledNpc = controlledNpc;
}

void BaseControllerNPC::DeInit() {
  currentControlledNpc = nullptr;
  isInited = false;
}

}  // namespace Game::Enemy
