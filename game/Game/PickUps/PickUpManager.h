#pragma once
// Places pooled pickups where characters die: one template per kind from its list, at most 20 out at once
// (the oldest goes back to the pool first).
#include <list>
#include <vector>

#include "Core/SceneSingleton.h"
#include "Game/PickUps/PickUp.h"
#include "eng/core/Engine.h"

namespace Game::PickUps {

class PickUpManager : public eng::Behaviour {
  ENG_TYPE(PickUpManager, eng::Behaviour)

 public:
  using HealthPackType = PickUps::HealthPackType;

  static constexpr int MaxPlacedPickups = 20;
  static inline int MinMoney = 80;
  static inline int MaxMoney = 120;

  std::vector<eng::Ref<eng::GameObject>> Pickups;  // templates

  static void Reflect(eng::TypeBuilder<PickUpManager>& t);

  // The registered manager; nullptr when the scene has none.
  static PickUpManager* Instance();

  // Each throws, placing nothing, when no template of that kind is set.
  void GenerateMoneyOnPoint(const eng::Vector3& point);
  void GenerateEnergyOnPoint(const eng::Vector3& point);
  // Random picks one of the three sizes.
  void GenerateHealthPackOnPoint(const eng::Vector3& point, HealthPackType healthPackType = HealthPackType::Random);
  void GenerateBulletsOnPoint(const eng::Vector3& point, Weapons::AmmoTypes bulletsType);

  void RegisterPickup(PickUp* pickup);
  void OnTakedPickup(PickUp* pickup);
  bool PickupWasTaked(const PickUp* pickup) const;
  // The pickups placed and still out, oldest first.
  std::vector<PickUp*> DropedPickups() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  void Place(PickUp& pickupTemplate, const eng::Vector3& point);

  std::vector<eng::Ref<MoneyPickup>> moneyTemplates;
  std::vector<eng::Ref<BulletsPickup>> bulletsTemplates;
  std::vector<eng::Ref<HealthPickup>> healthTemplates;
  std::vector<eng::Ref<EnergyPickup>> energyTemplates;
  std::list<eng::Ref<PickUp>> dropedPickup;
  std::vector<eng::Ref<PickUp>> takedPickup;
  using Singleton = SceneSingleton<PickUpManager, SingletonRegistration::LastWins, SingletonMissing::Null>;
};

}  // namespace Game::PickUps
