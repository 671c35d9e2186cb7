#pragma once
// The registry of damageable entities: the living, the killed and the players, kill reports and searches.
#include <vector>

#include "Core/Multicast.h"
#include "eng/core/Object.h"
#include "eng/math/Vector3.h"

namespace Game::Character::CharacterController {
class HitEntity;
}

namespace Game::Character::Extras {

class EntityManager {
 public:
  using HitEntity = Character::CharacterController::HitEntity;
  static constexpr float CallOverallReloadTime = 2.0f;

  // Made on first use; lives for the whole run.
  static EntityManager& Instance();

  // The first registered player whose object still exists.
  HitEntity* Player() const;
  void Register(HitEntity* enemy);
  void RegisterPlayer(HitEntity* player);
  // Pays the player's kills and moves the entity to the killed set; once per death.
  void OnDeath(HitEntity* enemy);
  bool EntityWasKilled(const HitEntity* entity) const;
  // The nearest living entity strictly within the radius that does not carry ignoreTag.
  HitEntity* Find(const eng::Vector3& pos, float radius, const std::string& ignoreTag) const;
  bool IsLiving(const HitEntity* entity) const;

  // An area alarm raised by a hit: NPCs near the victim react to the disturber. For now the registry keeps
  // the most recent alarms for those that will react to them.
  struct AlarmRecord {
    eng::Ref<HitEntity> Disturber;
    eng::Ref<HitEntity> Victim;
    eng::Vector3 Position;
    float Range = 0;
  };
  static constexpr size_t KeptAlarms = 32;
  void OverallAlarm(HitEntity* disturber, HitEntity* victim, const eng::Vector3& position, float range);
  const std::vector<AlarmRecord>& Alarms() const { return alarms; }
  void ClearAlarms() { alarms.clear(); }

  Multicast<HitEntity*> PlayerKillEvent;

 private:
  static bool Contains(const std::vector<eng::Ref<HitEntity>>& set, const HitEntity* e);
  static void Erase(std::vector<eng::Ref<HitEntity>>& set, const HitEntity* e);
  std::vector<eng::Ref<HitEntity>> enemies, players, killedEntities;
  std::vector<AlarmRecord> alarms;
};

}  // namespace Game::Character::Extras
