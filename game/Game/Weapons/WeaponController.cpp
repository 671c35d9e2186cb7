/*
 * Moves weapons in and out of a character's hands and passes attacks from request to damage. A
 * weapon taken from a slot or by list index goes through DeInitWeapon for the old one and
 * InitWeapon for the new one, which binds the handlers. The Attack overloads only store a request;
 * AttackWithWeapon performs it, and the weapon then calls back into PerformAttackEvent for sound,
 * flash and kick and into InflictDamageEvent for the hit. Equipping changes the loadout table and
 * swaps the slot's pooled instance. Initialization must come first, since it finds the player and
 * the owner.
 */
#include "Game/Weapons/WeaponController.h"

#include <algorithm>
#include <string>

#include "Game/Character/CameraEffects/EffectManager.h"
#include "Game/Character/CameraEffects/FireKick.h"
#include "Game/Character/CharacterController/HitEntity.h"
#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/CharacterController/PlayerManager.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "Game/Items/GameItem.h"
#include "Game/Managers/BaseSoundController.h"
#include "Game/Shop/Loadout.h"
#include "Game/Shop/PlayerStoreProfile.h"
#include "Game/Shop/ShopManager.h"
#include "Game/UI/UIGame.h"
#include "Game/Weapons/MeleeWeapon.h"
#include "Game/Weapons/RangedWeapon.h"
#include "Game/Weapons/WeaponManager.h"
#include "eng/audio/AudioSource.h"
#include "eng/core/Application.h"
#include "eng/core/Log.h"
#include "eng/ui/Graphics.h"

