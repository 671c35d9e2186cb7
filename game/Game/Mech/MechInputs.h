#pragma once
// What the mech controller hands the mech's animation each physics step.
#include "eng/math/Vector2.h"
#include "eng/math/Vector3.h"

namespace Game::Mech {

struct MechInputs {
  eng::Vector3 camMove;  // never set
  eng::Vector2 move;     // x turn, y forward, each -1..1
  eng::Vector3 lookPos;  // never set
  bool right90 = false;
  bool left90 = false;
  bool rotate180 = false;  // never set: the half turn comes from pulling back
  bool fire = false;
};

}  // namespace Game::Mech
