// Costs of the stored-value text form and of the profile store's reads and writes.
#include <benchmark/benchmark.h>

#include "Core/BaseProfile.h"
#include "Game/Shop/Loadout.h"
#include "eng/core/Prefs.h"
#include "eng/test/Harness.h"

namespace {

using Game::GlobalComponent::VarnoSerializier;

Game::Shop::Loadout Equipped() {
  Game::Shop::Loadout l;
  for (int slot = 0; slot < 4; ++slot) l.Weapons.Set("WeaponSlot" + std::to_string(slot), 100 + slot);
  l.ActiveSuperpowers = {301, 0, 302};
  return l;
}

}  // namespace

static void BM_WriteLoadout(benchmark::State& state) {
  Game::Shop::Loadout l = Equipped();
  for (auto _ : state) benchmark::DoNotOptimize(VarnoSerializier::JSONSerialize(l));
}
BENCHMARK(BM_WriteLoadout);

static void BM_ReadLoadout(benchmark::State& state) {
  std::string text = VarnoSerializier::JSONSerialize(Equipped());
  for (auto _ : state) benchmark::DoNotOptimize(VarnoSerializier::JSONDeserialize<Game::Shop::Loadout>(text));
}
BENCHMARK(BM_ReadLoadout);

// A counter read as the game does it (memory-only settings, so the text form dominates).
static void BM_ResolveCounter(benchmark::State& state) {
  eng::test::Harness h;
  BaseProfile::StoreValue(1500, "MoneyPlayerInfo");
  for (auto _ : state) benchmark::DoNotOptimize(BaseProfile::ResolveValue("MoneyPlayerInfo", 0));
}
BENCHMARK(BM_ResolveCounter);

// A store with its save into the settings file.
static void BM_StoreCounterToFile(benchmark::State& state) {
  eng::test::Harness h;
  h.engine().prefs().Open(h.folder());
  int v = 0;
  for (auto _ : state) BaseProfile::StoreValue(++v, "MoneyPlayerInfo");
}
BENCHMARK(BM_StoreCounterToFile);