namespace Game::Weapons {

using Character::CharacterController::Player;

// ---- the set ----

bool WeaponSlot::Available() const { return !BuyToUnlock || Shop::ShopManager::BoughtAlredy(BuyToUnlock.get()); }

void WeaponSlot::DescribeFields(eng::RecordFields<WeaponSlot>& d) {
  d.Member("WeaponSlotType", &WeaponSlot::WeaponSlotType)
      .Member("WeaponPrefab", &WeaponSlot::WeaponPrefab)
      .Member("WeaponInstance", &WeaponSlot::WeaponInstance)
      .Member("Placeholder", &WeaponSlot::Placeholder)
      .Member("BuyToUnlock", &WeaponSlot::BuyToUnlock);
}

void WeaponSet::DescribeFields(eng::RecordFields<WeaponSet>& d) {
  d.Member("Slots", &WeaponSet::Slots).Member("Locked", &WeaponSet::Locked);
}

// Returns the equipped template, not the live instance, so it answers what is equipped even when
// the pool supplied no instance.
Weapon* WeaponSet::WeaponInSlot(int slotIndex) const {
  return Contains(slotIndex) ? Slots[static_cast<size_t>(slotIndex)].WeaponPrefab.get() : nullptr;
}

int WeaponSet::FirstSlotOfType(WeaponSlotTypes wantedType) const {
  for (size_t i = 0; i < Slots.size(); ++i)
    if (Slots[i].WeaponSlotType == wantedType) return static_cast<int>(i);
  return -1;
}

WeaponSlot* WeaponSet::GetFirstSlotOfType(WeaponSlotTypes wantedType) {
  const int i = FirstSlotOfType(wantedType);
  return i < 0 ? nullptr : &Slots[static_cast<size_t>(i)];
}

// Looks at the exact type only and ignores whether the slot has been bought. GetEmptySlotOfTypeInt
// is the stricter search on purchase and the wider one on type, so the two can give different
// slots for the same set.
WeaponSlot* WeaponSet::GetEmptySlotOfType(WeaponSlotTypes wantedType) {
  for (WeaponSlot& slot : Slots)
    if (slot.WeaponSlotType == wantedType && !slot.WeaponPrefab) return &slot;
  return nullptr;
}

int WeaponSet::GetEmptySlotOfTypeInt(WeaponSlotTypes wantedType) const {
  for (size_t i = 0; i < Slots.size(); ++i) {
    const WeaponSlot& slot = Slots[i];
    // Slot order decides, not the closeness of the match: with an empty Universal slot at 2 and an
    // empty Main slot at 3, a search for Main returns 2 if that slot is available.
    const bool fits = slot.WeaponSlotType == wantedType || slot.WeaponSlotType == WeaponSlotTypes::Universal;
    if (fits && slot.Available() && !slot.WeaponPrefab) return static_cast<int>(i);
  }
  return -1;
}

// ---- life cycle ----

void WeaponController::Reflect(eng::TypeBuilder<WeaponController>& t) {
  t.Field("AudioSource", &WeaponController::AudioSource)
      .Field("Owner", &WeaponController::Owner)
      .Field("AmmoText", &WeaponController::AmmoText)
      .Field("WeaponImage", &WeaponController::WeaponImage)
      .Field("Weapons", &WeaponController::Weapons)
      .Field("WeaponSet", &WeaponController::WeaponSet)
      .Field("currentWeapon", &WeaponController::currentWeapon)
      .Method("OnExitToMenu", &WeaponController::OnExitToMenu);
}

bool WeaponController::OwnerIsPlayer() const { return dynamic_cast<Player*>(Owner.get()) != nullptr; }

void WeaponController::Initialization() {
  playerProfile = GetComponent<Shop::PlayerStoreProfile>();
  player = GetComponent<Player>();
  ActivateFists();
  Owner = GetComponent<HitEntity>();
  if (!Owner) eng::Log::Error("Can't find owner!");
  // Only a scene with a HUD has a text to link; a player built without one has nothing to show it on.
  if (OwnerIsPlayer() && !AmmoText && UI::UIGame::Instance()) eng::Log::Error("AmmoText is not set");
  if (auto* sound = GetComponent<Managers::BaseSoundController>()) sound->IsInGameSound = true;
  attackTargetParameters.AttackMethod = AttackMethod::None;
  deinitialized = false;
  // The token is negative while nothing is subscribed, so running Initialization again does not
  // add a second handler. The handler holds a Ref and tests it, because the menu event can fire
  // when this controller is already gone.
  if (UI::UIGame* ui = UI::UIGame::Instance(); ui && exitToMenuToken < 0) {
    eng::Ref<WeaponController> self(this);
    exitToMenuToken = ui->OnExitInMenu.Add([self] {
      if (WeaponController* c = self.get()) c->OnExitToMenu();
    });
  }
}

void WeaponController::Deinitialization() {
  // Once: a second pass (the menu, then the quit) would store the reserve twice over.
  if (deinitialized) return;
  if (Weapon* w = currentWeapon.get()) {
    // The weapon stays current, active and bound; only its own DeInit runs. InitWeapon clears the
    // flag, so a weapon taken up later can be put away again. With no weapon in hand the flag
    // stays down and a later call can still do the work.
    w->DeInit();
    deinitialized = true;
  }
}

void WeaponController::OnExitToMenu() {
  auto* players = Character::CharacterController::PlayerManager::Instance();
  // Only the controller registered as the player's default reacts; others that subscribed to the
  // same event leave their weapon as it is.
  if (players && players->DefaultWeaponController.get() == this) Deinitialization();
}

void WeaponController::OnDestroy() {
  if (exitToMenuToken >= 0)
    if (UI::UIGame* ui = UI::UIGame::Instance()) ui->OnExitInMenu.Remove(exitToMenuToken);
  // Back to the unsubscribed value, so the token cannot be removed twice.
  exitToMenuToken = -1;
}

// ---- activating ----

void WeaponController::InitWeapon() {
  // Having no current weapon is a valid state, reached by choosing an empty slot, and leaves
  // nothing to bind.
  Weapon* w = currentWeapon.get();
  if (!w) return;
  deinitialized = false;
  if (eng::Image* icon = WeaponImage.get()) icon->sprite = w->image;
  // The object is activated before Init, so the weapon's own set-up runs on an active object. The
  // handlers are bound after Init, so an attack or hit raised inside it does not reach handlers
  // that have yet to be set.
  w->gameObject()->SetActive(true);
  w->Init();
  eng::Ref<WeaponController> self(this);
  w->PerformAttackEvent = [self](Weapon* weapon) {
    if (WeaponController* c = self.get()) c->PerformAttackEvent(weapon);
  };
  w->InflictDamageEvent = [self](Weapon* weapon, HitEntity* owner, HitEntity* victim, const eng::Vector3& hitPos,
                                 const eng::Vector3& hitVector, float defenceReduction) {
    if (WeaponController* c = self.get()) c->InflictDamageEvent(weapon, owner, victim, hitPos, hitVector, defenceReduction);
  };
  auto* ranged = dynamic_cast<RangedWeapon*>(w);
  // Only a gun with no energy cost shows a round count and reports ammunition changes and reloads
  // here. A gun that spends energy and a melee weapon both take the other branch, which hides the
  // text.
  if (ranged && ranged->EnergyCost == 0) {
    ranged->AmmoChangedEvent = [self](Weapon* weapon) {
      if (WeaponController* c = self.get()) c->AmmoChanged(weapon);
    };
    ranged->RechargeStartedEvent = [self](Weapon* weapon) {
      if (WeaponController* c = self.get()) c->RechargeStarted(weapon);
    };
    if (eng::Text* text = AmmoText.get()) text->SetEnabled(true);
    UpdateAmmoText(ranged);
  } else if (eng::Text* text = AmmoText.get()) {
    text->SetEnabled(false);
  }
}

void WeaponController::DeInitWeapon(Weapon* weapon) {
  if (!weapon) return;
  // The handlers are cleared before DeInit, so an attack or hit raised while the weapon is being
  // put away no longer reaches this controller. The object is switched off last, after DeInit has
  // finished with it.
  weapon->PerformAttackEvent = nullptr;
  weapon->InflictDamageEvent = nullptr;
  weapon->DeInit();
  if (eng::Text* text = AmmoText.get()) text->SetEnabled(false);
  weapon->gameObject()->SetActive(false);
}

void WeaponController::ChooseSlot(int slotIndex) {
  if (WeaponSet.Locked) return;
  // Tested before anything is put away, so a bad index leaves the weapon in hand untouched.
  if (!WeaponSet.Contains(slotIndex)) {
    eng::Log::Warning("No weapon slot " + std::to_string(slotIndex));
    return;
  }
  DeInitWeapon(currentWeapon.get());
  // The live instance is taken, not the template. For an empty slot it is null: the old weapon has
  // already been put away, InitWeapon returns at once, and the character holds nothing.
  currentWeapon = WeaponSet.Slots[static_cast<size_t>(slotIndex)].WeaponInstance;
  InitWeapon();
  currentSlotIndex = slotIndex;
}

void WeaponController::ActivateFists() {
  if (WeaponSet.Locked) {
    // A locked set keeps its current weapon instead of going to fists. If the HUD icon already
    // shows that weapon there is nothing to do; otherwise, also when no icon is linked, the weapon
    // is initialised again so that its handlers and HUD state are in place.
    Weapon* w = currentWeapon.get();
    eng::Image* icon = WeaponImage.get();
    if (w && icon && icon->sprite == w->image) return;
    InitWeapon();
    return;
  }
  Weapon* fists = nullptr;
  // Slot type None marks the bare hands, the same type GetTargetSlot gives for a weapon of type
  // None. The instance may be null, and then the character ends up with no current weapon.
  if (const WeaponSlot* slot = WeaponSet.GetFirstSlotOfType(WeaponSlotTypes::None)) {
    fists = slot->WeaponInstance.get();
  } else {
    // A character without a slotted set holds the first bare-hand weapon of its list.
    for (auto& ref : Weapons)
      if (auto* melee = dynamic_cast<MeleeWeapon*>(ref.get()); melee && melee->MeleeType == MeleeWeapon::MeleeWeaponType::Hand) {
        fists = melee;
        break;
      }
  }
  // When the fists are already in hand they are not put away first; InitWeapon simply binds them
  // again.
  if (fists != currentWeapon.get()) DeInitWeapon(currentWeapon.get());
  currentWeapon = fists;
  InitWeapon();
}

void WeaponController::ShowWeapon() {
  if (Weapon* w = currentWeapon.get()) w->gameObject()->SetActive(true);
}

void WeaponController::HideWeapon() {
  if (Weapon* w = currentWeapon.get()) w->gameObject()->SetActive(false);
}

void WeaponController::CheckReloadOnWakeUp() {
  if (auto* ranged = dynamic_cast<RangedWeapon*>(currentWeapon.get()); ranged && ranged->AmmoInCartridgeCount() <= 0)
    ranged->RechargeFinish();
}

// ---- attack ----

void WeaponController::Attack() {
  // Without a weapon the request is not recorded, and whatever was stored before stays. The same
  // test opens the other two overloads.
  if (!currentWeapon) return;
  attackTargetParameters.AttackMethod = AttackMethod::Attack;
}

void WeaponController::Attack(HitEntity* entity) {
  if (!currentWeapon) return;
  attackTargetParameters.AttackMethod = AttackMethod::AttackEntity;
  attackTargetParameters.Victim = entity;
}

void WeaponController::Attack(const eng::Vector3& direction) {
  if (!currentWeapon) return;
  attackTargetParameters.AttackMethod = AttackMethod::AttackByDirection;
  attackTargetParameters.Direction = direction;
}

void WeaponController::AttackWithWeapon() {
  Weapon* w = currentWeapon.get();
  // The method picks which of the stored fields is read, so a direction left over from an earlier
  // request has no effect on an attack on an entity. A call before the first request finds None
  // and logs the error. A victim that is gone is passed on as null, and the weapon's own Attack
  // has to cope with it.
  switch (attackTargetParameters.AttackMethod) {
    case AttackMethod::Attack:
      if (w) w->Attack(Owner.get());
      break;
    case AttackMethod::AttackByDirection:
      if (w) w->Attack(Owner.get(), attackTargetParameters.Direction);
      break;
    case AttackMethod::AttackEntity:
      if (w) w->Attack(Owner.get(), attackTargetParameters.Victim.get());
      break;
    default: eng::Log::Error("Unsupported attack method!");
  }
}

void WeaponController::MeleeWeaponAttack(MeleeAttackState attack) {
  if (auto* melee = dynamic_cast<MeleeWeapon*>(currentWeapon.get())) melee->MeleeAttack(attack);
}

void WeaponController::InflictDamageEvent(Weapon* weapon, HitEntity* owner, HitEntity* victim, const eng::Vector3& hitPos,
                                          const eng::Vector3& hitVector, float defenceReduction) {
  if (!weapon || !victim) return;
  // The stat multiplier applies only to melee weapons of a player: damage 20 with a multiplier of
  // 1.5 hits for 30, while a gun, or the same blade held by an enemy, deals its plain Damage.
  const float multiplier = player && weapon->Archetype == WeaponArchetype::Melee ? meleeWeaponDamageMultipler : 1.0f;
  victim->OnHit(weapon->WeaponDamageType, owner, multiplier * weapon->Damage, hitPos, hitVector, defenceReduction);
}

void WeaponController::PerformAttackEvent(Weapon* weapon) {
  if (!weapon) return;
  weapon->PlayAttackSound(AudioSource.get());
  // Sound is played for any weapon, while flash and kick need a gun. The flash appears for every
  // shooter with a muzzle; the kick tests for the player itself, because it moves the player's
  // view.
  if (auto* ranged = dynamic_cast<RangedWeapon*>(weapon)) {
    MakeShotFlash(ranged->Muzzle.get(), ranged->ShotSfx);
    MakeShotFireKick(ranged->FireKickPower);
  }
}

void WeaponController::MakeShotFlash(eng::Transform* muzzle, ShotSFXType sfxType) {
  WeaponManager* weapons = WeaponManager::Instance();
  if (weapons && muzzle) weapons->StartShootSFX(muzzle, sfxType);
}

void WeaponController::MakeShotFireKick(float kickPower) {
  if (!OwnerIsPlayer()) return;
  auto* effects = Character::CameraEffects::EffectManager::Instance();
  if (!effects) return;
  auto* kick = effects->Create<Character::CameraEffects::FireKick>();
  kick->KickAngle = kickPower;
  kick->Play();
}

void WeaponController::AmmoChanged(Weapon* weapon) {
  if (auto* ranged = dynamic_cast<RangedWeapon*>(weapon)) UpdateAmmoText(ranged);
}

void WeaponController::RechargeStarted(Weapon* weapon) {
  if (auto* ranged = dynamic_cast<RangedWeapon*>(weapon)) ranged->PlayRechargeSound(AudioSource.get());
}

void WeaponController::UpdateAmmoText(RangedWeapon* rangedWeapon) {
  eng::Text* text = AmmoText.get();
  // The current weapon may be a melee one, in which case the overload without arguments passes
  // null through the cast and ends here.
  if (!rangedWeapon || !text || !OwnerIsPlayer()) return;
  text->SetText(rangedWeapon->AmmoCountText());
}

void WeaponController::UpdateAmmoText() { UpdateAmmoText(dynamic_cast<RangedWeapon*>(currentWeapon.get())); }

// ---- weapon list ----

void WeaponController::GetWeapon(int index) {
  if (Weapons.empty()) return;
  const int n = static_cast<int>(Weapons.size());
  // Wraps in both directions, because % keeps the sign of a negative number. With three weapons,
  // -1 gives (-1 + 3) % 3 = 2 and 4 gives (1 + 3) % 3 = 1. The list must not be empty, or this
  // would divide by zero.
  currentWeaponIndex = ((index % n) + n) % n;
  currentWeapon = Weapons[static_cast<size_t>(currentWeaponIndex)];
}

void WeaponController::GetWeapon(const std::string& name) {
  if (Weapons.empty()) return;
  // An unknown name falls back to the first weapon in the list; of several with the same name the
  // first is taken. Like the overload by index, this only selects: putting away the old weapon and
  // initialising the new one is left to the caller.
  currentWeaponIndex = 0;
  for (size_t i = 0; i < Weapons.size(); ++i)
    if (Weapon* w = Weapons[i].get(); w && w->gameObject()->name() == name) {
      currentWeaponIndex = static_cast<int>(i);
      break;
    }
  currentWeapon = Weapons[static_cast<size_t>(currentWeaponIndex)];
}

void WeaponController::InitWeapon(int index) {
  // The old weapon must be put away before GetWeapon replaces currentWeapon, as afterwards nothing
  // here would lead back to it.
  DeInitWeapon(currentWeapon.get());
  GetWeapon(index);
  InitWeapon();
}

void WeaponController::SwitchWeapon(bool right) {
  const int n = static_cast<int>(Weapons.size());
  // With fewer than two weapons there is nothing to switch to, and the one in hand is not
  // initialised again.
  if (n < 2) return;
  int index = right ? currentWeaponIndex + 1 : currentWeaponIndex - 1;
  while (index < 0) index += n;
  InitWeapon(index);
}

bool WeaponController::ActivateWeaponByType(WeaponArchetype weapArchetype) {
  if (Weapons.size() < 2) return false;
  for (size_t i = 0; i < Weapons.size(); ++i) {
    Weapon* w = Weapons[i].get();
    if (!w || w->Archetype != weapArchetype) continue;
    if (weapArchetype == WeaponArchetype::Ranged) {
      auto* ranged = dynamic_cast<RangedWeapon*>(w);
      // An empty gun is passed over and the search goes on: with a pistol at 0 rounds followed by
      // a rifle at 30, the rifle is taken. If no entry qualifies, the current weapon stays in hand
      // and the result is false.
      if (!ranged || ranged->AmmoCount() <= 0) continue;
    }
    InitWeapon(static_cast<int>(i));
    return true;
  }
  return false;
}

void WeaponController::AddWeaponInList(Weapon* newWeapon) {
  if (!newWeapon) return;
  // Each weapon is listed once; a duplicate would make SwitchWeapon stop at it twice.
  for (auto& ref : Weapons)
    if (ref.get() == newWeapon) return;
  Weapons.emplace_back(newWeapon);
}

void WeaponController::RemoveWeaponFromList(Weapon* oldWeapon) {
  auto it = std::find_if(Weapons.begin(), Weapons.end(), [&](const eng::Ref<Weapon>& r) { return r.get() == oldWeapon; });
  if (it == Weapons.end()) return;
  ActivateWeaponByType(WeaponArchetype::Melee);
  // Searched again because taking up another weapon runs weapon code in between, and an iterator
  // kept from before would be invalid if the list had changed.
  it = std::find_if(Weapons.begin(), Weapons.end(), [&](const eng::Ref<Weapon>& r) { return r.get() == oldWeapon; });
  if (it != Weapons.end()) Weapons.erase(it);
}

// ---- slots and loadout ----

WeaponSlotTypes WeaponController::GetTargetSlot(const Weapon* incWeapon) {
  // A null weapon is treated like type None and maps to the bare-hand slot. Pistols and SMGs share
  // Additional, rifles and shotguns share Main.
  switch (incWeapon ? incWeapon->Type : WeaponTypes::None) {
    case WeaponTypes::None: return WeaponSlotTypes::None;
    case WeaponTypes::Melee: return WeaponSlotTypes::Melee;
    case WeaponTypes::Pistol:
    case WeaponTypes::SMG: return WeaponSlotTypes::Additional;
    case WeaponTypes::Rifle:
    case WeaponTypes::Shotgun: return WeaponSlotTypes::Main;
    case WeaponTypes::Heavy: return WeaponSlotTypes::Heavy;
  }
  return WeaponSlotTypes::Universal;
}

bool WeaponController::WeaponSlotIsEmpty(int targetSlotIndex) const {
  if (!WeaponSet.Contains(targetSlotIndex)) {
    eng::Log::Warning("No weapon slot " + std::to_string(targetSlotIndex));
    return true;
  }
  return WeaponSet.SlotIsEmpty(targetSlotIndex);
}

void WeaponController::UpdateWeaponSlotPlaceholder(WeaponSlot& slot) {
  auto* pool = GlobalComponent::PoolManager::InstanceOrNull();
  // The old instance goes back to the pool before a new one is requested. The reference is cleared
  // even without a pool, so the slot never points at a weapon that no longer matches its template.
  if (Weapon* old = slot.WeaponInstance.get()) {
    if (pool) pool->ReturnToPool(old);
    slot.WeaponInstance = nullptr;
  }
  Weapon* prefab = slot.WeaponPrefab.get();
  if (!prefab || !pool) return;
  Weapon* instance = pool->GetFromPool(prefab);
  if (!instance) return;
  eng::Transform* t = instance->transform();
  if (eng::GameObject* place = slot.Placeholder.get()) t->SetParent(place->transform(), false);
  else t->SetParent(transform(), false);
  // Pooled objects keep the transform of their last use, so the local pose is reset to sit exactly
  // on the new parent.
  t->SetLocalRotation(eng::Quaternion::identity());
  t->SetLocalPosition(eng::Vector3::zero());
  t->SetLocalScale(eng::Vector3::one());
  slot.WeaponInstance = instance;
  // Stays hidden until InitWeapon activates it, since only the weapon in hand is shown.
  instance->gameObject()->SetActive(false);
}

int WeaponController::EquipWeapon(Items::GameItemWeapon* weaponItem, int slotIndex, bool temporary) {
  if (WeaponSet.Locked || !WeaponSet.Contains(slotIndex) || !weaponItem) return -1;
  const std::string key = Shop::Loadout::KeyFromWeaponSlot(slotIndex);
  // The fists come first, because the swap below returns the slot's instance to the pool, and that
  // must not be the weapon still in hand.
  if (slotIndex == currentSlotIndex) ActivateFists();
  auto& table = Shop::PlayerStoreProfile::CurrentLoadout.Weapons;
  const int* held = table.Find(key);
  // Copied before Set overwrites the entry, since the pointer leads into the table. If the slot
  // held item 12 and item 30 is equipped, the table now says 30 and the caller gets 12, which it
  // can use to restore the slot.
  const int previous = held ? *held : 0;
  table.Set(key, weaponItem->ID);
  WeaponSlot& slot = WeaponSet.Slots[static_cast<size_t>(slotIndex)];
  slot.WeaponPrefab = weaponItem->Weapon;
  UpdateWeaponSlotPlaceholder(slot);
  // Set after the slot update, since the flag belongs to the new instance. A temporary gun gets
  // unlimited ammunition, and the loadout change below stays in memory without being saved.
  if (auto* ranged = dynamic_cast<RangedWeapon*>(slot.WeaponInstance.get())) ranged->IsFiniteAmmo = !temporary;
  if (dynamic_cast<MeleeWeapon*>(slot.WeaponInstance.get())) UpdatePlayerStats();
  if (!temporary) Shop::PlayerStoreProfile::SaveLoadout();
  return previous;
}

void WeaponController::UnEquipWeapon(int slotIndex) {
  if (WeaponSet.Locked || !WeaponSet.Contains(slotIndex)) return;
  if (slotIndex == currentSlotIndex) ActivateFists();
  // An emptied slot is stored as 0, the same value EquipWeapon returns when nothing was held.
  Shop::PlayerStoreProfile::CurrentLoadout.Weapons.Set(Shop::Loadout::KeyFromWeaponSlot(slotIndex), 0);
  WeaponSlot& slot = WeaponSet.Slots[static_cast<size_t>(slotIndex)];
  slot.WeaponPrefab = nullptr;
  if (Weapon* old = slot.WeaponInstance.get())
    if (auto* pool = GlobalComponent::PoolManager::InstanceOrNull()) pool->ReturnToPool(old);
  slot.WeaponInstance = nullptr;
  Shop::PlayerStoreProfile::SaveLoadout();
}

void WeaponController::UpdatePlayerStats() {
  Player* p = player.get();
  if (!p || p->IsTransformer) return;
  // A table without the row keeps the level-0 factor 1: a 0 would leave the fists harmless.
  using Character::Stats::StatsList;
  meleeWeaponDamageMultipler = p->stats.HasStat(StatsList::MeleeWeaponDamage) ? p->stats.GetPlayerStat(StatsList::MeleeWeaponDamage) : 1.0f;
  if (WeaponSet.Slots.size() < 2) return;
  // The melee weapon is expected at position 1, whatever the slot's type says. An empty slot is
  // fine and passes silently; an instance of another kind is logged and gets no stats.
  Weapon* instance = WeaponSet.Slots[1].WeaponInstance.get();
  auto* melee = dynamic_cast<MeleeWeapon*>(instance);
  if (instance && !melee) {
    eng::Log::Warning("Weapon slot 1 holds no melee weapon");
    return;
  }
  if (melee) melee->UpdateStats(p);
}

}  // namespace Game::Weapons
