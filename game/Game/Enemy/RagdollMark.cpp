#include "Game/Enemy/RagdollMark.h"

namespace Game::Enemy {

ENG_REGISTER_TYPE(RagdollMark);

}  // namespace Game::Enemy
