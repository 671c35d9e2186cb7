#include "Game/Enemy/DriverStatus.h"

#include "Game/Character/CharacterController/Human.h"
#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/PlayerInteractionsManager.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "Game/Vehicle/DummyDriver.h"
#include "eng/core/GameObject.h"

namespace Game::Enemy {

void DriverStatus::Init(eng::GameObject* originalDriverGO, bool vulnerable) {
  Initialization(true);
  inArmoredVehicle = !vulnerable;
  Dead = false;
  isPlayer = false;
  dummyDriver.Reset();
  playerScript.Reset();
  if (!originalDriverGO) return;
  const HitEntity* from = nullptr;
  if (auto* dummy = originalDriverGO->GetComponent<Vehicle::DummyDriver>()) {
    dummyDriver = dummy;
    from = dummy->DriverModel.get();
  } else if (auto* player = originalDriverGO->GetComponent<Character::CharacterController::Player>()) {
    isPlayer = true;
    playerScript = player;
    from = player;
  }
  if (!from) return;
  Health.Max = from->Health.Max;
  Health.Current = from->Health.Current;
  Defence_ = from->Defence_;
  Faction_ = from->Faction_;
}

void DriverStatus::OnHit(DamageType damageType, HitEntity* owner, float damage, const eng::Vector3& hitPos,
                         const eng::Vector3& hitVector, float defenceReduction) {
  Character::CharacterController::Player* player = playerScript.get();
  if (damageType != DamageType::Instant && inArmoredVehicle && !(isPlayer && player && player->IsTransformer)) return;
  if (isPlayer) {
    if (!player) return;
    float before = player->Health.Current;
    player->OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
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
  } else if (Vehicle::DummyDriver* dummy = dummyDriver.get()) {
    dummy->DriverDie();
  }
  if (auto* pools = GlobalComponent::PoolManager::InstanceOrNull())
    if (pools->IsInUse(gameObject())) pools->ReturnToPool(gameObject());
}

}  // namespace Game::Enemy
