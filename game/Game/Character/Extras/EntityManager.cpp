/*
 * Keeps the sets of living, killed and player entities and of living ragdolls as weak references,
 * so an entry can outlive its object and each walk has to skip empty ones. Register puts an entity
 * among the living, and OnDeath pays for it and moves it to the killed. Alarms and area clean-ups
 * work from the living set. An area alarm is limited by a per-disturber time stamp, kept in a map
 * whose entries are dropped when the disturber returns to its pool.
 */
#include "Game/Character/Extras/EntityManager.h"

#include <algorithm>
#include <limits>

#include "Game/Character/CharacterController/FactionsManager.h"
#include "Game/Character/CharacterController/HitEntity.h"
#include "Game/Character/CharacterController/Human.h"
#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/CharacterController/PlayerManager.h"
#include "Game/Character/Stats/LevelManager.h"
#include "Game/Enemy/BaseNPC.h"
#include "Game/Enemy/BaseStatusNPC.h"
#include "Game/Enemy/RagdollStatus.h"
#include "Game/Enemy/RagdollWakeUper.h"
#include "Game/Enemy/SpecificNPCLinks.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "Game/Vehicle/VehicleStatus.h"
#include "eng/core/Time.h"

namespace Game::Character::Extras {

using CharacterController::Faction;
using CharacterController::FactionsManager;
using CharacterController::Relations;
using Enemy::BaseStatusNPC;
using Enemy::RagdollStatus;
using GlobalComponent::PoolManager;

EntityManager& EntityManager::Instance() {
  static EntityManager instance;
  return instance;
}

// Callers rule out null before asking: an entry whose object is gone reads as null and would match
// it.
bool EntityManager::Contains(const std::vector<eng::Ref<HitEntity>>& set, const HitEntity* e) {
  for (auto& r : set)
    if (r.get() == e) return true;
  return false;
}

void EntityManager::Erase(std::vector<eng::Ref<HitEntity>>& set, const HitEntity* e) {
  // Entries of destroyed objects go too: a new object may take their address.
  std::erase_if(set, [e](const eng::Ref<HitEntity>& r) { return r.get() == e || !r; });
}

// The cast gives null for a destroyed entry as well as for a player that is no humanoid, so both
// are passed over.
EntityManager::HitEntity* EntityManager::Player() const {
  for (auto& p : players)
    if (auto* h = dynamic_cast<CharacterController::Human*>(p.get()); h && !h->Remote) return h;
  return nullptr;
}

EntityManager::HitEntity* EntityManager::KillingPlayer() const {
  if (auto* manager = CharacterController::PlayerManager::Instance())
    if (CharacterController::Player* p = manager->Player.get()) return p;
  return Player();
}

// Leaves the killed set first, so an entity that is registered again after its death counts as
// living and no longer as killed. Registering twice keeps one entry.
void EntityManager::Register(HitEntity* enemy) {
  if (!enemy) return;
  Erase(killedEntities, enemy);
  if (!Contains(enemies, enemy)) enemies.emplace_back(enemy);
}

void EntityManager::RegisterPlayer(HitEntity* player) {
  if (player && !Contains(players, player)) players.emplace_back(player);
}

// Entries of destroyed ragdolls are swept out here and in UnregisterRagdoll, which keeps the set
// from growing with dead references.
void EntityManager::RegisterLivingRagdoll(RagdollStatus* ragdoll) {
  if (!ragdoll || IsLivingRagdoll(ragdoll)) return;
  std::erase_if(livingRagdolls, [](const eng::Ref<RagdollStatus>& r) { return !r; });
  livingRagdolls.emplace_back(ragdoll);
}

void EntityManager::UnregisterRagdoll(RagdollStatus* ragdoll) {
  std::erase_if(livingRagdolls, [ragdoll](const eng::Ref<RagdollStatus>& r) { return !r || r.get() == ragdoll; });
}

bool EntityManager::IsLivingRagdoll(const RagdollStatus* ragdoll) const {
  return ragdoll && std::any_of(livingRagdolls.begin(), livingRagdolls.end(),
                                [ragdoll](const eng::Ref<RagdollStatus>& r) { return r.get() == ragdoll; });
}

// The kill is the player's when the last hit came from the player. Experience and listeners come
// before the move between the sets, so a listener that asks IsLiving about a registered enemy
// still gets true.
void EntityManager::OnDeath(HitEntity* enemy) {
  if (!enemy) return;
  HitEntity* player = KillingPlayer();
  bool byPlayer = player && enemy->LastHitOwner.get() == player;
  // Killing a friend pays nothing, yet the kill event below still goes out. The cast drops the
  // fraction: 12.9 pays 12.
  if (byPlayer && FactionsManager::Instance().GetRelations(player->Faction_, enemy->Faction_) != Relations::Friendly)
    Stats::LevelManager::Instance().AddExperience(static_cast<int>(enemy->ExperienceForAKill), true);
  if (PlayerKillEvent.HasListeners() && byPlayer) PlayerKillEvent(enemy);
  Erase(enemies, enemy);
  if (!Contains(killedEntities, enemy)) killedEntities.emplace_back(enemy);
}

bool EntityManager::EntityWasKilled(const HitEntity* entity) const { return entity && Contains(killedEntities, entity); }

bool EntityManager::IsLiving(const HitEntity* entity) const { return entity && Contains(enemies, entity); }

// Compares squared distances and shrinks the limit with each nearer hit. With radius 10 the limit
// starts at 100, so an entity exactly 10 away is not found; of two equally near, the one
// registered first wins. Unlike FindAllClosestNPCs, it does not ask whether the object is active.
EntityManager::HitEntity* EntityManager::Find(const eng::Vector3& pos, float radius, const std::string& ignoreTag) const {
  HitEntity* best = nullptr;
  float bestSq = radius * radius;
  for (auto& r : enemies) {
    HitEntity* e = r.get();
    if (!e || e->CompareTag(ignoreTag)) continue;
    float sq = (e->transform()->position() - pos).sqrMagnitude();
    if (sq < bestSq) {
      bestSq = sq;
      best = e;
    }
  }
  return best;
}

// The radius is inclusive here: with radius 10, an offset of (6, 0, 8) gives 36 + 64 = 100, which
// is not above 100, so that NPC is kept.
std::vector<BaseStatusNPC*> EntityManager::FindAllClosestNPCs(const eng::Vector3& aroundPosition, float radius,
                                                               bool onPlayerSignlineOnly) const {
  std::vector<BaseStatusNPC*> found;
  CharacterController::PlayerManager* sight = onPlayerSignlineOnly ? CharacterController::PlayerManager::Instance() : nullptr;
  if (onPlayerSignlineOnly && !sight) return found;  // nobody to see them
  const float radiusSq = radius * radius;
  for (auto& r : enemies) {
    auto* npc = dynamic_cast<BaseStatusNPC*>(r.get());
    if (!npc || !npc->gameObject()->activeSelf() || npc->Faction_ == Faction::Player) continue;
    if ((npc->transform()->position() - aroundPosition).sqrMagnitude() > radiusSq) continue;
    // After the early return above, sight is null only when the caller did not ask for the
    // visibility test.
    if (sight && !sight->OnPlayerSignline(*npc, radius)) continue;
    found.push_back(npc);
  }
  return found;
}

void EntityManager::SingleAlarm(HitEntity* disturber, HitEntity* victim) {
  if (!disturber || !victim) return;
  if (auto* npc = dynamic_cast<BaseStatusNPC*>(victim)) npc->OnStatusAlarm(disturber);
}

EntityManager::Caller& EntityManager::CallerEntry(HitEntity* disturber) {
  auto it = overallCallers.find(disturber);
  // The key is a bare address, so the entry counts only while its own reference is alive;
  // otherwise a new object at the same address would inherit the old reload time.
  if (it != overallCallers.end() && it->second.Entity) return it->second;
  // A new disturber's first alarm always passes. The entry goes when its object returns to its pool; for
  // an object outside the pools (the player) it stays.
  Caller& entry = overallCallers[disturber];
  // Minus infinity plus the reload time is still minus infinity, so the time check in OverallAlarm
  // cannot hold back a first alarm.
  entry = Caller{eng::Ref<HitEntity>(disturber), -std::numeric_limits<float>::infinity()};
  if (PoolManager* pool = PoolManager::InstanceOrNull()) {
    const HitEntity* key = disturber;
    // The address is captured only as a map key and is not dereferenced.
    pool->AddBeforeReturnEvent(disturber->gameObject(), [key](eng::GameObject*) { Instance().overallCallers.erase(key); });
  }
  return entry;
}

// Tells the NPCs in range one by one, and stamps the disturber's time only after the walk. The
// stamp is set even if nobody was near enough to react.
void EntityManager::OverallAlarm(HitEntity* disturber, HitEntity* victim, const eng::Vector3& position, float range) {
  if (!disturber) return;
  const float now = eng::Time::time();
  // An alarm at 10.0 s blocks the next ones until 12.0 s: a call at 11.9 returns here, one at 12.0
  // goes through.
  if (now < CallerEntry(disturber).LastAlarm + CallOverallReloadTime) return;
  // Reactions run other code that may destroy either party, so both are held as references and
  // checked again in the loop.
  eng::Ref<HitEntity> who(disturber);
  eng::Ref<HitEntity> hurt(victim);
  for (BaseStatusNPC* npc : FindAllClosestNPCs(position, range, true)) {
    if (!who) return;  // gone while the alarm was told
    if (npc == disturber) continue;
    Enemy::BaseNPC* root = npc->BaseNPC_.get();
    Enemy::SpecificNPCLinks* links = root ? root->SpecificNpcLinks.get() : nullptr;
    if ((links && links->SmartActionType == Enemy::ActionType::Coward) || npc->Faction_ == Faction::Police)
      npc->OnStatusAlarm(disturber);
    // The victim is left out of the friends' rule only; as a coward or police it has already been
    // told above. With no victim, only cowards and police react.
    HitEntity* v = hurt.get();
    if (v && npc != v && FactionsManager::Instance().GetRelations(npc->Faction_, v->Faction_) == Relations::Friendly)
      npc->OnStatusAlarm(disturber);
  }
  // Looked up afresh, because the entry may have been erased from the map while the alarm was
  // told.
  if (who) CallerEntry(disturber).LastAlarm = now;
}

// Without a pool the loop returns nothing, but the far ragdolls are still ended.
void EntityManager::ReturnToPoolAllEnemiesAroundPoint(const eng::Vector3& point, float radius) {
  PoolManager* pool = PoolManager::InstanceOrNull();
  const float radiusSq = radius * radius;
  // A copy: returning runs the objects' own tidy-ups.
  std::vector<eng::Ref<HitEntity>> members = enemies;
  for (auto& r : members) {
    HitEntity* e = r.get();
    if (!e || !pool || !e->gameObject()->activeInHierarchy()) continue;
    if ((e->transform()->position() - point).sqrMagnitude() > radiusSq) continue;
    if (dynamic_cast<BaseStatusNPC*>(e)) {
      pool->ReturnToPool(e->gameObject());
    } else if (dynamic_cast<Vehicle::VehicleStatus*>(e)) {
      // A vehicle's status sits below the vehicle, so the parent object is what goes back; a
      // status without a parent is left alone.
      if (eng::Transform* vehicle = e->transform()->parent()) pool->ReturnToPool(vehicle->gameObject());
    }
  }
  ReturnAllLivingRagdollsAroundPoint(point, radius);
}

void EntityManager::ReturnAllLivingRagdollsAroundPoint(const eng::Vector3& point, float radius) {
  const float radiusSq = radius * radius;
  std::vector<eng::Ref<RagdollStatus>> ragdolls = livingRagdolls;
  for (auto& r : ragdolls) {
    RagdollStatus* status = r.get();
    if (!status || !status->gameObject()->activeInHierarchy()) continue;
    if ((status->transform()->position() - point).sqrMagnitude() <= radiusSq) continue;
    // Ending a ragdoll takes it out of the set being walked: the ending waits a moment.
    status->StartRoutine(DeInitRagdoll(r));
  }
}

// The reference is taken by value and checked after the wait, since the ragdoll may be gone by
// then.
eng::Routine EntityManager::DeInitRagdoll(eng::Ref<RagdollStatus> ragdoll) {
  co_await eng::WaitForSeconds{RagdollDeInitDelay};
  if (RagdollStatus* status = ragdoll.get())
    if (Enemy::RagdollWakeUper* waker = status->WakeUper()) waker->DeInitRagdoll(true, true, false);
}

}  // namespace Game::Character::Extras
