#include "Game/Character/CharacterController/FactionsManager.h"

#include <stdexcept>

#include "Core/BaseProfile.h"

namespace Game::Character::CharacterController {

namespace {
}

FactionsManager& FactionsManager::Instance() {
  return *Singleton::Get();
}

FactionsManager* FactionsManager::InstanceOrNull() { return Singleton::GetOrNull(); }

void FactionsManager::Awake() {
  Singleton::Register(this);
  for (auto& d : PlayerDefaultRelations) {
    bool have = false;
    for (auto& p : playerRelationsList) have = have || p.NpcFaction == d.NpcFaction;
    if (!have) playerRelationsList.push_back(d);
  }
}

void FactionsManager::ClearPlayerRelations() {
  BaseProfile::ClearArray(PlayerRelationsFactionsKey);
  BaseProfile::ClearArray(PlayerRelationsValuesKey);
}

void FactionsManager::OnDestroy() {
  Singleton::Unregister(this);
}

Relations FactionsManager::GetRelations(Faction a, Faction b) {
  if (a == Faction::NoneFaction || b == Faction::NoneFaction) return Relations::Neutral;
  if (a == b) return Relations::Friendly;
  if (a == Faction::Player) return GetPlayerRelations(b);
  if (b == Faction::Player) return GetPlayerRelations(a);
  return GetNpcRelations(a, b);
}

Relations FactionsManager::GetNpcRelations(Faction first, Faction second) {
  for (auto& r : NpcRelationsList)
    if ((r.FirstFaction == first && r.SecondFaction == second) || (r.FirstFaction == second && r.SecondFaction == first))
      return r.TheirRelations;
  NpcRelationsList.push_back({first, second, Relations::Neutral});
  return Relations::Neutral;
}

PlayerRelations& FactionsManager::FindPlayerRelations(Faction faction) {
  for (auto& p : playerRelationsList)
    if (p.NpcFaction == faction) return p;
  playerRelationsList.push_back(PlayerRelations{});
  playerRelationsList.back().NpcFaction = faction;
  return playerRelationsList.back();
}

}  // namespace Game::Character::CharacterController
