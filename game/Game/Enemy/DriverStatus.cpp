/*
 * Makes a vehicle seat take hits on behalf of whoever sits in it. Init must run for each new
 * occupant, since it decides whether OnHit forwards to the player or wears down the seat's own
 * health, and whom OnDie notifies.
 */
#include "Game/Enemy/DriverStatus.h"

#include "Game/Character/CharacterController/FactionsManager.h"
#include "Game/Character/CharacterController/Human.h"
#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/PlayerInteractionsManager.h"
#include "Game/Enemy/BaseStatusNPC.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "Game/Vehicle/DummyDriver.h"
#include "eng/core/GameObject.h"

namespace Game::Enemy {

using Character::CharacterController::Faction;
using Character::CharacterController::Player;

void DriverStatus::Init(eng::GameObject* originalDriverGO, bool vulnerable) {
  Initialization(true);
  // Everything left by the previous occupant is cleared before the source is looked up, so an
  // early return below cannot leave an old driver attached.
  inArmoredVehicle = !vulnerable;
  Dead = false;
  isPlayer = false;
  dummyDriver.Reset();
  playerScript.Reset();
  if (!originalDriverGO) return;
  const HitEntity* from = nullptr;
  if (auto* driver = originalDriverGO->GetComponent<Vehicle::DummyDriver>()) {
    dummyDriver = driver;
    eng::GameObject* npc = driver->DriverNPC.get();
    from = npc ? npc->GetComponent<BaseStatusNPC>() : nullptr;
    if (!from && driver->DriverModel) from = driver->DriverModel->GetComponent<HitEntity>();
  } else if (auto* player = originalDriverGO->GetComponent<Player>()) {
    isPlayer = true;
    playerScript = player;
    from = player;
  }
  // With no source found, the seat keeps the values that Initialization gave it.
  if (!from) return;
  // Current health is copied along with the maximum, so a driver at 40 of 100 does not heal by
  // sitting down.
  Health.Setup(from->Health.Current, from->Health.Max);
  Defence_ = from->Defence_;
  Faction_ = from->Faction_;
}

void DriverStatus::OnHit(DamageType damageType, HitEntity* owner, float damage, const eng::Vector3& hitPos,
                         const eng::Vector3& hitVector, float defenceReduction) {
  Player* player = isPlayer ? playerScript.get() : nullptr;
  // Armour keeps shots and blasts from the driver; a player in robot form is not protected by it.
  if (damageType != DamageType::Instant && inArmoredVehicle && !(player && player->IsTransformer)) return;
  // Placed after the armour test, so a hit that the armour stops is not reported as an attack.
  if (owner && owner->Faction_ == Faction::Player)
    Character::CharacterController::FactionsManager::Instance().PlayerAttackHuman(this);
  if (isPlayer) {
    // The player object is gone: the hit is dropped instead of falling through to the seat's own
    // health.
    if (!player) return;
    float before = player->Health.Current;
    player->OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
    // The event carries the health really lost, not the damage asked for: a player going from 50
    // to 38 reports 12.
    RaiseDamageEvent(before - player->Health.Current, owner);
    return;
  }
  HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
}

void DriverStatus::OnDie() {
  if (Dead) return;
  HitEntity::OnDie();
  if (isPlayer) {
    if (auto* interactions = Character::PlayerInteractionsManager::Instance()) interactions->DieInCar();
  } else if (Vehicle::DummyDriver* driver = dummyDriver.get()) {
    driver->DriverDie();
  }
  // The pool is asked first, so a seat it does not count as in use is not returned.
  if (auto* pools = GlobalComponent::PoolManager::InstanceOrNull())
    if (pools->IsInUse(gameObject())) pools->ReturnToPool(gameObject());
}

}  // namespace Game::Enemy
