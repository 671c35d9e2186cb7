// The weapon controller: requests performed later and again, damage routed with the melee stat, the slotted
// set filled through the pool and the loadout, the list cycled, and the HUD text.
#include "Game/Items/GameItem.h"
#include "Game/Shop/Loadout.h"
#include "Game/Shop/PlayerStoreProfile.h"
#include "WeaponScene.h"

using namespace weapontest;
using Game::Items::GameItemWeapon;
using Game::Shop::PlayerStoreProfile;
using W::WeaponSlotTypes;

namespace {

// Each test starts from the WeaponScene range: the player's controller lists just the fists, and
// its slots stay as they are until a test calls Slots(). Tests of the weapon list use Gun() and
// Hold(), while tests of the slotted set use Slots() and Item().
class WeaponControllerTest : public WeaponScene {
 protected:
  // CurrentLoadout is static and outlives a test, so without this reset a test would start with
  // the slot entries an earlier one left in memory.
  WeaponControllerTest() { PlayerStoreProfile::CurrentLoadout = Game::Shop::Loadout(); }

  // A weapon template of that kind in template storage, and its shop item.
  template <class T = RangedWeapon>
  GameItemWeapon* Item(int id, W::WeaponTypes type) {
    eng::GameObject* go = Template("Weapon" + std::to_string(id));
    Template("Muzzle", go);
    T* weapon = go->AddComponent<T>();
    weapon->Type = type;
    // The item sits on an object of its own and merely points at the template. What ends up in a
    // slot is another instance taken from the pool, so tests must read the slot's WeaponInstance
    // and not item->Weapon.
    auto* item = h.Create("Item" + std::to_string(id)).AddComponent<GameItemWeapon>();
    item->ID = id;
    item->Weapon = weapon;
    return item;
  }
  // Fists (None), Melee, Additional, Main, Universal, Main.
  void Slots() {
    using T = WeaponSlotTypes;
    // All six slots share this one holder as their Placeholder, and an equipped instance is
    // expected to be parented to it.
    eng::GameObject& hold = h.Create("Hold", player->gameObject());
    // Cleared first so that the indices used by the tests match the list below: 1 is Melee, 2
    // Additional, 3 and 5 Main, 4 Universal.
    controller->WeaponSet.Slots.clear();
    for (T type : {T::None, T::Melee, T::Additional, T::Main, T::Universal, T::Main}) {
      W::WeaponSlot slot;
      slot.WeaponSlotType = type;
      slot.Placeholder = &hold;
      if (type == T::None) slot.WeaponInstance = fists;
      controller->WeaponSet.Slots.push_back(slot);
    }
    // Runs once the slots are complete. Afterwards the fists of slot 0 are the weapon in hand,
    // which the tests rely on when they expect a refused switch to change nothing.
    controller->Initialization();
  }
  // Asks for the saved key and not for its contents, so it tells a loadout that was saved from one
  // that changed in memory alone.
  bool LoadoutStored() const { return BaseProfile::HasKey(PlayerStoreProfile::loadoutSavingKey); }
};

// Attack() stores a request and AttackWithWeapon() performs whatever is stored. The test calls the
// second one without a request, then twice on a single request.
TEST_F(WeaponControllerTest, ARequestIsPerformedOnEveryPassUntilANewOneAndNoneIsAnError) {
  RangedWeapon* gun = Gun(10, 0);
  gun->Damage = 30;
  gun->SetAmmoInCartridgeCount(10);
  Hold(gun);
  // No request has been made yet, so this logs an error and the cartridge keeps its 10 rounds.
  controller->AttackWithWeapon();
  EXPECT_TRUE(h.log().Contains("Unsupported attack method!", eng::LogLevel::Error));
  EXPECT_EQ(gun->AmmoInCartridgeCount(), 10) << "nothing attacked";

  CC::HitEntity& target = Target({52, 0, 58});
  controller->Attack(&target);
  controller->AttackWithWeapon();
  // A frame has to pass between the two shots so that the gun's AttackDelay of 0.001 s runs out;
  // otherwise the second pass could find the gun not ready.
  h.Frame();
  controller->AttackWithWeapon();
  // One request and two passes: two hits of 30 take the target from 1000 to 940, and the cartridge
  // goes from 10 to 8.
  EXPECT_FLOAT_EQ(target.Health.Current, 1000 - 2 * 30);
  EXPECT_EQ(gun->AmmoInCartridgeCount(), 8);
  EXPECT_EQ(controller->PendingAttack().AttackMethod, W::AttackMethod::AttackEntity);
  // Rounds in the cartridge, then the reserve, which Gun(10, 0) left at 0.
  EXPECT_EQ(ammoText->text, "8 / 0");
}

// The same victim takes three hits of base damage 20, and its health is the running total: 30 for
// the player's fists, 20 for the gun and 20 for another human's melee hit.
TEST_F(WeaponControllerTest, ThePlayersMeleeHitsAreScaledByItsStatAndNothingElseIs) {
  using Game::Character::Stats::StatsList;
  Game::Character::Stats::StatsMas row;
  row.stat = StatsList::MeleeWeaponDamage;
  row.values = {1.5f};
  // The row has to be in the player's stats before UpdatePlayerStats() below, which is where the
  // controller picks the multiplier up.
  player->stats.upgradeValues.push_back(row);
  RangedWeapon* gun = Gun(10, 0);
  controller->Initialization();
  controller->UpdatePlayerStats();
  CC::HitEntity& victim = Target({60, 0, 60});
  fists->Damage = 20;
  gun->Damage = 20;
  controller->InflictDamageEvent(fists, player, &victim, {}, {}, 0);
  // Base damage 20 times the stat's 1.5 is 30.
  EXPECT_FLOAT_EQ(victim.Health.Current, 1000 - 30);
  EXPECT_EQ(victim.LastDamageType, DamageType::MeleeHit);
  // The gun goes through the same controller with the same owner, yet its 20 stays 20: the
  // weapon's kind decides whether the stat applies.
  controller->InflictDamageEvent(gun, player, &victim, {}, {}, 0);
  EXPECT_FLOAT_EQ(victim.Health.Current, 1000 - 50);

  auto& other = MakeHuman("Other", {70, 0, 70});
  // A second controller on a human who is not the player. It is handed the very same fists, so the
  // missing bonus comes from the controller and its owner and not from the weapon.
  auto* theirs = other.gameObject()->AddComponent<W::WeaponController>();
  theirs->Initialization();
  theirs->InflictDamageEvent(fists, &other, &victim, {}, {}, 0);
  EXPECT_FLOAT_EQ(victim.Health.Current, 1000 - 70);
}

// Follows slot 2 through its states: filled, chosen, refilled while in hand, and emptied. After
// the changes it checks the slot, the pool or the stored loadout.
TEST_F(WeaponControllerTest, EquippingGoesThroughThePoolAndTheLoadout) {
  Slots();
  GameItemWeapon* pistol = Item(101, W::WeaponTypes::Pistol);
  GameItemWeapon* rifle = Item(102, W::WeaponTypes::Rifle);
  // EquipWeapon returns the ID of the item it replaced: 0 here because the slot was empty, 101
  // below when the rifle replaces the pistol, and -1 when it refuses.
  EXPECT_EQ(controller->EquipWeapon(pistol, 2, false), 0);
  // A reference into the Slots vector, so later checks see the slot's current instance. It would
  // dangle if a slot were added or removed in between.
  W::WeaponSlot& slot = controller->WeaponSet.Slots[2];
  ASSERT_NE(slot.WeaponInstance.get(), nullptr);
  EXPECT_FALSE(slot.WeaponInstance->gameObject()->activeSelf());
  EXPECT_EQ(slot.WeaponInstance->transform()->parent(), slot.Placeholder->transform());
  EXPECT_TRUE(LoadoutStored());
  // The loadout is keyed by the slot's index and holds the item's ID.
  EXPECT_EQ(*PlayerStoreProfile::CurrentLoadout.Weapons.Find("WeaponSlot2"), 101);

  controller->ChooseSlot(2);
  // Kept as a plain pointer because the slot's own reference moves on to the rifle, and the pool
  // is asked about this old instance afterwards.
  W::Weapon* first = slot.WeaponInstance.get();
  EXPECT_EQ(controller->CurrentWeapon(), first);
  EXPECT_TRUE(first->gameObject()->activeSelf());
  // Into the slot in hand: the fists come out, the new gun waits inactive until its slot is chosen.
  EXPECT_EQ(controller->EquipWeapon(rifle, 2, false), 101);
  EXPECT_EQ(controller->CurrentWeapon(), fists);
  EXPECT_NE(slot.WeaponInstance.get(), first);
  EXPECT_FALSE(slot.WeaponInstance->gameObject()->activeSelf());
  EXPECT_TRUE(pool->IsInUse(slot.WeaponInstance->gameObject()));
  EXPECT_FALSE(pool->IsInUse(first->gameObject())) << "the old instance went back";

  controller->UnEquipWeapon(2);
  EXPECT_TRUE(controller->WeaponSlotIsEmpty(2));
  // Emptying a slot leaves its loadout entry in place with the value 0, so a reader must take 0 as
  // "no weapon" and not expect the key to be gone.
  EXPECT_EQ(*PlayerStoreProfile::CurrentLoadout.Weapons.Find("WeaponSlot2"), 0);
}

// The third argument of EquipWeapon marks the weapon as temporary: the saved profile stays
// untouched and the instance gets endless reserve ammunition.
TEST_F(WeaponControllerTest, ATemporaryWeaponLeavesTheStoredLoadoutAndReloadsForFree) {
  Slots();
  GameItemWeapon* rifle = Item(102, W::WeaponTypes::Rifle);
  EXPECT_EQ(controller->EquipWeapon(rifle, 3, true), 0);
  EXPECT_FALSE(LoadoutStored());
  EXPECT_EQ(*PlayerStoreProfile::CurrentLoadout.Weapons.Find("WeaponSlot3"), 102);  // in memory it changed
  auto* lent = dynamic_cast<RangedWeapon*>(controller->WeaponSet.Slots[3].WeaponInstance.get());
  ASSERT_NE(lent, nullptr);
  EXPECT_FALSE(lent->IsFiniteAmmo);
  // The capacity must be set before the slot is chosen, because choosing it fills the cartridge up
  // to that capacity, here 30.
  lent->AmmoCartridgeCapacity = 30;
  controller->ChooseSlot(3);
  EXPECT_EQ(lent->AmmoInCartridgeCount(), 30);
  // Without a finite reserve the text is the cartridge count alone, not the "8 / 0" form of an
  // ordinary gun.
  EXPECT_EQ(lent->AmmoCountText(), "30");
}

TEST_F(WeaponControllerTest, ALockedSetOrASlotOutsideItRefusesAndIsLeftAlone) {
  Slots();
  GameItemWeapon* pistol = Item(101, W::WeaponTypes::Pistol);
  // The six slots have indices 0 to 5, so this tries one below the range, the first one past it
  // and one far past it.
  for (int slot : {-1, 6, 40}) EXPECT_EQ(controller->EquipWeapon(pistol, slot, false), -1) << slot;
  controller->ChooseSlot(6);
  EXPECT_TRUE(h.log().Contains("No weapon slot 6", eng::LogLevel::Warning));
  EXPECT_EQ(controller->CurrentWeapon(), fists);
  // An index outside the set counts as empty, so a true result does not mean that the slot exists.
  EXPECT_TRUE(controller->WeaponSlotIsEmpty(-1));
  EXPECT_TRUE(controller->WeaponSlotIsEmpty(6));
  controller->LockWeponSet();
  // A locked set gives the same -1 as a bad index; the caller cannot tell the two apart by the
  // result.
  EXPECT_EQ(controller->EquipWeapon(pistol, 2, false), -1);
  controller->UnEquipWeapon(2);
  controller->UnlockWeponSet();
  EXPECT_TRUE(controller->WeaponSlotIsEmpty(2));
  EXPECT_FALSE(LoadoutStored());
  // Refusals are logged as warnings at most, so a caller that asks for a wrong slot raises no
  // error.
  EXPECT_EQ(h.log().ErrorCount(), 0);
}

TEST_F(WeaponControllerTest, SlotKindsAndTheFirstOpenSlotForThem) {
  using T = W::WeaponTypes;
  using S = WeaponSlotTypes;
  // The probe is never equipped or listed; GetTargetSlot just reads its Type.
  auto* probe = h.Create("Probe").AddComponent<RangedWeapon>();
  // Pistol and SMG share one kind of slot, as do Rifle and Shotgun. The value 9 shows that a type
  // with no mapping of its own lands in Universal.
  for (auto [type, slot] : {std::pair{T::None, S::None}, std::pair{T::Melee, S::Melee}, std::pair{T::Pistol, S::Additional},
                            std::pair{T::SMG, S::Additional}, std::pair{T::Rifle, S::Main}, std::pair{T::Shotgun, S::Main},
                            std::pair{T::Heavy, S::Heavy}, std::pair{static_cast<T>(9), S::Universal}}) {
    probe->Type = type;
    EXPECT_EQ(W::WeaponController::GetTargetSlot(probe), slot) << static_cast<int>(type);
  }
  Slots();
  W::WeaponSet& set = controller->WeaponSet;
  // Slots 3 and 5 are both Main and empty; the lower index wins.
  EXPECT_EQ(set.GetEmptySlotOfTypeInt(S::Main), 3);
  EXPECT_EQ(set.GetEmptySlotOfTypeInt(S::Heavy), 4) << "only the Universal slot takes it";
  // The search takes the first slot that fits and does not prefer an exact match, so Universal at
  // index 2 now beats Additional at index 4.
  std::swap(set.Slots[2], set.Slots[4]);  // Universal now before Additional
  EXPECT_EQ(set.GetEmptySlotOfTypeInt(S::Additional), 2);
  auto* unlock = h.Create("SlotUnlock").AddComponent<Game::Items::GameItemBonus>();
  unlock->ID = 900;
  set.Slots[2].BuyToUnlock = unlock;  // not bought: skipped
  EXPECT_EQ(set.GetEmptySlotOfTypeInt(S::Additional), 4);
  // A value of 1 marks item 900 as bought, which opens slot 2 to the search again.
  ShopManager::SetBIValue(900, 1);
  EXPECT_EQ(set.GetEmptySlotOfTypeInt(S::Additional), 2);
}

// The list is fists at 0, the empty gun at 1 and the loaded one at 2. SwitchWeapon steps through
// it and wraps at both ends without looking at ammunition, unlike the search by archetype.
TEST_F(WeaponControllerTest, TheListCyclesBothWaysAndTheArchetypeSearchSkipsEmptyGuns) {
  RangedWeapon* empty = Gun(10, 0);
  RangedWeapon* loaded = Gun(10, 5);
  controller->Initialization();
  controller->SwitchWeapon(false);
  EXPECT_EQ(controller->CurrentWeapon(), loaded) << "left from 0 of 3 is 2";
  controller->SwitchWeapon(true);
  EXPECT_EQ(controller->CurrentWeapon(), fists);
  controller->SwitchWeapon(true);
  EXPECT_EQ(controller->CurrentWeapon(), empty);
  EXPECT_TRUE(controller->ActivateWeaponByType(W::WeaponArchetype::Ranged));
  EXPECT_EQ(controller->CurrentWeapon(), loaded) << "the empty gun is skipped";
  // Leaves just the fists in the list. They are a melee weapon, yet the search gives false because
  // it needs more than one entry.
  controller->Weapons.resize(1);
  EXPECT_FALSE(controller->ActivateWeaponByType(W::WeaponArchetype::Melee)) << "a list of one";
}

// Melee stats are applied to the weapon in slot 1. A gun there gets a warning, and a melee weapon
// put there later gets its attack speed at once.
TEST_F(WeaponControllerTest, SlotOneHoldingNoMeleeWeaponIsSkippedWithALog) {
  Slots();
  GameItemWeapon* pistol = Item(101, W::WeaponTypes::Pistol);
  controller->EquipWeapon(pistol, 1, false);
  controller->UpdatePlayerStats();
  EXPECT_TRUE(h.log().Contains("Weapon slot 1 holds no melee weapon", eng::LogLevel::Warning));
  auto* knife = Item<W::MeleeWeapon>(103, W::WeaponTypes::Melee);
  // Set on the template before equipping, so that the instance made from it starts with a delay of
  // 1.
  knife->Weapon->AttackDelay = 1;
  using Game::Character::Stats::StatsList;
  Game::Character::Stats::StatsMas speed;
  speed.stat = StatsList::MeleeWeaponAttackSpeed;
  speed.values = {2};
  // Replaces the player's stat rows before the knife is equipped, since equipping is what applies
  // them here.
  player->stats.upgradeValues = {speed};
  controller->EquipWeapon(knife, 1, false);  // a melee weapon into the set refreshes the stats
  // The delay is divided by the speed stat: 1 / 2 = 0.5.
  EXPECT_FLOAT_EQ(controller->WeaponSet.Slots[1].WeaponInstance->AttackDelay, 0.5f);
}

// Hiding the gun stops the reload routine but leaves IsRecharging set, so waiting does not
// complete the reload and CheckReloadOnWakeUp() has to.
TEST_F(WeaponControllerTest, AReloadCutByHidingTheGunIsFinishedOnWakingUp) {
  RangedWeapon* gun = Gun(10, 0);
  gun->RechargeDelay = 0.3f;
  Hold(gun);
  // Hold() put one round in, because the gun had none and the search wants a loaded one. It is
  // taken out again so that the gun needs a reload.
  gun->SetAmmoInCartridgeCount(0);
  gun->AmmoOutOfCartridgeCount = 6;
  ASSERT_EQ(gun->GetRangedAttackState(), RAS::Recharge);
  controller->HideWeapon();  // into a vehicle: the routine ends with the object
  // 30 frames of 0.02 s are 0.6 s, twice the RechargeDelay. The same wait after ShowWeapon()
  // proves that the routine does not resume by itself.
  h.Frames(30, 0.02f);
  controller->ShowWeapon();
  h.Frames(30, 0.02f);
  EXPECT_TRUE(gun->IsRecharging);
  EXPECT_EQ(gun->AmmoInCartridgeCount(), 0);
  controller->CheckReloadOnWakeUp();
  EXPECT_FALSE(gun->IsRecharging);
  // The capacity is 10 but the reserve held 6, so 6 rounds are all that can be loaded.
  EXPECT_EQ(gun->AmmoInCartridgeCount(), 6);
}

}  // namespace
