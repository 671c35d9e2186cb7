#include "Game/Character/CollisionSystem/TransparentCollision.h"

namespace Game::Character::CollisionSystem {

ENG_REGISTER_TYPE(TransparentCollision);

}  // namespace Game::Character::CollisionSystem
