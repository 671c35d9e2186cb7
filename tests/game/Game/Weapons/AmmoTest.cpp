// The player's ammunition: shared containers by kind, loaded from and stored in the shop's coin table. A
// stack added by a pickup or reward is stored at once, so it survives a purchase's reload and a restart;
// only a kind never stored gets the free stack at start.
#include "Game/UI/UIGame.h"
#include "WeaponScene.h"

using namespace weapontest;

namespace {

class AmmoTest : public WeaponScene {
 protected:
  // A new start: the manager and its containers are made again from the items, as the shop's start does.
  AmmoManager* Restart(std::initializer_list<GameItemAmmo*> items) {
    h.engine().DestroyImmediate(ammo->gameObject());
    ShopManager::BoughtItemsCoins = {};
    ammo = &h.CreateWith<AmmoManager>("AmmoManager");
    for (GameItemAmmo* item : items) ammo->CreateContainer(item);
    return ammo;
  }
};

TEST_F(AmmoTest, AStackRaisesItsKindAndTheTextFollowsOnlyForTheGunOfThatKind) {
  GameItemAmmo* nato = AmmoItem(202, AmmoTypes::NATO556mm, 30);
  GameItemAmmo* nine = AmmoItem(201, AmmoTypes::mm9, 36);
  ShopManager::SetBIValue(202, 60);
  ShopManager::SetBIValue(201, 10);
  Container(nato);
  Container(nine);
  RangedWeapon* rifle = Gun(30, 0, AmmoTypes::NATO556mm);
  rifle->SetAmmoInCartridgeCount(30);
  Hold(rifle);
  EXPECT_EQ(ammoText->text, "30 / 60");
  ammo->AddAmmo(AmmoTypes::NATO556mm);
  EXPECT_EQ(ammo->GetContainer(AmmoTypes::NATO556mm)->AmmoCount(), 90);
  EXPECT_EQ(ammoText->text, "30 / 90");
  ammoText->SetText("kept");
  ammo->AddAmmo(AmmoTypes::mm9);
  EXPECT_EQ(ammo->GetContainer(AmmoTypes::mm9)->AmmoCount(), 46);
  EXPECT_EQ(ammoText->text, "kept");
  ammo->AddAmmo(AmmoTypes::None);
  ammo->AddAmmo(AmmoTypes::Rocket);  // no container: nothing added
  EXPECT_EQ(ammo->GetContainer(AmmoTypes::Rocket), nullptr);
}

TEST_F(AmmoTest, APickedUpStackSurvivesAPurchaseAndARestart) {
  GameItemAmmo* nato = AmmoItem(202, AmmoTypes::NATO556mm, 30);
  Restart({nato});
  EXPECT_EQ(ammo->GetContainer(AmmoTypes::NATO556mm)->AmmoCount(), 30) << "the free stack of a first start";
  EXPECT_EQ(ShopManager::GetBIValue(202, false), 30) << "and stored";
  ammo->AddAmmo(AmmoTypes::NATO556mm);  // a pickup, no reload follows
  ShopManager::SetBIValue(202, ShopManager::GetBIValue(202, false) + 30);  // a purchase adds to the table...
  ammo->UpdateAmmo(AmmoTypes::NATO556mm);  // ...and reloads the container from it
  EXPECT_EQ(ammo->GetContainer(AmmoTypes::NATO556mm)->AmmoCount(), 90);
  Restart({nato});
  EXPECT_EQ(ammo->GetContainer(AmmoTypes::NATO556mm)->AmmoCount(), 90) << "no second free stack";
  ShopManager::SetBIValue(202, 0);  // all spent
  Restart({nato});
  EXPECT_EQ(ammo->GetContainer(AmmoTypes::NATO556mm)->AmmoCount(), 0);
}

TEST_F(AmmoTest, ASecondItemOfAKindMakesNoContainerAndAddContainerStacksOnTheSameItem) {
  GameItemAmmo* nato = AmmoItem(202, AmmoTypes::NATO556mm, 30);
  GameItemAmmo* other = AmmoItem(212, AmmoTypes::NATO556mm, 100);
  Restart({nato, other});
  ASSERT_EQ(ammo->Containers().size(), 1u);
  EXPECT_EQ(ammo->GetContainer(AmmoTypes::NATO556mm)->GameItemAmmo.get(), nato);
  ammo->AddContainer(nato);
  EXPECT_EQ(ammo->GetContainer(AmmoTypes::NATO556mm)->AmmoCount(), 60);
  ammo->AddContainer(AmmoItem(203, AmmoTypes::cal12, 16));
  EXPECT_EQ(ammo->GetContainer(AmmoTypes::cal12)->AmmoCount(), 16);
}

TEST_F(AmmoTest, AFreshInstallLoadsNothingForASceneContainer) {
  Container(AmmoItem(201, AmmoTypes::mm9, 36));
  EXPECT_EQ(ammo->GetContainer(AmmoTypes::mm9)->AmmoCount(), 0);
}

TEST_F(AmmoTest, ThePlayersEnergyContainerCountsWholeStaminaAndStoresNothingOnAStack) {
  GameItemAmmo* battery = AmmoItem(205, AmmoTypes::Battery, 10);
  eng::GameObject& go = h.Create("Battery", ammo->gameObject());
  go.SetActive(false);
  auto* energy = go.AddComponent<W::EnergyAmmoContainer>();
  energy->IsPlayer = true;
  energy->GameItemAmmo = battery;
  go.SetActive(true);
  player->stats.stamina.Setup(37.9f, 100);
  EXPECT_EQ(energy->AmmoCount(), 37);
  ammo->AddAmmo(AmmoTypes::Battery);
  EXPECT_EQ(energy->AmmoCount(), 37);
  EXPECT_FALSE(ShopManager::HasBIValue(205, false));
}

TEST_F(AmmoTest, PuttingAGunAwayStoresItsRoundsAndTakingItUpReloadsAtOnce) {
  GameItemAmmo* nine = AmmoItem(201, AmmoTypes::mm9, 36);
  ShopManager::SetBIValue(201, 20);
  Container(nine);
  RangedWeapon* pistol = Gun(12, 0, AmmoTypes::mm9);
  controller->Initialization();
  controller->InitWeapon(1);  // taken up empty: reloaded at once from the shared reserve, which is stored
  EXPECT_EQ(pistol->AmmoInCartridgeCount(), 12);
  EXPECT_EQ(ShopManager::GetBIValue(201, false), 8);
  pistol->SetAmmoInCartridgeCount(7);
  controller->ActivateFists();
  EXPECT_EQ(pistol->AmmoInCartridgeCount(), 0);
  EXPECT_EQ(ShopManager::GetBIValue(201, false), 15);
  ASSERT_TRUE(controller->ActivateWeaponByType(W::WeaponArchetype::Ranged));
  EXPECT_EQ(pistol->AmmoInCartridgeCount(), 12);
  EXPECT_FALSE(pistol->IsRecharging);
  EXPECT_EQ(ShopManager::GetBIValue(201, false), 3);
  controller->Deinitialization();  // the menu's exit
  EXPECT_EQ(ShopManager::GetBIValue(201, false), 15);
  controller->Deinitialization();  // and the quit after it: once only
  EXPECT_EQ(ShopManager::GetBIValue(201, false), 15);
}

TEST_F(AmmoTest, AGunOfAKindWithoutContainerKeepsItsOwnReserveAndStoresNothing) {
  RangedWeapon* pistol = Gun(12, 30, AmmoTypes::Magnum357);
  Hold(pistol);
  EXPECT_EQ(pistol->AmmoContainer.get(), nullptr);
  EXPECT_EQ(pistol->AmmoOutOfCartridgeCount, 18);
  controller->ActivateFists();
  EXPECT_EQ(pistol->AmmoOutOfCartridgeCount, 30);
  EXPECT_EQ(ShopManager::BoughtItemsCoins.size(), 0u);
}

}  // namespace

namespace {

TEST_F(AmmoTest, LeavingForTheMenuPutsTheLoadedRoundsBackIntoTheStoredReserve) {
  auto& ui = h.CreateWith<Game::UI::UIGame>("UI");
  GameItemAmmo* nine = AmmoItem(201, AmmoTypes::mm9, 36);
  ShopManager::SetBIValue(201, 20);
  Container(nine);
  RangedWeapon* pistol = Gun(12, 0, AmmoTypes::mm9);
  controller->Initialization();
  controller->InitWeapon(1);
  ASSERT_EQ(ShopManager::GetBIValue(201, false), 8);
  ui.ExitInMenu();
  EXPECT_EQ(pistol->AmmoInCartridgeCount(), 0);
  EXPECT_EQ(ShopManager::GetBIValue(201, false), 20);
}

}  // namespace
