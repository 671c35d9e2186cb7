/*
 * Gathers the object's emitters once on waking, then plays them at the given position and
 * direction on each Emit, counting the calls.
 */
#include "Game/Weapons/TraceSFX.h"

#include "Game/Character/CharacterController/GunSFX.h"

namespace Game::Weapons {

void TraceSFX::Awake() {
  emmiters = Character::Extras::CollectEmitters(*gameObject());
  Singleton::Register(this);
}

void TraceSFX::Emit(const eng::Vector3& position, const eng::Vector3& direction) {
  Character::CharacterController::EmitAt(*transform(), emmiters, position, direction);
  ++emitted;
}

}  // namespace Game::Weapons
