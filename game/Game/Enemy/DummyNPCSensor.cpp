/*
 * Each step of contact with a solid collider refills the hold time and Update runs it down, so the
 * hold is counted from the last contact.
 */
#include "Game/Enemy/DummyNPCSensor.h"

#include "eng/core/Time.h"
#include "eng/physics/Collider.h"

namespace Game::Enemy {

void DummyNPCSensor::Update() {
  if (counter > 0) counter -= eng::Time::deltaTime();
}

void DummyNPCSensor::OnTriggerStay(eng::Collider* other) {
  if (other && !other->isTrigger()) counter = HoldTime;
}

}  // namespace Game::Enemy
