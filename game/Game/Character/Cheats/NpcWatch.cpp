/*
 * Follows the NPCs that the pool reports as in use and logs what they do. Update runs two timers,
 * one for Watch, which compares each NPC with its stored record, and one for the hero's position.
 * Find creates the records and their numbered labels, which Shoot uses too. A record outlives the
 * NPC's stay in the world: a callback marks it as pooled, and Watch starts it afresh when the NPC
 * is seen again.
 */
#include "Game/Character/Cheats/NpcWatch.h"

#include <array>
#include <cstdio>
#include <limits>
#include <span>

#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/CharacterController/PlayerManager.h"
#include "Game/Enemy/BaseStatusNPC.h"
#include "Game/Enemy/TalkingObject.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "Game/Traffic/SectorManager.h"
#include "Game/Traffic/TrafficManager.h"
#include "eng/core/Application.h"
#include "eng/core/Fields.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"
#include "eng/input/Input.h"

namespace Game::Character::Cheats {

using Enemy::BaseNPC;
using GlobalComponent::PoolManager;

void NpcWatch::Reflect(eng::TypeBuilder<NpcWatch>& t) {
  t.Field("ShotDamage", &NpcWatch::ShotDamage).Field("ShotRange", &NpcWatch::ShotRange).Method("Shoot", &NpcWatch::Shoot);
}

namespace {
CharacterController::Player* Hero() {
  auto* players = CharacterController::PlayerManager::Instance();
  return players ? players->Player.get() : nullptr;
}
// Gives the ground position, x and z, and leaves out the height.
std::string Place(const eng::Vector3& p) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.0f, %.0f)", static_cast<double>(p.x), static_cast<double>(p.z));
  return text;
}
}  // namespace

void NpcWatch::Update() {
  if (eng::Application::isDebugBuild() && eng::Input::GetKeyDown(ShotKey)) Shoot();
  watchTimer -= eng::Time::deltaTime();
  if (watchTimer <= 0) {
    // Adding the period keeps the overshoot: a timer at 0.1 less a frame of 0.3 is -0.2, and the
    // next look comes after 0.3 s, not 0.5. The timers start at 0, so the first Update already
    // runs both reports.
    watchTimer += WatchPeriod;
    Watch();
  }
  heroTimer -= eng::Time::deltaTime();
  if (heroTimer <= 0) {
    heroTimer += HeroPeriod;
    ReportHero();
  }
}

// Returns the NPC's record, making one if there is none. The reference points into the vector and
// may dangle once another call adds a record, so finish with it before calling Find again.
NpcWatch::Watched& NpcWatch::Find(BaseNPC* npc) {
  for (Watched& w : watched)
    if (w.Npc.get() == npc) return w;
  Watched w;
  w.Npc = npc;
  w.Label = "NPC #" + std::to_string(++labels) + " (" + npc->gameObject()->name() + ")";
  watched.push_back(w);
  return watched.back();
}

