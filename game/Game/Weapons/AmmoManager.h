#pragma once
// The player's reserve ammunition by kind: one container per ammunition item, below this object. The
// containers are collected and loaded from the shop's coin table on first use. Pickups, rewards and the
// ammunition help add stacks; the shop reloads a kind after a purchase and makes the containers its items
// need at start-up.
#include <vector>

#include "Core/SceneSingleton.h"
#include "Game/Weapons/JointAmmoContainer.h"
#include "Game/Weapons/WeaponTypes.h"

class AmmoManager : public eng::Behaviour {
  ENG_TYPE(AmmoManager, eng::Behaviour)

 public:
  static void Reflect(eng::TypeBuilder<AmmoManager>&) {}

  // The registered manager; before one registers, the first in the loaded scenes (nullptr when none).
  static AmmoManager* Instance();

  Game::Weapons::JointAmmoContainer* GetContainer(Game::Weapons::AmmoTypes ammoType);
  // One stack more of that kind, stored at once (the player's energy container excepted: its count is the
  // stamina).
  void AddAmmo(Game::Weapons::AmmoTypes ammoType);
  void UpdateAmmo(Game::Weapons::AmmoTypes ammoType);
  // A container for an item whose kind has none: with the stored count when the coin table holds the
  // item, otherwise with one free stack, which is stored.
  void CreateContainer(Game::Items::GameItemAmmo* item);
  void AddContainer(Game::Items::GameItemAmmo* item);
  void Init();
  const std::vector<eng::Ref<Game::Weapons::JointAmmoContainer>>& Containers() const { return ammoContainers; }

  void Awake() override;
  void OnDestroy() override;

 private:
  using Singleton = SceneSingleton<AmmoManager, SingletonRegistration::FirstWins, SingletonMissing::Search>;
  // The HUD text of the player's current gun when it uses that kind.
  static void RefreshPlayerAmmoText(Game::Weapons::AmmoTypes ammoType);

  std::vector<eng::Ref<Game::Weapons::JointAmmoContainer>> ammoContainers;
  bool inited = false;
};
