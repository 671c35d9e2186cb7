/*
 * Keeps two tables, faction against faction and player against faction, and answers from them how
 * two sides regard each other. Crimes lower the police standing together with that of the police's
 * friends; a slow periodic pass raises them again once the wait since the last crime is over.
 * Changes to the police row made through ChangePlayerRelations are pushed to the two HUD sliders.
 * On waking, stored standings are read first and scene defaults then fill the gaps, so that order
 * matters. Police and civilian standings are kept out of storage and restart from the defaults.
 */
#include "Game/Character/CharacterController/FactionsManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "Core/BaseProfile.h"
#include "Game/Character/CharacterController/HitEntity.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "eng/core/Fields.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"
#include "eng/ui/Widgets.h"

namespace Game::Character::CharacterController {

namespace {
// These bounds guard the cast of stored numbers back to Faction. A faction added after Boss needs
// the upper one moved, or its stored standing is skipped on load.
constexpr int kFirstFaction = static_cast<int>(Faction::NoneFaction);
constexpr int kLastFaction = static_cast<int>(Faction::Boss);
}  // namespace

void FactionsManager::Reflect(eng::TypeBuilder<FactionsManager>& t) {
  t.Field("PlayerDefaultRelations", &FactionsManager::PlayerDefaultRelations)
      .Field("NpcRelationsList", &FactionsManager::NpcRelationsList)
      .Field("CopRelationSlider", &FactionsManager::CopRelationSlider)
      .Field("CopRelationSubSlider", &FactionsManager::CopRelationSubSlider);
}

FactionsManager& FactionsManager::Instance() {
  return *Singleton::Get();
}

FactionsManager* FactionsManager::InstanceOrNull() { return Singleton::GetOrNull(); }

void FactionsManager::Awake() {
  Singleton::Register(this);
  // The limits match the police scale: standing -10 is hostile, which fills the bar to 10 and
  // gives 10 / 2 = 5 stars. Setting the values without notifying keeps slider listeners quiet
  // during set-up.
  if (eng::Slider* sub = CopRelationSubSlider.get()) {
    sub->SetMaxValue(10);
    sub->SetValueWithoutNotify(0);
  }
  if (eng::Slider* stars = CopRelationSlider.get()) {
    stars->SetMaxValue(5);
    stars->SetValueWithoutNotify(0);
  }
  slowUpdateProc.emplace([this] { SlowUpdate(); }, 1.0f);
  // Stored rows must come before the defaults, because LoadPlayerRelations clears the list when it
  // finds stored data and the defaults are added for factions still absent.
  LoadPlayerRelations();
  LoadDefaultFactionsValues();
}

void FactionsManager::FixedUpdate() {
  if (slowUpdateProc) slowUpdateProc->ProceedOnFixedUpdate();
}

void FactionsManager::OnDestroy() {
  Singleton::Unregister(this);
}

// ---- relations ----

Relations FactionsManager::GetRelations(Faction a, Faction b) {
  // The order of the tests decides the answer: a missing faction is Neutral even towards itself,
  // equal factions are Friendly without a table row, and the player's own table is asked before
  // the NPC one.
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
  // The appended row can move the vector's storage, so no reference or iterator into
  // NpcRelationsList may be held across this call.
  NpcRelationsList.push_back({first, second, Relations::Neutral});
  return Relations::Neutral;
}

PlayerRelations& FactionsManager::FindPlayerRelations(Faction faction) {
  for (auto& p : playerRelationsList)
    if (p.NpcFaction == faction) return p;
  // Appending may reallocate, so a reference returned earlier can dangle once a faction not yet
  // listed is asked for. Use the result at once and don't store it.
  playerRelationsList.push_back(PlayerRelations{});
  playerRelationsList.back().NpcFaction = faction;
  return playerRelationsList.back();
}

void FactionsManager::ChangePlayerRelations(Faction faction, float value) {
  FindPlayerRelations(faction).ChangeRelationValue(value);
  if (faction == Faction::Police) UpdateCopRelationSlider();
}

void FactionsManager::ChangePlayerRelations(Faction faction, Relations newRelations) {
  // Setting a relation overwrites the number with the threshold itself: Hostile gives -10,
  // Friendly 10, Neutral 0, whatever the standing was before.
  FindPlayerRelations(faction).SetCurrentRelations(newRelations);
  if (faction == Faction::Police) UpdateCopRelationSlider();
}

template <class Change>
void FactionsManager::ForEachFriendOf(Faction rootFaction, const Change& change) {
  // By index: a change never adds NPC rows, but the table is a scene list others may grow.
  for (size_t i = 0; i < NpcRelationsList.size(); ++i) {
    // A copy of the row, so the callback cannot pull it away if the table's storage moves. Rows
    // pairing a faction with itself are skipped, which keeps rootFaction out of its own friends.
    const NpcRelations r = NpcRelationsList[i];
    if (r.TheirRelations != Relations::Friendly || r.FirstFaction == r.SecondFaction) continue;
    Faction other;
    if (r.FirstFaction == rootFaction) other = r.SecondFaction;
    else if (r.SecondFaction == rootFaction) other = r.FirstFaction;
    else continue;
    if (other != Faction::NoneFaction) change(other);
  }
}

void FactionsManager::ChangeFriendlyFactionsRelation(Faction rootFaction, float amount) {
  ForEachFriendOf(rootFaction, [&](Faction f) { ChangePlayerRelations(f, amount); });
}

void FactionsManager::ChangeFriendlyFactionsRelation(Faction rootFaction, Relations newRelations) {
  ForEachFriendOf(rootFaction, [&](Faction f) { ChangePlayerRelations(f, newRelations); });
}

// ---- police heat ----

void FactionsManager::CommitedACrime() {
  // From -9 a crime brings the police to -10, which already counts as hostile. Further crimes then
  // leave both the police and their friends where they are and just move the time below.
  if (GetPlayerRelations(Faction::Police) != Relations::Hostile) {
    ChangePlayerRelations(Faction::Police, -1.0f);
    ChangeFriendlyFactionsRelation(Faction::Police, -1.0f);
  }
  lastCrimeTime = eng::Time::time();
}

bool FactionsManager::IsCountedVictim(const HitEntity* victim) {
  // Entries whose entity is gone are dropped first, so the list does not grow with stale
  // references.
  std::erase_if(victimsList, [](const eng::Ref<HitEntity>& r) { return !r; });
  return std::any_of(victimsList.begin(), victimsList.end(), [victim](const eng::Ref<HitEntity>& r) { return r.get() == victim; });
}

void FactionsManager::PlayerAttackHuman(HitEntity* victim) {
  if (!victim || IsCountedVictim(victim)) return;
  // This asks the NPC table directly, without the equal-faction shortcut of GetRelations. A police
  // victim therefore counts when the table has a Friendly row of police with police.
  if (GetNpcRelations(victim->Faction_, Faction::Police) != Relations::Friendly) return;
  victimsList.emplace_back(victim);
  CommitedACrime();
  // The next use of a pooled victim is a new person.
  if (auto* pool = GlobalComponent::PoolManager::InstanceOrNull()) {
    eng::Ref<FactionsManager> self(this);
    eng::Ref<HitEntity> who(victim);
    // The callback holds references instead of raw pointers, since the manager or the victim may
    // be gone by the time the object goes back to the pool.
    pool->AddBeforeReturnEvent(victim->gameObject(), [self, who](eng::GameObject*) {
      if (FactionsManager* m = self.get())
        std::erase_if(m->victimsList, [&](const eng::Ref<HitEntity>& r) { return !r || r.get() == who.get(); });
    });
  }
}

void FactionsManager::SlowUpdate() {
  // After a crime at time 100 that leaves the standing at -3, warming begins once the time passes
  // 120, and six passes of 0.5 bring it to 0. The police value alone decides; their friends get
  // the same step without a test of their own.
  if (eng::Time::time() > lastCrimeTime + PolliceAttentionTime && GetPlayerRelationsValue(Faction::Police) < 0) {
    ChangePlayerRelations(Faction::Police, PoliceRelationWarmingValue);
    ChangeFriendlyFactionsRelation(Faction::Police, PoliceRelationWarmingValue);
  }
}

int FactionsManager::StarsOf(float policeValue) {
  // Truncation means a star appears when its full weight is reached: -1.5 gives 0 stars, -3 gives
  // 1 and -10 gives 5.
  return static_cast<int>(std::trunc(std::abs(policeValue) / PlayerRelations::OneStarWeight));
}

void FactionsManager::UpdateCopRelationSlider() {
  float v = GetPlayerRelationsValue(Faction::Police);
  if (eng::Slider* sub = CopRelationSubSlider.get()) sub->SetValue(std::abs(v));
  if (eng::Slider* stars = CopRelationSlider.get()) stars->SetValue(static_cast<float>(StarsOf(v)));
}

// ---- storage ----

bool FactionsManager::IgnoredToSave(Faction f) { return f == Faction::Police || f == Faction::Civilian; }

void FactionsManager::SavePlayerRelations() {
  std::vector<int> factions;
  std::vector<float> values;
  // The two arrays are parallel: the same index in both belongs to one faction, so a skipped row
  // must be left out of both.
  for (const PlayerRelations& p : playerRelationsList) {
    if (IgnoredToSave(p.NpcFaction)) continue;
    factions.push_back(static_cast<int>(p.NpcFaction));
    values.push_back(p.RelationValue);
  }
  BaseProfile::StoreArray(factions, PlayerRelationsFactionsArrayName);
  BaseProfile::StoreArray(values, PlayerRelationsValuesArrayName);
}

void FactionsManager::LoadPlayerRelations() {
  std::optional<std::vector<int>> factions = BaseProfile::ResolveArray<int>(PlayerRelationsFactionsArrayName);
  // With nothing stored, the list stays as it is and is not cleared.
  if (!factions || factions->empty()) return;
  std::vector<float> values = BaseProfile::ResolveArray<float>(PlayerRelationsValuesArrayName).value_or(std::vector<float>{});
  size_t n = factions->size();
  // The two arrays are always written together; unequal ones were changed by hand.
  if (values.size() != n) {
    // With 5 factions and 3 values, the first 3 pairs are read and the rest are ignored, which
    // keeps values[i] inside its array.
    n = std::min(n, values.size());
    eng::Log::Error("FactionsManager: the stored relation arrays differ in length (" + std::to_string(factions->size()) +
                    " factions, " + std::to_string(values.size()) + " values); reading " + std::to_string(n));
  }
  playerRelationsList.clear();
  for (size_t i = 0; i < n; ++i) {
    int number = (*factions)[i];
    if (number < kFirstFaction || number > kLastFaction) {
      eng::Log::Error("FactionsManager: stored faction " + std::to_string(number) + " is not a faction; skipped");
      continue;
    }
    auto faction = static_cast<Faction>(number);
    // Repeats the filter used when saving, so a police or civilian row found in storage cannot
    // replace the scene default.
    if (IgnoredToSave(faction)) continue;
    PlayerRelations entry;
    entry.NpcFaction = faction;
    entry.RelationValue = values[i];
    playerRelationsList.push_back(entry);
  }
}

void FactionsManager::LoadDefaultFactionsValues() {
  for (const PlayerRelations& d : PlayerDefaultRelations) {
    bool have = std::any_of(playerRelationsList.begin(), playerRelationsList.end(),
                            [&](const PlayerRelations& p) { return p.NpcFaction == d.NpcFaction; });
    if (!have) playerRelationsList.push_back(d);
  }
}

// Scene data: {"NpcFaction":4,"RelationValue":0}
void PlayerRelations::DescribeFields(eng::RecordFields<PlayerRelations>& d) {
  d.Member("NpcFaction", &PlayerRelations::NpcFaction).Member("RelationValue", &PlayerRelations::RelationValue);
}

// Scene data: {"FirstFaction":2,"SecondFaction":4,"TheirRelations":0}
void NpcRelations::DescribeFields(eng::RecordFields<NpcRelations>& d) {
  d.Member("FirstFaction", &NpcRelations::FirstFaction)
      .Member("SecondFaction", &NpcRelations::SecondFaction)
      .Member("TheirRelations", &NpcRelations::TheirRelations);
}

void FactionsManager::ClearPlayerRelations() {
  // This empties storage but not the list in memory; a later SavePlayerRelations would write the
  // current standings back.
  BaseProfile::ClearArray(PlayerRelationsFactionsArrayName);
  BaseProfile::ClearArray(PlayerRelationsValuesArrayName);
}

}  // namespace Game::Character::CharacterController
