#include "Game/Character/CollisionSystem/TransparentCollision.h"

namespace Game::Character::CollisionSystem {

}  // namespace Game::Character::CollisionSystem
