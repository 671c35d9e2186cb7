/*
 * Carries a gun through its cycle of state query, shot, empty cartridge and timed reload. An
 * attack passes PrepareAttack, which spends a round and stamps the cooldown, then casts once per
 * pellet through the aiming manager and hands the result to AfterCast for damage, tracer and
 * alarm. Rounds sit in a cartridge and a reserve, which is a joint container if one was found and
 * the weapon's own count otherwise; an energy cost draws on the player's stamina instead. Init
 * must come before firing, because it finds the player, the container and the character layer.
 */
#include "Game/Weapons/RangedWeapon.h"

#include <algorithm>
#include <string>

#include "Game/Character/CharacterController/FactionsManager.h"
#include "Game/Character/CharacterController/HitEntity.h"
#include "Game/Character/CharacterController/Human.h"
#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/CharacterController/PlayerManager.h"
#include "Game/Character/Extras/EntityManager.h"
#include "Game/Character/PlayerInteractionsManager.h"
#include "Game/GlobalComponent/HelpfulAds/HelpfullAdsManager.h"
#include "Game/Weapons/AmmoManager.h"
#include "Game/Character/CharacterController/TargetManager.h"
#include "Game/Weapons/WeaponManager.h"
#include "eng/audio/AudioFields.h"
#include "eng/core/Fields.h"
#include "eng/core/Log.h"
#include "eng/core/Random.h"
#include "eng/core/Time.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Physics.h"
#include "eng/render/Camera.h"

