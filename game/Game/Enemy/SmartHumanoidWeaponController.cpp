/*
 * Arms a smart fighter from a pooled weapon set and turns its attack decisions into blows and
 * shots. Init takes the set from the pool, lets it fill the weapon list and arms one weapon;
 * DeInit undoes this in reverse and gives the set back. In between, UpdateAttackState reports what
 * the armed weapon can do, Attack stores the victim, and the animation later calls
 * AttackWithWeapon or MeleeWeaponAttack. The weapon answers through callbacks hooked up while it
 * is armed, which play the sounds and effects and pass the damage to the victim.
 */
#include "Game/Enemy/SmartHumanoidWeaponController.h"

#include "Game/Character/CharacterController/HitEntity.h"
#include "Game/Enemy/BaseNPC.h"
#include "Game/Enemy/BaseStatusNPC.h"
#include "Game/Enemy/SpecificNPCLinks.h"
#include "Game/Enemy/WeaponForSmartHumanoidNPC.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "Game/Weapons/MeleeWeapon.h"
#include "Game/Weapons/RangedWeapon.h"
#include "Game/Weapons/WeaponManager.h"
#include "eng/audio/AudioSource.h"
#include "eng/core/Fields.h"
#include "eng/core/Log.h"

namespace Game::Enemy {

using Character::CharacterController::MeleeAttackState;
using Character::CharacterController::RangedAttackState;
using Weapons::MeleeWeapon;
using Weapons::RangedWeapon;
using Weapons::Weapon;
using Weapons::WeaponArchetype;

// The weapon list is not bound to data, because the pooled set fills it in Init.
void SmartHumanoidWeaponController::Reflect(eng::TypeBuilder<SmartHumanoidWeaponController>& t) {
  t.Field("DebugLog", &SmartHumanoidWeaponController::DebugLog)
      .Field("WeaponAudio", &SmartHumanoidWeaponController::WeaponAudio);
}

// The set has to be initialized before a weapon is chosen, since its Init is what fills Weapons. A
// ranged weapon with ammunition is preferred, then a melee one.
void SmartHumanoidWeaponController::Init(BaseNPC* npc) {
  // Kept as the attacker that AttackWithWeapon passes to the weapon.
  controllerOwner = npc ? npc->StatusNpc.get() : nullptr;
  SpecificNPCLinks* links = npc ? npc->SpecificNpcLinks.get() : nullptr;
  usingWeapons = links ? links->UsingWeapons.get() : nullptr;
  auto* pools = GlobalComponent::PoolManager::InstanceOrNull();
  if (usingWeapons && pools) {
    // The links name a template; what is used and later returned is the object the pool hands out
    // for it.
    eng::GameObject* set = pools->GetFromPool(usingWeapons->gameObject());
    currentInitedWeapons = set ? set->GetComponent<WeaponForSmartHumanoidNPC>() : nullptr;
    if (WeaponForSmartHumanoidNPC* weapons = currentInitedWeapons.get()) {
      set->transform()->SetParent(transform(), false);
      set->transform()->SetLocalPosition(eng::Vector3::zero());
      set->transform()->SetLocalRotation(eng::Quaternion::identity());
      weapons->Init(npc, this);
    }
  }
  if (Weapons.empty()) {
    // With no weapon armed UpdateAttackState keeps reporting that no attack is possible, so the
    // fighter goes on without one.
    eng::Log::Error("SmartHumanoidWeaponController '" + (npc ? npc->gameObject()->name() : std::string("?")) +
                    "': the weapon set has no weapons; the fighter attacks nothing");
    return;
  }
  // A single weapon is armed directly, because ActivateWeaponByType refuses to choose from a list
  // of one. This also arms a ranged weapon that has no ammunition.
  if (Weapons.size() == 1) {
    ChangeWeapon(Weapons.front().get());
  } else if (!ActivateWeaponByType(WeaponArchetype::Ranged)) {
    ActivateWeaponByType(WeaponArchetype::Melee);
  }
}

// The weapon is disarmed before the set goes back, so a pooled weapon keeps no callbacks into this
// controller. The set's own DeInit must precede ReturnToPool, as it takes the weapon placeholders
// off the character's hands.
void SmartHumanoidWeaponController::DeInit() {
  controllerOwner.Reset();
  DeInitWeapon();
  if (WeaponForSmartHumanoidNPC* weapons = currentInitedWeapons.get()) {
    weapons->DeInit();
    if (auto* pools = GlobalComponent::PoolManager::InstanceOrNull()) pools->ReturnToPool(weapons->gameObject());
  }
  currentInitedWeapons.Reset();
  // The set's DeInit empties the list too; this covers a controller that had no set.
  Weapons.clear();
}

WeaponArchetype SmartHumanoidWeaponController::CurrentArchetype() const {
  const Weapon* w = currentWeapon.get();
  return w ? w->Archetype : WeaponArchetype::Melee;
}

// True means a weapon of that archetype is armed afterwards. One that is already armed counts even
// when it is out of ammunition; a candidate to switch to must have some. The first match in the
// set's order wins, and on false the armed weapon stays.
bool SmartHumanoidWeaponController::ActivateWeaponByType(WeaponArchetype archetype) {
  if (Weapon* w = currentWeapon.get(); w && w->Archetype == archetype) return true;
  if (Weapons.size() <= 1) return false;
  for (const auto& ref : Weapons) {
    Weapon* w = ref.get();
    if (!w || w->Archetype != archetype) continue;
    auto* ranged = dynamic_cast<RangedWeapon*>(w);
    if (ranged && ranged->AmmoCount() <= 0) continue;
    ChangeWeapon(w);
    return true;
  }
  return false;
}

bool SmartHumanoidWeaponController::CheckCurrentWeaponAmmoExist() const {
  auto* ranged = dynamic_cast<RangedWeapon*>(currentWeapon.get());
  return !ranged || ranged->AmmoCount() > 0;
}

// Asking for the armed weapon changes nothing, so its callbacks and state survive. Null just
// disarms.
void SmartHumanoidWeaponController::ChangeWeapon(Weapon* weapon) {
  if (weapon == currentWeapon.get()) return;
  DeInitWeapon();
  InitWeapon(weapon);
}

// The set leaves its weapons inactive, so the object is switched on here before the weapon's Init.
// DeInitWeapon is the counterpart and must have run for the previous weapon.
void SmartHumanoidWeaponController::InitWeapon(Weapon* weapon) {
  currentWeapon = weapon;
  if (!weapon) return;
  weapon->gameObject()->SetActive(true);
  weapon->Init();
  // The callbacks hold a Ref and ask it again on each event instead of capturing this, so an event
  // that outlives the controller finds null and does nothing.
  eng::Ref<SmartHumanoidWeaponController> self(this);
  weapon->PerformAttackEvent = [self](Weapon* w) {
    if (SmartHumanoidWeaponController* c = self.get()) c->OnAttackPerformed(w);
  };
  weapon->InflictDamageEvent = [self](Weapon* w, HitEntity* owner, HitEntity* victim, const eng::Vector3& hitPos,
                                      const eng::Vector3& hitVector, float reduction) {
    if (SmartHumanoidWeaponController* c = self.get()) c->OnInflictDamage(w, owner, victim, hitPos, hitVector, reduction);
  };
  if (auto* ranged = dynamic_cast<RangedWeapon*>(weapon)) {
    ranged->RechargeStartedEvent = [self](Weapon* w) {
      SmartHumanoidWeaponController* c = self.get();
      if (auto* r = dynamic_cast<RangedWeapon*>(w); c && r) r->PlayRechargeSound(c->WeaponAudio.get());
    };
  }
}

// The attack and damage callbacks are cut before the weapon's DeInit, so nothing it does while
// closing down can count as a hit. The recharge callback is cut just after it.
void SmartHumanoidWeaponController::DeInitWeapon() {
  Weapon* weapon = currentWeapon.get();
  if (!weapon) return;
  weapon->PerformAttackEvent = nullptr;
  weapon->InflictDamageEvent = nullptr;
  weapon->DeInit();
  if (auto* ranged = dynamic_cast<RangedWeapon*>(weapon)) ranged->RechargeStartedEvent = nullptr;
  weapon->gameObject()->SetActive(false);
  currentWeapon.Reset();
}

// All fields are reset first, because the record is reused and an early return would otherwise
// still carry the last frame's CanAttack.
const SmartHumanoidWeaponController::AttackState& SmartHumanoidWeaponController::UpdateAttackState(bool attack) {
  attackState.MeleeAttackState_ = MeleeAttackState::None;
  attackState.RangedAttackState_ = RangedAttackState::None;
  attackState.RangedWeaponType = ::Game::Weapons::RangedWeaponType::None;
  attackState.MeleeWeaponType = MeleeWeapon::MeleeWeaponType::Hand;
  attackState.Aim = false;
  attackState.CanAttack = false;
  Weapon* weapon = currentWeapon.get();
  if (DebugLog && weapon) eng::Log::Info(gameObject()->name() + ": " + std::to_string(static_cast<int>(weapon->WeaponNameInList)));
  auto* ranged = dynamic_cast<RangedWeapon*>(weapon);
  // Set before the early return, so the kind of gun is known even while the fighter isn't
  // attacking.
  if (ranged) attackState.RangedWeaponType = ranged->RangedWeaponType_;
  if (!attack || !weapon) return attackState;
  if (ranged) {
    // A ranged weapon aims during the whole attack, also on frames when it can't fire; only the
    // Shoot state allows a shot.
    attackState.Aim = true;
    attackState.RangedAttackState_ = ranged->GetRangedAttackState();
    attackState.CanAttack = attackState.RangedAttackState_ == RangedAttackState::Shoot;
  } else if (auto* melee = dynamic_cast<MeleeWeapon*>(weapon)) {
    attackState.MeleeWeaponType = melee->MeleeType;
    // A weapon on cooldown reports Idle and not None, which keeps CanAttack false but still shows
    // an attack in progress.
    if (melee->IsOnCooldown()) {
      attackState.MeleeAttackState_ = MeleeAttackState::Idle;
    } else {
      attackState.MeleeAttackState_ = melee->GetMeleeAttackState();
      attackState.CanAttack =
          attackState.MeleeAttackState_ != MeleeAttackState::None && attackState.MeleeAttackState_ != MeleeAttackState::Idle;
    }
  }
  return attackState;
}

// A later call replaces the victim, so the animation strikes the last one recorded.
void SmartHumanoidWeaponController::Attack(HitEntity* victim) {
  attackTargetParameters.AttackMethod = ::Game::Weapons::AttackMethod::AttackEntity;
  attackTargetParameters.Victim = victim;
}

// Reads the victim at the moment of the blow. If that entity is gone by then, the weapon is given
// null.
void SmartHumanoidWeaponController::AttackWithWeapon() {
  if (Weapon* weapon = currentWeapon.get()) weapon->Attack(controllerOwner.get(), attackTargetParameters.Victim.get());
}

// The number is a MeleeAttackState value. With a ranged weapon or none the call does nothing.
void SmartHumanoidWeaponController::MeleeWeaponAttack(int state) {
  if (auto* melee = dynamic_cast<MeleeWeapon*>(currentWeapon.get())) melee->MeleeAttack(static_cast<MeleeAttackState>(state));
}

// Only the object is switched off. The weapon stays armed with its callbacks, so ShowWeapon needs
// no new Init.
void SmartHumanoidWeaponController::HideWeapon() {
  if (Weapon* weapon = currentWeapon.get()) weapon->gameObject()->SetActive(false);
}

void SmartHumanoidWeaponController::ShowWeapon() {
  if (Weapon* weapon = currentWeapon.get()) weapon->gameObject()->SetActive(true);
}

void SmartHumanoidWeaponController::OnEnable() {
  auto* ranged = dynamic_cast<RangedWeapon*>(currentWeapon.get());
  if (ranged && ranged->AmmoInCartridgeCount() <= 0) ranged->RechargeFinish();
}

// Every weapon plays its sound through the fighter's audio source; a muzzle effect needs a ranged
// weapon with a muzzle set.
void SmartHumanoidWeaponController::OnAttackPerformed(Weapon* weapon) {
  if (!weapon) return;
  weapon->PlayAttackSound(WeaponAudio.get());
  auto* ranged = dynamic_cast<RangedWeapon*>(weapon);
  if (!ranged) return;
  if (auto* manager = ::Game::Weapons::WeaponManager::Instance())
    if (eng::Transform* muzzle = ranged->Muzzle.get()) manager->StartShootSFX(muzzle, ranged->ShotSfx);
}

// The damage and its type are read from the weapon at the moment of the hit; the attacker is
// passed on as it came, even when null.
void SmartHumanoidWeaponController::OnInflictDamage(Weapon* weapon, HitEntity* owner, HitEntity* victim,
                                                    const eng::Vector3& hitPos, const eng::Vector3& hitVector,
                                                    float defenceReduction) {
  if (!weapon || !victim) return;
  victim->OnHit(weapon->WeaponDamageType, owner, weapon->Damage, hitPos, hitVector, defenceReduction);
}

}  // namespace Game::Enemy
