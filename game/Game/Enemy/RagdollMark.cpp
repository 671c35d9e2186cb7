#include "Game/Enemy/RagdollMark.h"

namespace Game::Enemy {

}  // namespace Game::Enemy
