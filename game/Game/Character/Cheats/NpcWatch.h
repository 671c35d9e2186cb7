#pragma once
// Debug tool for the people of the city: writes to the log each NPC the pool hands out, the first 5 m a
// pedestrian walks (with the running count), every switch of an NPC's behaviour, what it says, its hits on
// the hero, and its return to the pool (saying whether it stood outside the active sectors); every 5 s where the hero is.
// In debug builds F7 shoots the NPC nearest the hero (10 damage from the player), to watch a calm one
// turn on the shooter. For scripted runs and for watching the sidewalks.
#include <string>
#include <vector>

#include "Game/Enemy/BaseNPC.h"
#include "eng/core/Engine.h"
#include "eng/input/KeyCode.h"

namespace Game::Character::Cheats {

class NpcWatch : public eng::Behaviour {
  ENG_TYPE(NpcWatch, eng::Behaviour)

 public:
  static constexpr float WatchPeriod = 0.5f;
  static constexpr float HeroPeriod = 5.0f;
  static constexpr float WalkedDistance = 5.0f;

  eng::KeyCode ShotKey = eng::KeyCode::F7;
  float ShotDamage = 10;
  float ShotRange = 30;

  static void Reflect(eng::TypeBuilder<NpcWatch>& t);

  // Hits the NPC nearest the hero within ShotRange as the player's bullet would.
  void Shoot();

  void Update() override;

 private:
  struct Watched {
    eng::Ref<Enemy::BaseNPC> Npc;
    std::string Label;
    eng::Vector3 Start;
    Enemy::BaseNPC::NPCControllerType Type = Enemy::BaseNPC::NPCControllerType::None;
    float TalkTime = 0;
    bool Walked = false;
    bool InPool = true;
  };

  void Watch();
  Watched& Find(Enemy::BaseNPC* npc);
  void ReportHero();

  std::vector<Watched> watched;
  int labels = 0;
  int walkedCount = 0;
  float watchTimer = 0, heroTimer = 0;
  float lastHeroHealth = 0;
};

}  // namespace Game::Character::Cheats
