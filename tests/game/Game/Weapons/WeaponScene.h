#pragma once
// A small shooting range: the player at (50, 0, 50) facing +z with its weapon controller, a main camera
// behind its shoulder looking down the range, the aiming manager, the help offers, an ammunition manager
// and the shop's tables; targets are boxes on the characters' layer carrying a health entity.
#include <gtest/gtest.h>

#include "../Enemy/NpcScene.h"
#include "Core/BaseProfile.h"
#include "Game/Character/PlayerInteractionsManager.h"
#include "Game/GlobalComponent/HelpfulAds/HelpfullAdsManager.h"
#include "Game/Items/GameItem.h"
#include "Game/Shop/ShopManager.h"
#include "Game/Weapons/AmmoManager.h"
#include "Game/Weapons/MeleeWeapon.h"
#include "Game/Weapons/RangedWeapon.h"
#include "Game/Character/CharacterController/TargetManager.h"
#include "Game/Weapons/WeaponController.h"
#include "eng/core/Screen.h"
#include "eng/render/Camera.h"
#include "eng/ui/Graphics.h"

namespace weapontest {

using namespace npctest;
namespace W = Game::Weapons;
namespace Ads = Game::GlobalComponent::HelpfulAds;
using Game::Items::GameItemAmmo;
using Game::Shop::ShopManager;
using W::AmmoTypes;
using W::RangedWeapon;
using RAS = CC::RangedAttackState;

class WeaponScene : public NpcScene {
 protected:
  WeaponScene() {
    eng::Screen::SetSize(1280, 720);
    ShopManager::BoughtItemsCoins = {};
    ShopManager::BoughtItemsGems = {};
    player = &StandByPlayer();
    player->Faction_ = Faction::Player;
    players->DefaulPlayer = player;
    h.CreateWith<Game::Character::PlayerInteractionsManager>("PlayerInteractionsManager");
    eng::GameObject& cam = h.Create("Camera");
    cam.SetTag("MainCamera");
    cam.transform()->SetPosition({50, 1.6f, 48});
    cam.AddComponent<eng::Camera>();
    aiming = &h.CreateWith<CC::TargetManager>("TargetManager");
    aiming->ShootingLayerMask = eng::LayerMask::GetMask({"Default", "Terrain", "Character", "SimpleStaticObject"});
    help = &h.CreateWith<Ads::HelpfullAdsManager>("HelpfullAdsManager");
    help->Helps = {{Ads::HelpfullAdsType::Ammo, "Ammo?", 1}, {Ads::HelpfullAdsType::Stamina, "Stamina?", 0.5f}};
    ammo = &h.CreateWith<AmmoManager>("AmmoManager");
    controller = player->gameObject()->AddComponent<W::WeaponController>();
    players->WeaponController = players->DefaultWeaponController = controller;
    ammoText = h.Create("AmmoText").AddComponent<eng::Text>();
    controller->AmmoText = ammoText;
    fists = h.Create("Fists", player->gameObject()).AddComponent<W::MeleeWeapon>();
    controller->Weapons.emplace_back(fists);
  }

  // An ammunition item of that kind and stack, below a holder object.
  GameItemAmmo* AmmoItem(int id, AmmoTypes kind, int stack) {
    auto* item = h.Create("Item" + std::to_string(id)).AddComponent<GameItemAmmo>();
    item->ID = id;
    item->AmmoType = kind;
    item->ShopVariables.PerStackAmount = stack;
    return item;
  }
  // A scene container of the manager for that item (loaded from the table on the manager's first use).
  W::JointAmmoContainer* Container(GameItemAmmo* item) {
    eng::GameObject& go = h.Create(W::AmmoTypeName(item->AmmoType), ammo->gameObject());
    auto* container = go.AddComponent<W::JointAmmoContainer>();
    container->GameItemAmmo = item;
    return container;
  }

  // A gun held by the player, with a muzzle at shoulder height ahead; listed, not yet in hand.
  RangedWeapon* Gun(int capacity = 10, int reserve = 0, AmmoTypes kind = AmmoTypes::mm9) {
    eng::GameObject& go = h.Create("Gun", player->gameObject());
    go.transform()->SetLocalPosition({0.25f, 1.3f, 0.3f});
    h.Create("Muzzle", &go).transform()->SetLocalPosition({0, 0, 0.3f});
    auto* gun = go.AddComponent<RangedWeapon>();
    gun->AmmoType = kind;
    gun->AmmoCartridgeCapacity = capacity;
    gun->AmmoOutOfCartridgeCount = reserve;
    gun->AttackDelay = 0.001f;
    gun->AttackDistance = 100;
    controller->Weapons.emplace_back(gun);
    return gun;
  }
  // Takes the listed gun in hand through the controller (as the player's set-up and switch do); the search
  // by archetype wants rounds, so an empty gun gets one loaded.
  void Hold(RangedWeapon* gun) {
    controller->Initialization();
    if (gun->AmmoCount() <= 0) gun->SetAmmoInCartridgeCount(1);
    ASSERT_TRUE(controller->ActivateWeaponByType(W::WeaponArchetype::Ranged));
    ASSERT_EQ(controller->CurrentWeapon(), gun);
  }

  // A box on the characters' layer (or `layer`) carrying a health entity of that faction.
  CC::HitEntity& Target(const eng::Vector3& at, Faction faction = Faction::NoneFaction, const char* layer = "Character") {
    eng::GameObject& go = h.Create("Target");
    go.SetLayer(Layer(layer));
    go.transform()->SetPosition(at);
    go.AddComponent<eng::BoxCollider>()->SetSize({1, 3, 1});
    auto* entity = go.AddComponent<CC::HitEntity>();
    entity->Faction_ = faction;
    entity->Health.Setup(1000, 1000);
    eng::Physics::SyncTransforms();
    return *entity;
  }

  CC::Player* player = nullptr;
  CC::TargetManager* aiming = nullptr;
  Ads::HelpfullAdsManager* help = nullptr;
  AmmoManager* ammo = nullptr;
  W::WeaponController* controller = nullptr;
  W::MeleeWeapon* fists = nullptr;
  eng::Text* ammoText = nullptr;
};

}  // namespace weapontest
