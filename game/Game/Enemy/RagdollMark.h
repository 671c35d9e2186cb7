#pragma once
// Marks the hips of a ragdoll that has ended or cannot wake; explosions look for it to push dead bodies.
#include "eng/core/Engine.h"

namespace Game::Enemy {

class RagdollMark : public eng::Behaviour {
  ENG_TYPE(RagdollMark, eng::Behaviour)

 public:
  static void Reflect(eng::TypeBuilder<RagdollMark>&) {}
};

}  // namespace Game::Enemy
