#pragma once
// Relations between factions and the player's standing with each of them.
#include <vector>

#include "Game/Character/CharacterController/Faction.h"
#include "Core/SceneSingleton.h"
#include "eng/core/Component.h"

namespace Game::Character::CharacterController {

class PlayerRelations {
 public:
  static constexpr float HostileRelationsTreshold = -10.0f;
  static constexpr float FriendlyRelationsTreshold = 10.0f;
  static constexpr float OneStarWeight = 2.0f;
  Faction NpcFaction = Faction::NoneFaction;
  float RelationValue = 0;

  Relations CurrentRelations() const {
    if (RelationValue <= HostileRelationsTreshold) return Relations::Hostile;
    if (RelationValue >= FriendlyRelationsTreshold) return Relations::Friendly;
    return Relations::Neutral;
  }
  void SetCurrentRelations(Relations r) {
    RelationValue = r == Relations::Hostile ? -10.0f : r == Relations::Friendly ? 10.0f : 0.0f;
  }
  void ChangeRelationValue(float value) { RelationValue += value; }
};

struct NpcRelations {
  Faction FirstFaction = Faction::NoneFaction;
  Faction SecondFaction = Faction::NoneFaction;
  Relations TheirRelations = Relations::Neutral;
};

class FactionsManager : public eng::Behaviour {
  ENG_TYPE(FactionsManager, eng::Behaviour)
  using Singleton = SceneSingleton<FactionsManager, SingletonRegistration::LastWins, SingletonMissing::Throw>;

 public:
  // Throws "FactionsManager is not initialized" before one has woken.
  static FactionsManager& Instance();
  static FactionsManager* InstanceOrNull();

  std::vector<PlayerRelations> PlayerDefaultRelations;
  std::vector<NpcRelations> NpcRelationsList;

  Relations GetRelations(Faction entityFaction, Faction targetFaction);
  Relations GetPlayerRelations(Faction faction) { return FindPlayerRelations(faction).CurrentRelations(); }
  float GetPlayerRelationsValue(Faction faction) { return FindPlayerRelations(faction).RelationValue; }
  Relations GetNpcRelations(Faction first, Faction second);
  PlayerRelations& FindPlayerRelations(Faction faction);
  void ChangePlayerRelations(Faction faction, Relations newRelations) { FindPlayerRelations(faction).SetCurrentRelations(newRelations); }
  void ChangePlayerRelations(Faction faction, float value) { FindPlayerRelations(faction).ChangeRelationValue(value); }

  void Awake() override;
  void OnDestroy() override;

  // The player's standings as two stored arrays, faction numbers and relation values.
  static constexpr const char* PlayerRelationsFactionsKey = "PlayerRelationsFactions";
  static constexpr const char* PlayerRelationsValuesKey = "PlayerRelationsValues";
  // The factions' part of the progress reset: forgets the stored standings.
  static void ClearPlayerRelations();

 private:
  std::vector<PlayerRelations> playerRelationsList;
};

}  // namespace Game::Character::CharacterController
