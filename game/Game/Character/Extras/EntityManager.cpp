#include "Game/Character/Extras/EntityManager.h"

#include "Game/Character/CharacterController/FactionsManager.h"
#include "Game/Character/CharacterController/HitEntity.h"
#include "Game/Character/Stats/LevelManager.h"

namespace Game::Character::Extras {

using CharacterController::FactionsManager;
using CharacterController::Relations;

EntityManager& EntityManager::Instance() {
  static EntityManager instance;
  return instance;
}

bool EntityManager::Contains(const std::vector<eng::Ref<HitEntity>>& set, const HitEntity* e) {
  for (auto& r : set)
    if (r.get() == e) return true;
  return false;
}

void EntityManager::Erase(std::vector<eng::Ref<HitEntity>>& set, const HitEntity* e) {
  // Entries of destroyed objects go too: a new object may take their address.
  std::erase_if(set, [e](const eng::Ref<HitEntity>& r) { return r.get() == e || !r; });
}

EntityManager::HitEntity* EntityManager::Player() const {
  for (auto& p : players)
    if (HitEntity* h = p.get()) return h;
  return nullptr;
}

void EntityManager::Register(HitEntity* enemy) {
  if (!enemy) return;
  Erase(killedEntities, enemy);
  if (!Contains(enemies, enemy)) enemies.emplace_back(enemy);
}

void EntityManager::RegisterPlayer(HitEntity* player) {
  if (player && !Contains(players, player)) players.emplace_back(player);
}

void EntityManager::OnDeath(HitEntity* enemy) {
  if (!enemy) return;
  HitEntity* player = Player();
  bool byPlayer = player && enemy->LastHitOwner.get() == player;
  if (byPlayer && FactionsManager::Instance().GetRelations(player->Faction_, enemy->Faction_) != Relations::Friendly)
    Stats::LevelManager::Instance().AddExperience(static_cast<int>(enemy->ExperienceForAKill), true);
  if (PlayerKillEvent.HasListeners() && byPlayer) PlayerKillEvent(enemy);
  Erase(enemies, enemy);
  if (!Contains(killedEntities, enemy)) killedEntities.emplace_back(enemy);
}

bool EntityManager::EntityWasKilled(const HitEntity* entity) const { return entity && Contains(killedEntities, entity); }

bool EntityManager::IsLiving(const HitEntity* entity) const { return entity && Contains(enemies, entity); }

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

void EntityManager::OverallAlarm(HitEntity* disturber, HitEntity* victim, const eng::Vector3& position, float range) {
  if (alarms.size() >= KeptAlarms) alarms.erase(alarms.begin());
  alarms.push_back({disturber, victim, position, range});
}

}  // namespace Game::Character::Extras
