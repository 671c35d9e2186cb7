#pragma once
// The pickups the city drops: money, ammunition, health packs and energy. Placing them is the pickup
// manager's; taking them on contact comes with the player's collecting.
#include <cstdint>

#include "Game/Weapons/WeaponTypes.h"
#include "eng/core/Engine.h"

namespace Game::PickUps {

class PickUp : public eng::Behaviour {
  ENG_TYPE(PickUp, eng::Behaviour)

 public:
  eng::Ref<eng::GameObject> RotateCenter;  // the part that spins

  static void Reflect(eng::TypeBuilder<PickUp>& t);

  virtual void TakePickUp() {}
};

class MoneyPickup : public PickUp {
  ENG_TYPE(MoneyPickup, PickUp)

 public:
  static void Reflect(eng::TypeBuilder<MoneyPickup>&) {}
};

class BulletsPickup : public PickUp {
  ENG_TYPE(BulletsPickup, PickUp)

 public:
  Weapons::AmmoTypes BulletType = Weapons::AmmoTypes::mm9;

  static void Reflect(eng::TypeBuilder<BulletsPickup>& t);
};

enum class HealthPackType : int32_t { Random = -1, Small = 0, Medium = 1, Large = 2 };

class HealthPickup : public PickUp {
  ENG_TYPE(HealthPickup, PickUp)

 public:
  HealthPackType HealthPackType_ = HealthPackType::Small;  // `HealthPackType` in data

  static void Reflect(eng::TypeBuilder<HealthPickup>& t);
};

class EnergyPickup : public PickUp {
  ENG_TYPE(EnergyPickup, PickUp)

 public:
  float enegryCountInPickUp = 35;

  static void Reflect(eng::TypeBuilder<EnergyPickup>& t);
};

}  // namespace Game::PickUps
