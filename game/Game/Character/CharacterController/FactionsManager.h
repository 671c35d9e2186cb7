#pragma once
// Relations between factions and the player's standing with each of them. The standing with the police is
// the wanted level: crimes lower it, it cools back towards 0 some seconds after the last crime, and the HUD
// shows it as stars and as a bar.
#include <optional>
#include <vector>

#include "Game/Character/CharacterController/Faction.h"
#include "Core/SceneSingleton.h"
#include "Game/GlobalComponent/SlowUpdateProc.h"
#include "eng/core/Component.h"
#include "eng/core/Reflection.h"

namespace eng {
class Slider;
}

namespace Game::Character::CharacterController {

class HitEntity;

class PlayerRelations {
 public:
  static constexpr float HostileRelationsTreshold = -10.0f;
  static constexpr float FriendlyRelationsTreshold = 10.0f;
  static constexpr float OneStarWeight = 2.0f;
  Faction NpcFaction = Faction::NoneFaction;
  float RelationValue = 0;  // not clamped

  Relations CurrentRelations() const {
    if (RelationValue <= HostileRelationsTreshold) return Relations::Hostile;
    if (RelationValue >= FriendlyRelationsTreshold) return Relations::Friendly;
    return Relations::Neutral;
  }
  void SetCurrentRelations(Relations r) {
    RelationValue = r == Relations::Hostile ? HostileRelationsTreshold
                    : r == Relations::Friendly ? FriendlyRelationsTreshold
                                               : 0.0f;
  }
  void ChangeRelationValue(float value) { RelationValue += value; }
  static void DescribeFields(eng::RecordFields<PlayerRelations>& d);
};

// One row of the NPC table; it holds for both orders of its factions.
struct NpcRelations {
  Faction FirstFaction = Faction::NoneFaction;
  Faction SecondFaction = Faction::NoneFaction;
  Relations TheirRelations = Relations::Neutral;
  static void DescribeFields(eng::RecordFields<NpcRelations>& d);
};

class FactionsManager : public eng::Behaviour {
  ENG_TYPE(FactionsManager, eng::Behaviour)
  using Singleton = SceneSingleton<FactionsManager, SingletonRegistration::LastWins, SingletonMissing::Throw>;

 public:
  static constexpr const char* PlayerRelationsFactionsArrayName = "PlayerRelationsFactions";
  static constexpr const char* PlayerRelationsValuesArrayName = "PlayerRelationsValues";
  static constexpr float PolliceAttentionTime = 20.0f;
  static constexpr float PoliceRelationWarmingValue = 0.5f;

  std::vector<PlayerRelations> PlayerDefaultRelations;
  std::vector<NpcRelations> NpcRelationsList;  // grows by a Neutral row for each pair asked that it lacks
  eng::Ref<eng::Slider> CopRelationSlider;     // stars, 0 to 5
  eng::Ref<eng::Slider> CopRelationSubSlider;  // the police standing as a bar, 0 to 10

  static void Reflect(eng::TypeBuilder<FactionsManager>& t);

  // Throws "FactionsManager is not initialized" before one has woken.
  static FactionsManager& Instance();
  static FactionsManager* InstanceOrNull();

  Relations GetRelations(Faction entityFaction, Faction targetFaction);
  Relations GetPlayerRelations(Faction faction) { return FindPlayerRelations(faction).CurrentRelations(); }
  float GetPlayerRelationsValue(Faction faction) { return FindPlayerRelations(faction).RelationValue; }
  float GetPlayerRelationNormalized(Faction faction) { return GetPlayerRelationsValue(faction) / 10.0f; }
  Relations GetNpcRelations(Faction first, Faction second);
  // The live entry of the faction; a missing one is appended with value 0.
  PlayerRelations& FindPlayerRelations(Faction faction);
  void ChangePlayerRelations(Faction faction, float value);
  void ChangePlayerRelations(Faction faction, Relations newRelations);
  // The same change for every faction the NPC table marks Friendly with rootFaction (not rootFaction itself).
  void ChangeFriendlyFactionsRelation(Faction rootFaction, float amount);
  void ChangeFriendlyFactionsRelation(Faction rootFaction, Relations newRelations);

  // One point off the police standing until they are hostile; always restarts the cooling wait.
  void CommitedACrime();
  // The player's first attack on a person the police protect is a crime; later ones are not.
  void PlayerAttackHuman(HitEntity* victim);

  // Wanted stars of a police standing: trunc(|value| / OneStarWeight).
  static int StarsOf(float policeValue);
  void UpdateCopRelationSlider();

  void SavePlayerRelations();
  void LoadPlayerRelations();
  void LoadDefaultFactionsValues();
  // The factions' part of the progress reset: forgets the stored standings.
  static void ClearPlayerRelations();

  float LastCrimeTime() const { return lastCrimeTime; }
  const std::vector<PlayerRelations>& PlayerRelationsList() const { return playerRelationsList; }

  void Awake() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  static bool IgnoredToSave(Faction f);
  void SlowUpdate();
  bool IsCountedVictim(const HitEntity* victim);
  template <class Change>
  void ForEachFriendOf(Faction rootFaction, const Change& change);

  std::vector<PlayerRelations> playerRelationsList;
  std::vector<eng::Ref<HitEntity>> victimsList;
  std::optional<GlobalComponent::SlowUpdateProc> slowUpdateProc;
  float lastCrimeTime = 0;
};

}  // namespace Game::Character::CharacterController
