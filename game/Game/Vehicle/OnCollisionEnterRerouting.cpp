/*
 * Hands a collision received by this object to the vehicle in Reciever, and drops it when that
 * reference is empty.
 */
#include "Game/Vehicle/OnCollisionEnterRerouting.h"

#include "Game/Vehicle/DrivableVehicle.h"
#include "eng/core/Fields.h"

namespace Game::Vehicle {

void OnCollisionEnterRerouting::Reflect(eng::TypeBuilder<OnCollisionEnterRerouting>& t) {
  t.Field("Reciever", &OnCollisionEnterRerouting::Reciever);
}

void OnCollisionEnterRerouting::OnCollisionEnter(const eng::Collision& collision) {
  if (DrivableVehicle* v = Reciever.get()) v->OnCollisionEnter(collision);
}

}  // namespace Game::Vehicle
