#pragma once
// The registry of damageable entities: the living, the killed, the players and the ragdolls that may still
// get up. It pays the player's kills, raises area alarms that turn bystanders and police against an
// attacker, answers proximity questions and clears areas around a point.
#include <string>
#include <unordered_map>
#include <vector>

#include "Core/Multicast.h"
#include "eng/core/Object.h"
#include "eng/core/Routine.h"
#include "eng/math/Vector3.h"

namespace Game::Character::CharacterController {
class HitEntity;
}
namespace Game::Enemy {
class BaseStatusNPC;
class RagdollStatus;
}  // namespace Game::Enemy

namespace Game::Character::Extras {

class EntityManager {
 public:
  using HitEntity = Character::CharacterController::HitEntity;
  using PlayerKill = Multicast<HitEntity*>;
  static constexpr float CallOverallReloadTime = 2.0f;
  static constexpr float RagdollDeInitDelay = 0.2f;

  // Made on first use; lives for the whole run.
  static EntityManager& Instance();

  // The first registered player that is a local humanoid whose object still exists.
  HitEntity* Player() const;
  void Register(HitEntity* enemy);
  void RegisterPlayer(HitEntity* player);
  void RegisterLivingRagdoll(Enemy::RagdollStatus* ragdoll);
  void UnregisterRagdoll(Enemy::RagdollStatus* ragdoll);
  // Pays the player's kills and moves the entity to the killed set; once per death.
  void OnDeath(HitEntity* enemy);
  bool EntityWasKilled(const HitEntity* entity) const;
  bool IsLiving(const HitEntity* entity) const;
  bool IsLivingRagdoll(const Enemy::RagdollStatus* ragdoll) const;

  // The nearest living entity strictly within the radius that does not carry ignoreTag.
  HitEntity* Find(const eng::Vector3& pos, float radius, const std::string& ignoreTag) const;
  // Living, active NPC statuses not of the player's faction within the radius, in registration order;
  // with onPlayerSignlineOnly only those the player can see.
  std::vector<Enemy::BaseStatusNPC*> FindAllClosestNPCs(const eng::Vector3& aroundPosition, float radius,
                                                        bool onPlayerSignlineOnly) const;
  void SingleAlarm(HitEntity* disturber, HitEntity* victim);
  // NPCs around the position that the player can see react to the disturber: cowards and police always,
  // others when they are friends of the victim. At most once per disturber every 2 s.
  void OverallAlarm(HitEntity* disturber, HitEntity* victim, const eng::Vector3& position, float range);

  // The dead player's clean-up: NPCs and vehicles within the radius go back to their pools, then the
  // living ragdolls farther away are ended.
  void ReturnToPoolAllEnemiesAroundPoint(const eng::Vector3& point, float radius);
  // Ends, 0.2 s later, every living ragdoll farther than the radius from the point, as a death.
  void ReturnAllLivingRagdollsAroundPoint(const eng::Vector3& point, float radius);
  // The routine that ends one ragdoll; run on the ragdoll's own status.
  static eng::Routine DeInitRagdoll(eng::Ref<Enemy::RagdollStatus> ragdoll);

  PlayerKill PlayerKillEvent;

 private:
  struct Caller {
    eng::Ref<HitEntity> Entity;
    float LastAlarm = 0;
  };
  static bool Contains(const std::vector<eng::Ref<HitEntity>>& set, const HitEntity* e);
  static void Erase(std::vector<eng::Ref<HitEntity>>& set, const HitEntity* e);
  // Whom a kill pays: the interaction hub's player, else the registered one.
  HitEntity* KillingPlayer() const;
  Caller& CallerEntry(HitEntity* disturber);

  std::vector<eng::Ref<HitEntity>> enemies, players, killedEntities;
  std::vector<eng::Ref<Enemy::RagdollStatus>> livingRagdolls;
  std::unordered_map<const HitEntity*, Caller> overallCallers;
};

}  // namespace Game::Character::Extras
