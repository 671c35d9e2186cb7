#include "Game/PickUps/PickUpManager.h"

namespace Game::PickUps {

PickUpManager* PickUpManager::Instance() { return Singleton::Get(); }

void PickUpManager::Awake() { Singleton::Register(this); }

void PickUpManager::OnDestroy() {
  Singleton::Unregister(this);
}

void PickUpManager::GenerateMoneyOnPoint(const eng::Vector3& point) { placed.push_back({Kind::Money, point}); }

void PickUpManager::GenerateHealthPackOnPoint(const eng::Vector3& point, HealthPackType healthPackType) {
  placed.push_back({Kind::HealthPack, point, healthPackType});
}

void PickUpManager::GenerateBulletsOnPoint(const eng::Vector3& point, Weapons::AmmoTypes bulletsType) {
  placed.push_back({Kind::Bullets, point, HealthPackType::Random, bulletsType});
}

}  // namespace Game::PickUps