void NpcWatch::Watch() {
  PoolManager* pool = PoolManager::InstanceOrNull();
  if (!pool) return;
  CharacterController::Player* hero = Hero();
  const float heroHealth = hero ? hero->Health.Current : 0;
  // The stored health starts at 0 and goes back to 0 without a hero, so a hero who has just
  // appeared never counts as hurt.
  const bool heroHurt = hero && heroHealth < lastHeroHealth;
  lastHeroHealth = heroHealth;
  // One pass handles at most 64 NPCs, the size of this buffer.
  std::array<BaseNPC*, 64> inUse{};
  const int n = pool->GetItemInUse(std::span<BaseNPC*>(inUse));
  for (int i = 0; i < n; ++i) {
    BaseNPC* npc = inUse[static_cast<size_t>(i)];
    Watched& w = Find(npc);
    const eng::Vector3 at = npc->transform()->position();
    // New records begin as pooled, so a first sighting and a reuse take the same path. Resetting
    // the type to None makes the check below log the NPC's present behaviour again.
    if (w.InPool) {
      w.InPool = false;
      w.Start = at;
      w.Walked = false;
      w.Type = BaseNPC::NPCControllerType::None;
      eng::Log::Info(w.Label + " out of the pool at " + Place(at));
      eng::Ref<NpcWatch> self(this);
      std::string label = w.Label;
      // Captures the label rather than the record, because records move when the vector grows.
      // Setting InPool here is what lets the next sighting count as a new start.
      pool->AddBeforeReturnEvent(npc->gameObject(), [self, label](eng::GameObject* go) {
        if (!self) return;
        auto* sectors = Traffic::SectorManager::InstanceOrNull();
        const eng::Vector3 p = go->transform()->position();
        const bool outside = sectors && !sectors->IsInActiveSector(p);
        eng::Log::Info(label + " pooled at " + Place(p) + (outside ? " outside the active sectors" : ""));
        for (Watched& x : self->watched)
          if (x.Label == label) x.InPool = true;
      });
    }
    if (npc->CurrentControllerType() != w.Type) {
      w.Type = npc->CurrentControllerType();
      eng::Log::Info(w.Label + " is now " + BaseNPC::TypeName(w.Type));
    }
    // Measures the straight line from the start, without height, not the path walked. From (0, 0)
    // to (3, 4) is exactly 5 and counts, while circling the start point does not.
    eng::Vector3 moved = at - w.Start;
    moved.y = 0;
    if (!w.Walked && w.Type == BaseNPC::NPCControllerType::Pedestrian && moved.magnitude() >= WalkedDistance) {
      w.Walked = true;
      eng::Log::Info(w.Label + " walked 5 m; pedestrians walked: " + std::to_string(++walkedCount));
    }
    // The drop covers the time since the last look, and the last hitter alone is named for it.
    if (heroHurt && hero->LastHitOwner.get() == npc->StatusNpc.get())
      eng::Log::Info(w.Label + " hit the hero, health " + std::to_string(static_cast<int>(heroHealth)));
    // A next talk time later than the stored one means the NPC has spoken since the last look.
    if (Enemy::TalkingObject* voice = npc->NPCPhrases.get(); voice && voice->NextAvaibleTalkTime() > w.TalkTime) {
      w.TalkTime = voice->NextAvaibleTalkTime();
      eng::Log::Info(w.Label + " spoke");
    }
  }
}

void NpcWatch::ReportHero() {
  CharacterController::Player* hero = Hero();
  if (!hero) return;
  const eng::Vector3 p = hero->transform()->position();
  auto* sectors = Traffic::SectorManager::InstanceOrNull();
  auto* traffic = Traffic::TrafficManager::InstanceOrNull();
  eng::Log::Info("Hero at " + Place(p) + (sectors ? ", sector " + std::to_string(sectors->GetSector(p)) : "") +
                 (traffic ? ", pedestrians " + std::to_string(traffic->currentPedestrianCount) : ""));
}

void NpcWatch::Shoot() {
  CharacterController::Player* hero = Hero();
  PoolManager* pool = PoolManager::InstanceOrNull();
  if (!hero || !pool) return;
  std::array<BaseNPC*, 64> inUse{};
  const int n = pool->GetItemInUse(std::span<BaseNPC*>(inUse));
  const eng::Vector3 from = hero->transform()->position();
  BaseNPC* nearest = nullptr;
  // Distances are compared squared, so a range of 30 becomes 900. An NPC 20 m away gives 400 and
  // lowers the limit for the rest; one at exactly the range is not chosen.
  float best = ShotRange * ShotRange;
  for (int i = 0; i < n; ++i) {
    BaseNPC* npc = inUse[static_cast<size_t>(i)];
    const float d = (npc->transform()->position() - from).sqrMagnitude();
    if (npc->StatusNpc && !npc->StatusNpc->IsDead() && d < best) {
      best = d;
      nearest = npc;
    }
  }
  if (!nearest) {
    eng::Log::Info("Shot: nobody in range");
    return;
  }
  Enemy::BaseStatusNPC* status = nearest->StatusNpc.get();
  // Aims 1.2 m above the NPC's origin; the direction passed on runs from the hero's origin to that
  // point.
  const eng::Vector3 hit = nearest->transform()->position() + eng::Vector3(0, 1.2f, 0);
  // Find also labels an NPC that Watch has not yet seen.
  eng::Log::Info("Shot " + Find(nearest).Label);
  status->OnHit(CharacterController::DamageType::Bullet, hero, ShotDamage, hit, (hit - from).normalized(), 0);
}

}  // namespace Game::Character::Cheats
