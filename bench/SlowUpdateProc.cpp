// A physics step of 1,000 owners driving their periodic callers.
#include <benchmark/benchmark.h>

#include <optional>
#include <vector>

#include "Game/GlobalComponent/SlowUpdateProc.h"
#include "eng/test/Harness.h"

using Game::GlobalComponent::SlowUpdateProc;

namespace {

int g_fired = 0;

class BenchSlowOwner : public eng::Behaviour {
  ENG_TYPE(BenchSlowOwner, eng::Behaviour)

 public:
  std::optional<SlowUpdateProc> proc;
  void Awake() override { proc.emplace([] { ++g_fired; }, 0.5f); }
  void FixedUpdate() override { proc->ProceedOnFixedUpdate(); }
};

// The callers alone, as an owner's step would reach them.
void BM_ThousandCallersProceed(benchmark::State& state) {
  eng::test::Harness h;
  std::vector<SlowUpdateProc> procs;
  procs.reserve(1000);
  for (int i = 0; i < 1000; ++i) procs.emplace_back([] { ++g_fired; }, 0.1f + 0.01f * static_cast<float>(i % 50));
  for (auto _ : state) {
    for (auto& p : procs) p.ProceedOnFixedUpdate();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ThousandCallersProceed);

// Whole physics steps of 1,000 owner components, engine dispatch included.
void BM_ThousandOwnersPerStep(benchmark::State& state) {
  eng::test::Harness h;
  for (int i = 0; i < 1000; ++i) h.CreateWith<BenchSlowOwner>("Owner");
  h.FixedSteps(1);
  for (auto _ : state) h.FixedSteps(1);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ThousandOwnersPerStep);

}  // namespace
