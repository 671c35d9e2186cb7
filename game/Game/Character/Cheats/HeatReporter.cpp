/*
 * Logs changes in police heat, experience, dropped pickups and the bodies of the player's victims.
 * Start writes the standings and takes the present values as baselines, and Update compares
 * against them. Kills arrive through an event instead: OnPlayerKill adds the victim to a list,
 * which Update empties as the bodies leave use.
 */
#include "Game/Character/Cheats/HeatReporter.h"

#include <cstdio>

#include "Game/Character/CharacterController/FactionsManager.h"
#include "Game/Character/CharacterController/HitEntity.h"
#include "Game/Character/Extras/EntityManager.h"
#include "Game/Character/Stats/LevelManager.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "Game/PickUps/PickUpManager.h"
#include "eng/core/Log.h"
#include "eng/ui/Widgets.h"

namespace Game::Character::Cheats {

using CharacterController::Faction;
using CharacterController::FactionsManager;

void HeatReporter::Start() {
  if (FactionsManager* factions = FactionsManager::InstanceOrNull()) {
    std::string line = "Standings:";
    for (const auto& r : factions->PlayerRelationsList()) {
      char part[48];
      std::snprintf(part, sizeof part, " %d=%.1f", static_cast<int>(r.NpcFaction), r.RelationValue);
      line += part;
    }
    eng::Log::Info(line);
    // Taken as the baseline, so the first Update does not report the heat that was already there.
    police = factions->GetPlayerRelationsValue(Faction::Police);
  }
  if (auto* levels = Stats::LevelManager::InstanceOrNull()) experience = levels->gatheredExperience;
  if (auto* placed = PickUps::PickUpManager::Instance()) pickups = placed->DropedPickups().size();
  // The event belongs to the entity manager, so the listener holds a Ref to this reporter and
  // checks it before the call. The token is what OnDestroy needs to take the listener off again.
  eng::Ref<HeatReporter> self(this);
  killToken = Extras::EntityManager::Instance().PlayerKillEvent.Add([self](CharacterController::HitEntity* victim) {
    if (HeatReporter* r = self.get()) r->OnPlayerKill(victim);
  });
}

void HeatReporter::OnDestroy() { Extras::EntityManager::Instance().PlayerKillEvent.Remove(killToken); }

void HeatReporter::OnPlayerKill(CharacterController::HitEntity* victim) {
  if (!victim) return;
  eng::Log::Info(victim->gameObject()->name() + " killed by the player");
  // The name is stored beside the Ref because the last line about a body may be written when its
  // object can no longer be asked.
  bodies.push_back({eng::Ref<eng::GameObject>(victim->gameObject()), victim->gameObject()->name()});
}

void HeatReporter::Update() {
  if (FactionsManager* factions = FactionsManager::InstanceOrNull()) {
    const float now = factions->GetPlayerRelationsValue(Faction::Police);
    if (now != police) {
      police = now;
      const eng::Slider* stars = factions->CopRelationSlider.get();
      const eng::Slider* bar = factions->CopRelationSubSlider.get();
      char line[128];
      // The stars worked out from the heat stand next to what the HUD sliders hold, so the two can
      // be compared. A missing slider shows as -1.
      std::snprintf(line, sizeof line, "Police heat %.1f: %d stars (HUD %.0f stars, bar %.1f)", now,
                    FactionsManager::StarsOf(now), stars ? stars->value() : -1.0f, bar ? bar->value() : -1.0f);
      eng::Log::Info(line);
    }
  }
  if (auto* levels = Stats::LevelManager::InstanceOrNull(); levels && levels->gatheredExperience != experience) {
    experience = levels->gatheredExperience;
    eng::Log::Info("Experience " + std::to_string(experience));
  }
  if (auto* placed = PickUps::PickUpManager::Instance()) {
    std::vector<PickUps::PickUp*> out = placed->DropedPickups();
    // Only a longer list is logged, and by its last entry: a step from 3 to 5 names one pickup.
    if (out.size() > pickups && !out.empty()) {
      const eng::Vector3 at = out.back()->transform()->position();
      char line[128];
      std::snprintf(line, sizeof line, "%s placed at (%.1f, %.1f, %.1f)", std::string(out.back()->GetType().name).c_str(), at.x, at.y, at.z);
      eng::Log::Info(line);
    }
    // Also stored when the list shrinks, so that going from 3 to 2 and back to 3 logs the new
    // drop.
    pickups = out.size();
  }
  auto* pool = GlobalComponent::PoolManager::InstanceOrNull();
  // The predicate writes the line as well as choosing what to erase, so a body is reported once.
  // It stays listed while the pool has it in use; a lost object or an absent pool manager ends the
  // watch too.
  std::erase_if(bodies, [pool](const Body& b) {
    if (b.Object && pool && pool->IsInUse(b.Object.get())) return false;
    eng::Log::Info(b.Name + " back in its pool");
    return true;
  });
}

}  // namespace Game::Character::Cheats
