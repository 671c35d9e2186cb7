#pragma once
// Places money, health and ammunition pickups. So far it keeps a record of what it was asked to place.
#include <vector>

#include "Game/Weapons/WeaponTypes.h"
#include "Core/SceneSingleton.h"
#include "eng/core/Engine.h"

namespace Game::PickUps {

class PickUpManager : public eng::Behaviour {
  ENG_TYPE(PickUpManager, eng::Behaviour)

 public:
  enum class HealthPackType : int32_t { Random = -1, Small = 0, Medium = 1, Large = 2 };
  enum class Kind { Money, HealthPack, Bullets };
  struct Placed {
    Kind What;
    eng::Vector3 Point;
    HealthPackType Pack = HealthPackType::Random;
    Weapons::AmmoTypes Bullets = Weapons::AmmoTypes::None;
  };

  static void Reflect(eng::TypeBuilder<PickUpManager>&) {}

  // The registered manager; nullptr when the scene has none.
  static PickUpManager* Instance();

  void GenerateMoneyOnPoint(const eng::Vector3& point);
  void GenerateHealthPackOnPoint(const eng::Vector3& point, HealthPackType healthPackType = HealthPackType::Random);
  void GenerateBulletsOnPoint(const eng::Vector3& point, Weapons::AmmoTypes bulletsType);

  const std::vector<Placed>& PlacedPickups() const { return placed; }
  void ClearRecord() { placed.clear(); }

  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<Placed> placed;
  using Singleton = SceneSingleton<PickUpManager, SingletonRegistration::LastWins, SingletonMissing::Null>;
};

}  // namespace Game::PickUps
