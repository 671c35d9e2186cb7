/*
 * Binds the pickup classes' tunable members to field names, each class registering just the
 * members it declares itself.
 */
#include "Game/PickUps/PickUp.h"

#include "eng/core/Fields.h"

namespace Game::PickUps {

void PickUp::Reflect(eng::TypeBuilder<PickUp>& t) { t.Field("RotateCenter", &PickUp::RotateCenter); }

void BulletsPickup::Reflect(eng::TypeBuilder<BulletsPickup>& t) { t.Field("BulletType", &BulletsPickup::BulletType); }

void HealthPickup::Reflect(eng::TypeBuilder<HealthPickup>& t) {
  // The field name has no trailing underscore; the member needs one to differ from its enum type.
  t.Field("HealthPackType", &HealthPickup::HealthPackType_);
}

void EnergyPickup::Reflect(eng::TypeBuilder<EnergyPickup>& t) {
  t.Field("enegryCountInPickUp", &EnergyPickup::enegryCountInPickUp);
}

}  // namespace Game::PickUps
