/*
 * Moves an effect object to a point, turns it and fires its burst; GunSFX does this to its own
 * transform and counts the bursts.
 */
#include "Game/Character/CharacterController/GunSFX.h"

#include "eng/math/Quaternion.h"

namespace Game::Character::CharacterController {

void EmitAt(eng::Transform& effect, const Extras::Emitters& emitters, const eng::Vector3& position,
            const eng::Vector3& direction) {
  effect.SetPosition(position);
  // A direction shorter than about 0.000001 gives no usable rotation, so the effect keeps its
  // previous one.
  if (direction.sqrMagnitude() > 1e-12f) effect.SetRotation(eng::Quaternion::LookRotation(direction));
  Extras::EmitBurst(emitters);
}

void GunSFX::Emit(const eng::Vector3& position, const eng::Vector3& direction) {
  EmitAt(*transform(), emmiters, position, direction);
  ++emitted;
}

}  // namespace Game::Character::CharacterController
