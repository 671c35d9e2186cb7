#pragma once
// Marks the colliders of its object as seen through by the camera and faded while in the way.
#include "eng/core/Component.h"

namespace Game::Character::CollisionSystem {

class TransparentCollision : public eng::Behaviour {
  ENG_TYPE(TransparentCollision, eng::Behaviour)
};

}  // namespace Game::Character::CollisionSystem