namespace Game::Weapons {

using Character::CharacterController::Player;

void RangedWeapon::SetUp() {
  Weapon::SetUp();
  // Converts degrees to radians and takes the sideways offset per unit of forward distance: an
  // angle of 5 gives about 0.087.
  maxScatterRadius = eng::Mathf::Tan(ScatterAngle * 0.017453292f);
  if (DebugLog) eng::Log::Debug(gameObject()->name() + " scatter radius " + std::to_string(maxScatterRadius));
  // A muzzle that is already set wins over the search by name. A missing one is only logged;
  // aiming, scatter and alarm then fall back to other transforms.
  if (!Muzzle) Muzzle = transform()->Find(MuzzleName);
  if (!Muzzle) eng::Log::Error("Can't find Muzzle");
  Archetype = WeaponArchetype::Ranged;
  if (WeaponObjects.empty()) WeaponObjects.emplace_back(gameObject());
}

void RangedWeapon::Init() {
  Weapon::Init();
  // A negative number means the layer has not been found yet. If the name is unknown the mask
  // stays 0, which FriendlyInLineOfFire takes as nothing to check.
  if (charactetLayerNumber < 0) {
    charactetLayerNumber = eng::LayerMask::NameToLayer("Character");
    characterLayerMask = charactetLayerNumber >= 0 ? 1u << charactetLayerNumber : 0u;
  }
  player = dynamic_cast<Player*>(WeaponOwner());
  if (player) {
    if (AmmoManager* ammo = AmmoManager::Instance()) AmmoContainer = ammo->GetContainer(AmmoType);
  }
  // Fills an empty cartridge at once, without the reload delay. It must follow the lines above,
  // since the count may come from the player's stamina and the rounds from the container.
  if (AmmoInCartridgeCount() <= 0) RechargeFinish();
}

void RangedWeapon::DeInit() {
  AmmoChangedEvent = nullptr;
  RechargeStartedEvent = nullptr;
  Discharge();
  Weapon::DeInit();
}

// ---- cartridge and reserve ----

int RangedWeapon::AmmoInCartridgeCount() const {
  // The fraction is cut off: stamina 25 at a cost of 10 leaves 2 shots.
  if (PlayerFedByStamina()) return static_cast<int>(player->stats.stamina.Current / EnergyCost);
  return ammoInCartridgeCount;
}

int RangedWeapon::Reserve() const {
  const JointAmmoContainer* container = AmmoContainer.get();
  return container ? container->AmmoCount() : AmmoOutOfCartridgeCount;
}

// The counterpart of Reserve; both choose the store in the same way. While a container is set, the
// weapon's own count is left untouched.
void RangedWeapon::SetReserve(int value) {
  if (JointAmmoContainer* container = AmmoContainer.get()) container->SetAmmoCount(value);
  else AmmoOutOfCartridgeCount = value;
}

std::string RangedWeapon::AmmoCountText() const {
  if (!IsFiniteAmmo) return std::to_string(ammoInCartridgeCount);
  return std::to_string(AmmoInCartridgeCount()) + " / " + std::to_string(Reserve());
}

void RangedWeapon::ChangeAmmo(int amount) {
  // The sign picks the store: zero or less goes to the cartridge, a positive amount to the
  // reserve. With an energy cost a player pays that cost once per call, whatever the amount.
  if (amount <= 0) {
    if (EnergyCost != 0 && player) player->stats.stamina.Change(-EnergyCost);
    else ammoInCartridgeCount += amount;
  } else {
    SetReserve(Reserve() + amount);
  }
  if (AmmoChangedEvent) AmmoChangedEvent(this);
}

bool RangedWeapon::IsDefaultPlayerWeapon() const {
  auto* players = Character::CharacterController::PlayerManager::Instance();
  return player && players && players->DefaulPlayer.get() == player.get();
}

void RangedWeapon::Discharge() {
  // Unfired rounds go back to the reserve: 7 in the cartridge and 90 in reserve become 97. Zeroing
  // the cartridge afterwards keeps a second call from adding them again. With infinite ammunition
  // they are simply dropped.
  if (IsFiniteAmmo) {
    SetReserve(Reserve() + ammoInCartridgeCount);
    if (IsDefaultPlayerWeapon() && EnergyCost <= 0)
      if (JointAmmoContainer* container = AmmoContainer.get()) container->SaveAmmo();
  }
  ammoInCartridgeCount = 0;
}

// ---- fire state and reloading ----

bool RangedWeapon::FriendlyInLineOfFire(bool humansOnly) {
  HitEntity* owner = WeaponOwner();
  if (!owner || characterLayerMask == 0) return false;
  eng::Ray probe;
  eng::Camera* camera = eng::Camera::main();
  TargetManager* aiming = TargetManager::Instance();
  // A player's line runs through the crosshair; for others it starts at the muzzle, or at the
  // owner without one, and follows the owner's facing.
  if (player && camera && aiming) {
    probe = camera->ScreenPointToRay(aiming->CrosshairStartPosition());
  } else {
    eng::Transform* from = Muzzle ? Muzzle.get() : owner->transform();
    probe = eng::Ray(from->position(), owner->transform()->forward());
  }
  eng::RaycastHit hit;
  // Only the character layer is probed, so objects on other layers do not hide a friend behind
  // them.
  if (!eng::Physics::Raycast(probe, hit, AttackDistance, characterLayerMask, eng::QueryTriggerInteraction::Ignore))
    return false;
  auto* factions = Character::CharacterController::FactionsManager::InstanceOrNull();
  eng::GameObject* inLineObject = hit.collider->gameObject();
  HitEntity* inLine = humansOnly ? inLineObject->GetComponent<Character::CharacterController::Human>()
                                 : inLineObject->GetComponent<HitEntity>();
  // Without a factions manager nobody counts as friendly and fire is not held back.
  return inLine && factions &&
         factions->GetRelations(inLine->Faction_, owner->Faction_) == Character::CharacterController::Relations::Friendly;
}

RangedWeapon::RangedAttackState RangedWeapon::GetRangedAttackState() {
  // This stamp also keeps a big gun's models visible, see Update.
  LastGetStateTime = eng::Time::time();
  // The order matters: a friend in the line is reported even during cooldown or reload, and
  // cooldown hides a running reload. An empty cartridge is looked at last, so only then can the
  // query start a reload.
  if (FriendlyInLineOfFire(false)) return RangedAttackState::ShootInFriendly;
  if (IsOnCooldown()) return RangedAttackState::Idle;
  if (IsRecharging) return RangedAttackState::Recharge;
  if (AmmoInCartridgeCount() > 0) return RangedAttackState::Shoot;
  CheckRecharge();
  // The flag is read again because CheckRecharge may have just started a reload. A weapon with an
  // energy cost reports Idle in that case.
  return IsRecharging && EnergyCost == 0 ? RangedAttackState::Recharge : RangedAttackState::Idle;
}

void RangedWeapon::CheckRecharge() {
  const int reserve = Reserve();
  if (!IsRecharging && (reserve > 0 || !IsFiniteAmmo) && ammoInCartridgeCount < AmmoCartridgeCapacity) RechargeCall();
  // Past this point the reserve is empty and finite, so no reload was started. Help is offered
  // only if this weapon belongs to the current player, so others running dry do not trigger it.
  if (reserve > 0 || !IsFiniteAmmo) return;
  auto* interactions = Character::PlayerInteractionsManager::Instance();
  Player* current = interactions ? interactions->Player() : nullptr;
  if (!current || !current->CheckIsPlayerWeapon(this)) return;
  using GlobalComponent::HelpfulAds::HelpfullAdsManager;
  using GlobalComponent::HelpfulAds::HelpfullAdsType;
  if (HelpfullAdsManager* help = HelpfullAdsManager::Instance())
    help->OfferAssistance(EnergyCost != 0 ? HelpfullAdsType::Stamina : HelpfullAdsType::Ammo, nullptr);
}

void RangedWeapon::RechargeCall() {
  if (!isActiveAndEnabled()) return;  // a routine cannot run on an inactive object
  StartRoutine(Recharge());
}

// Rounds are moved only after the wait, in RechargeFinish; starting the reload leaves both counts
// alone.
eng::Routine RangedWeapon::Recharge() {
  RechargeStart();
  co_await eng::WaitForSeconds{RechargeDelay};
  RechargeFinish();
}

void RangedWeapon::RechargeStart() {
  IsRecharging = true;
  rechargeStartTime = eng::Time::time();
  if (RechargeStartedEvent) RechargeStartedEvent(this);
  // Update does nothing while recharging, so models hidden before the reload have to be shown
  // here.
  if (BigGun)
    for (auto& model : WeaponObjects)
      if (eng::GameObject* go = model.get()) go->SetActive(true);
}

void RangedWeapon::RechargeFinish() {
  IsRecharging = false;
  if (IsFiniteAmmo) {
    const int reserve = Reserve();
    // With capacity 30 and 12 rounds left, a reserve of 50 gives 18 and a reserve of 10 gives all
    // 10. The inner max keeps the upper limit from falling below 0 when the cartridge is overfull,
    // because std::clamp requires ordered limits. A negative reserve yields nothing.
    const int taken = std::clamp(reserve, 0, std::max(0, AmmoCartridgeCapacity - ammoInCartridgeCount));
    ammoInCartridgeCount += taken;
    SetReserve(reserve - taken);
  } else {
    ammoInCartridgeCount = AmmoCartridgeCapacity;
  }
  if (AmmoChangedEvent) AmmoChangedEvent(this);
  if (RechargeSuccessfullEvent) RechargeSuccessfullEvent(this);
  if (IsDefaultPlayerWeapon() && EnergyCost <= 0)
    if (JointAmmoContainer* container = AmmoContainer.get()) container->SaveAmmo();
}

// 2 s into a delay of 4 s gives 0.5. The result is not capped at 1, so it is a progress value only
// while a reload is running.
float RangedWeapon::GetRechargeStatus() const { return (eng::Time::time() - rechargeStartTime) / RechargeDelay; }

// ---- shots ----

bool RangedWeapon::PrepareAttack() {
  // The query is virtual, so a derived gun can hold back the shot here, as the minigun does while
  // it spins up. If this returns false, no round has been spent and no cooldown stamped.
  if (GetRangedAttackState() != RangedAttackState::Shoot) return false;
  lastAttackTime = eng::Time::time();
  ChangeAmmo(-1);
  if (PerformAttackEvent) PerformAttackEvent(this);
  return true;
}

eng::Vector3 RangedWeapon::GetScatterVector() {
  if (ScatterAngle == 0) return eng::Vector3::zero();
  const float u = eng::Random::value();
  // Squaring the random value crowds shots towards the centre: 0.5 lands at a quarter of the
  // radius, not half.
  float r = u * u * maxScatterRadius;
  if (player && player->stats.HasStat(Character::Stats::StatsList::ScatterBullets))
    r *= player->stats.GetPlayerStat(Character::Stats::StatsList::ScatterBullets);
  // A uniform angle places the offset anywhere around the circle spanned by the up and right axes,
  // at right angles to the line of fire.
  const float theta = eng::Random::Range(0.0f, 360.0f) * eng::Mathf::Deg2Rad;
  eng::Transform* axes = Muzzle ? Muzzle.get() : (WeaponOwner() ? WeaponOwner()->transform() : transform());
  return axes->up() * (r * eng::Mathf::Sin(theta)) + axes->right() * (r * eng::Mathf::Cos(theta));
}

int RangedWeapon::Pellets() const {
  if (RangedWeaponType_ != RangedWeaponType::Shotgun) return 1;
  // A negative count would be meaningless and becomes 0. The round is spent before the pellets are
  // counted.
  return std::max(0, ShotgunBulletsCount);
}

// Runs once per pellet: a shotgun with 8 pellets calls the after-attack event and the alarm 8
// times for one round.
void RangedWeapon::AfterCast(HitEntity* owner, const Character::CharacterController::CastResult& result,
                             const eng::Vector3& direction) {
  using Character::CharacterController::TargetType;
  HitEntity* hitEntity = result.HitEntity;
  const eng::Vector3 hitPosition = result.HitPosition;
  // Damage and hit sound need an enemy result with an entity. Other results still leave a trace,
  // the last hit data and an alarm.
  if (result.TargetType_ == TargetType::Enemy && hitEntity) {
    if (InflictDamageEvent) InflictDamageEvent(this, owner, hitEntity, hitPosition, result.HitVector, DefenceIgnorence);
    PlayHitSound(hitPosition);
  }
  MakeShootTrace(direction, result.RayLength);
  LastHitDirectionVector = direction;
  LastHitPosition = hitPosition;
  if (AfterAttackEvent) AfterAttackEvent(this);
  OnShootAlarm(owner, hitEntity);
}

TargetManager* RangedWeapon::Aiming() {
  TargetManager* aiming = TargetManager::Instance();
  if (!aiming && !noAimingWarned) eng::Log::Warning(gameObject()->name() + ": no aiming manager, the shot goes nowhere");
  // Once set, the flag stays set, so a missing manager is warned of once per weapon and not on
  // each shot.
  noAimingWarned = noAimingWarned || !aiming;
  return aiming;
}

void RangedWeapon::Attack(HitEntity* owner) {
  if (!PrepareAttack()) return;
  TargetManager* aiming = Aiming();
  if (!aiming) return;
  // Each pellet draws its own scatter, while the round was paid for once above.
  for (int i = Pellets(); i > 0; --i) {
    const eng::Vector3 scatter = GetScatterVector();
    eng::Vector3 direction;
    const auto result = aiming->ShootFromCamera(owner, scatter, direction, AttackDistance, this, true);
    AfterCast(owner, result, direction);
  }
}

void RangedWeapon::Attack(HitEntity* owner, const eng::Vector3& direction) {
  if (!PrepareAttack()) return;
  TargetManager* aiming = Aiming();
  if (!aiming) return;
  for (int i = Pellets(); i > 0; --i) {
    // The scatter is sized for a direction of length 1; on one of length 10 the same offset would
    // turn the shot only about a tenth as far.
    const eng::Vector3 d = direction + GetScatterVector();
    eng::Transform* muzzle = Muzzle.get();
    const auto result = muzzle ? aiming->ShootFromAt(owner, muzzle->position(), d.normalized(), AttackDistance)
                               : aiming->ShootAt(owner, d, AttackDistance);
    AfterCast(owner, result, d);
  }
}

void RangedWeapon::Attack(HitEntity* owner, HitEntity* victim) {
  // Checked before anything is spent, so a missing victim costs no round.
  if (!victim) return;
  eng::Vector3 direction;
  if (eng::Transform* muzzle = Muzzle.get())
    direction = (victim->transform()->position() + victim->NPCShootVectorOffset() - muzzle->position()).normalized();
  else
    direction = victim->transform()->position() - (owner ? owner->transform()->position() : transform()->position());
  // The overload called here does the PrepareAttack. Calling it in this method as well would spend
  // a round and then fail on the fresh cooldown.
  Attack(owner, direction);
}

void RangedWeapon::OnShootAlarm(HitEntity*, HitEntity* victim) {
  // The entity passed in first is ignored in favour of the weapon's owner. Only a player's shots
  // raise the alarm, and a range of 0 or less makes the gun silent.
  HitEntity* owner = WeaponOwner();
  if (!player || ShootAlarmRange <= 0 || !owner) return;
  const eng::Vector3 at = Muzzle ? Muzzle->position() : transform()->position();
  Character::Extras::EntityManager::Instance().OverallAlarm(owner, victim, at, ShootAlarmRange);
}

void RangedWeapon::MakeShootTrace(const eng::Vector3& directionVector, float traceLength) {
  if (!Tracer) return;
  if (WeaponManager* weapons = WeaponManager::Instance())
    weapons->StartTraceSfx(Muzzle.get(), ShotSfx, directionVector, traceLength);
}

void RangedWeapon::Update() {
  // Stands back during a reload, so the models shown by RechargeStart stay visible even if nobody
  // queries the fire state.
  if (!BigGun || IsRecharging) return;
  const bool show = eng::Time::time() - LastGetStateTime <= TimeToDisableBigGunModel;
  // The weapon's own object is skipped, since switching it off would stop this update and nothing
  // here could show it again. Comparing with the current state avoids a switch in every frame.
  for (auto& model : WeaponObjects)
    if (eng::GameObject* go = model.get(); go && go != gameObject() && go->activeSelf() != show) go->SetActive(show);
}

void RangedWeapon::Reflect(eng::TypeBuilder<RangedWeapon>& t) {
  t.Field("RangedWeaponType", &RangedWeapon::RangedWeaponType_)
      .Field("BigGun", &RangedWeapon::BigGun)
      .Field("ShotSfx", &RangedWeapon::ShotSfx)
      .Field("Tracer", &RangedWeapon::Tracer)
      .Field("RechargeSound", &RangedWeapon::RechargeSound)
      .Field("ShotgunBulletsCount", &RangedWeapon::ShotgunBulletsCount)
      .Field("RechargeDelay", &RangedWeapon::RechargeDelay)
      .Field("ScatterAngle", &RangedWeapon::ScatterAngle)
      .Field("FireKickPower", &RangedWeapon::FireKickPower)
      .Field("IsFiniteAmmo", &RangedWeapon::IsFiniteAmmo)
      .Field("ShootAlarmRange", &RangedWeapon::ShootAlarmRange)
      .Field("Muzzle", &RangedWeapon::Muzzle)
      .Field("IgnoreMuzzleDirection", &RangedWeapon::IgnoreMuzzleDirection)
      .Field("RangedFireDistanceNPC", &RangedWeapon::RangedFireDistanceNPC)
      .Field("AmmoCartridgeCapacity", &RangedWeapon::AmmoCartridgeCapacity)
      .Field("AmmoOutOfCartridgeCount", &RangedWeapon::AmmoOutOfCartridgeCount)
      .Field("ammoInCartridgeCount", &RangedWeapon::ammoInCartridgeCount)
      .Field("EnergyCost", &RangedWeapon::EnergyCost);
}

}  // namespace Game::Weapons
