#pragma once
// A character's weapons: a slotted set that the stored loadout fills and the HUD's slot buttons choose
// from, a flat list to cycle or search by archetype, the current weapon (the only one whose object is
// active), and one attack request that the character's logic writes and its animation later performs. It
// routes the current weapon's hits to the victims, gives the shot's feedback, and shows the ammunition and
// the weapon's icon on the HUD. Player-only effects test the owner first.
#include <vector>

#include "Game/Character/CharacterController/AttackStateTypes.h"
#include "Game/Weapons/Weapon.h"
#include "eng/core/Fields.h"
#include "eng/core/Layers.h"
#include "eng/math/Math.h"

namespace eng {
class AudioSource;
class Image;
class Text;
}  // namespace eng
namespace Game::Character::CharacterController {
class HitEntity;
class Player;
}  // namespace Game::Character::CharacterController
namespace Game::Items {
class GameItem;
class GameItemWeapon;
}  // namespace Game::Items
namespace Game::Shop {
class PlayerStoreProfile;
}

namespace Game::Weapons {

class RangedWeapon;

struct WeaponSlot {
  WeaponSlotTypes WeaponSlotType = WeaponSlotTypes::None;
  eng::Ref<Weapon> WeaponPrefab;    // the equipped template; none: an empty slot
  eng::Ref<Weapon> WeaponInstance;  // the live weapon from the pool, under Placeholder
  eng::Ref<eng::GameObject> Placeholder;
  eng::Ref<Items::GameItem> BuyToUnlock;  // none: always open

  // Open: nothing to buy, or bought.
  bool Available() const;
  static void DescribeFields(eng::RecordFields<WeaponSlot>& d);
};

struct WeaponSet {
  std::vector<WeaponSlot> Slots;
  bool Locked = false;  // refuses choosing, equipping, emptying and the switch to fists

  // The template in the slot; none outside the set.
  Weapon* WeaponInSlot(int slotIndex) const;
  bool SlotIsEmpty(int slotIndex) const { return WeaponInSlot(slotIndex) == nullptr; }
  int FirstSlotOfType(WeaponSlotTypes wantedType) const;
  WeaponSlot* GetFirstSlotOfType(WeaponSlotTypes wantedType);
  WeaponSlot* GetEmptySlotOfType(WeaponSlotTypes wantedType);
  // The first open empty slot of the type or Universal, whichever comes first; -1 when none.
  int GetEmptySlotOfTypeInt(WeaponSlotTypes wantedType) const;
  bool Contains(int slotIndex) const { return slotIndex >= 0 && slotIndex < static_cast<int>(Slots.size()); }

  static void DescribeFields(eng::RecordFields<WeaponSet>& d);
};

struct AttackTargetParameters {
  Weapons::AttackMethod AttackMethod = Weapons::AttackMethod::None;
  eng::Ref<Character::CharacterController::HitEntity> Victim;
  eng::Vector3 Direction;
};

class WeaponController : public eng::Behaviour {
  ENG_TYPE(WeaponController, eng::Behaviour)

 public:
  using MeleeAttackState = Character::CharacterController::MeleeAttackState;
  using HitEntity = Character::CharacterController::HitEntity;

  eng::Ref<eng::AudioSource> AudioSource;
  eng::Ref<HitEntity> Owner;
  eng::Ref<eng::Text> AmmoText;      // must be set for the player
  eng::Ref<eng::Image> WeaponImage;  // optional
  std::vector<eng::Ref<Weapon>> Weapons;
  Weapons::WeaponSet WeaponSet;

  static void Reflect(eng::TypeBuilder<WeaponController>& t);

  // ---- life cycle ----
  // Binds the controller and takes the fists in hand.
  void Initialization();
  // Puts the current weapon away (a gun's loaded rounds go back to the stored reserve).
  void Deinitialization();
  void OnExitToMenu();
  void OnDestroy() override;

  // ---- attack ----
  void Attack();
  void Attack(HitEntity* entity);
  void Attack(const eng::Vector3& direction);
  // Performs the recorded request with the current weapon; the request stays for the next pass.
  void AttackWithWeapon();
  // A melee state of the animator started that attack: a melee weapon in hand swings.
  void MeleeWeaponAttack(MeleeAttackState attack);
  void Aim() {}
  void Hold() {}
  void LostCurrentWeapon() {}
  const AttackTargetParameters& PendingAttack() const { return attackTargetParameters; }

  // ---- current weapon ----
  Weapon* CurrentWeapon() const { return currentWeapon.get(); }
  int CurrentSlotIndex() const { return currentSlotIndex; }
  // Logs and does nothing for an index outside the set.
  void ChooseSlot(int slotIndex);
  void ActivateFists();
  void ShowWeapon();
  void HideWeapon();
  bool CheckIsThisWeaponControllerWeapon(const Weapon* weapon) const { return weapon && weapon == currentWeapon.get(); }
  // A ranged weapon in hand with an empty cartridge is reloaded at once.
  void CheckReloadOnWakeUp();

  // ---- weapon list ----
  void SwitchWeapon(bool right);
  void InitWeapon(int index);
  void GetWeapon(int index);
  void GetWeapon(const std::string& name);
  // With at least two listed, takes the first of that archetype (a ranged one only with rounds left).
  bool ActivateWeaponByType(WeaponArchetype weapArchetype);
  void AddWeaponInList(Weapon* newWeapon);
  void RemoveWeaponFromList(Weapon* oldWeapon);

  // ---- slots and loadout ----
  static WeaponSlotTypes GetTargetSlot(const Weapon* incWeapon);
  // True for an index outside the set.
  bool WeaponSlotIsEmpty(int targetSlotIndex) const;
  // The item ID the loadout held for the slot before, 0 when none, -1 when refused.
  int EquipWeapon(Items::GameItemWeapon* weaponItem, int slotIndex, bool temporary);
  void UnEquipWeapon(int slotIndex);
  void LockWeponSet() { WeaponSet.Locked = true; }
  void UnlockWeponSet() { WeaponSet.Locked = false; }
  // The melee multiplier and the melee slot's attack speed from the player's stats.
  void UpdatePlayerStats();
  float MeleeWeaponDamageMultipler() const { return meleeWeaponDamageMultipler; }

  // ---- HUD ----
  void UpdateAmmoText(RangedWeapon* rangedWeapon);
  void UpdateAmmoText();

  // ---- handlers bound to the current weapon ----
  void PerformAttackEvent(Weapon* weapon);
  void InflictDamageEvent(Weapon* weapon, HitEntity* owner, HitEntity* victim, const eng::Vector3& hitPos,
                          const eng::Vector3& hitVector, float defenceReduction);
  void AmmoChanged(Weapon* weapon);
  void RechargeStarted(Weapon* weapon);

 private:
  void InitWeapon();
  void DeInitWeapon(Weapon* weapon);
  void UpdateWeaponSlotPlaceholder(WeaponSlot& slot);
  void MakeShotFlash(eng::Transform* muzzle, ShotSFXType sfxType);
  void MakeShotFireKick(float kickPower);
  bool OwnerIsPlayer() const;

  eng::Ref<Weapon> currentWeapon;
  int currentSlotIndex = 0;
  int currentWeaponIndex = 0;
  AttackTargetParameters attackTargetParameters;
  eng::Ref<Shop::PlayerStoreProfile> playerProfile;
  eng::Ref<Character::CharacterController::Player> player;
  // Until the stats are read a melee hit deals its plain damage.
  float meleeWeaponDamageMultipler = 1;
  int exitToMenuToken = -1;
  bool deinitialized = false;
};

}  // namespace Game::Weapons
