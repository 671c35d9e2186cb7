/*
 * Registers the cabin animator and the get-out time under their names, so that the engine's type
 * system can reach them.
 */
#include "Game/Vehicle/HelicopterSpecific.h"

#include "eng/anim/Animator.h"
#include "eng/core/Fields.h"

namespace Game::Vehicle {

void HelicopterSpecific::Reflect(eng::TypeBuilder<HelicopterSpecific>& t) {
  t.Field("CabinAnimator", &HelicopterSpecific::CabinAnimator)
      .Field("GetOutAnimationTime", &HelicopterSpecific::GetOutAnimationTime);
}

}  // namespace Game::Vehicle
