#pragma once
// Colliders of its object never block the camera view, in every camera mode or only in the listed ones.
#include <vector>

#include "eng/core/Component.h"
#include "Game/Character/Modes/Type.h"

namespace Game::Character::CollisionSystem {

class IgnoreCollision : public eng::Behaviour {
  ENG_TYPE(IgnoreCollision, eng::Behaviour)

 public:
  std::vector<Modes::Type> NeededCameraMods;

  // True with no modes listed, or when the camera manager's current mode is of a listed type.
  bool IsWorkingForCurrentCamera() const;

  static void Reflect(eng::TypeBuilder<IgnoreCollision>& t);
};

}  // namespace Game::Character::CollisionSystem
