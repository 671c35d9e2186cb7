// One pass of the nearest-target search over 200 pooled candidates with 10 marks (the target: at most
// 20 us on the release build), and the allocations a pass makes after set-up (the target: none).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/CharacterController/PlayerManager.h"
#include "Game/Character/PlayerInteractionsManager.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "Game/GlobalComponent/SearchProcess.h"
#include "Game/UI/UIMarkManager.h"
#include "eng/core/Random.h"
#include "eng/test/Harness.h"
#include "support/Allocations.h"


namespace {

using Game::GlobalComponent::PoolManager;
using Game::GlobalComponent::SearchProcess;

class BenchTarget : public eng::Behaviour {
  ENG_TYPE(BenchTarget, eng::Behaviour)
};

// 250 copies in use over three pools (the search takes the first 200), scattered over 400 m about the
// player, with every other one meeting the condition.
void BM_SearchPass200Candidates10Marks(benchmark::State& state) {
  eng::test::Harness h;
  auto& pools = h.CreateWith<PoolManager>("PoolManager");
  // A bare player, only for its position (its manager logs that it has no initializer).
  eng::GameObject& hero = h.Create("Hero");
  hero.AddComponent<Game::Character::CharacterController::Player>()->SetEnabled(false);
  eng::GameObject& managers = h.Create("Managers");
  managers.SetActive(false);
  managers.AddComponent<Game::Character::CharacterController::PlayerManager>()->Player = hero.GetComponent<Game::Character::CharacterController::Player>();
  managers.AddComponent<Game::Character::PlayerInteractionsManager>();
  managers.SetActive(true);
  h.CreateWith<Game::UI::UIMarkManager>("Marks");
  eng::Random::InitState(1);
  int serial = 0;
  for (const char* name : {"A", "B", "C"}) {
    eng::GameObject* templ = eng::GameObject::CreateIn(h.engine().templateScene(), name);
    templ->AddComponent<BenchTarget>();
    for (int i = 0; i < (name[0] == 'C' ? 50 : 100); ++i) {
      const eng::Vector3 at(eng::Random::Range(-200.0f, 200.0f), 0, eng::Random::Range(-200.0f, 200.0f));
      pools.GetFromPool(templ, at, eng::Quaternion::identity())->SetName(std::to_string(serial++ % 2));
    }
  }
  SearchProcess<BenchTarget> search([](BenchTarget* t) { return t->name()[0] == '0'; });
  search.Initialize();
  search.Processing();
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = bench::Allocations();
    search.Processing();
    allocations += bench::Allocations() - before;
    benchmark::DoNotOptimize(search.Marks().front()->Target());
  }
  state.counters["allocations_per_pass"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  if (allocations != 0) state.SkipWithError("a search pass allocated");
}
BENCHMARK(BM_SearchPass200Candidates10Marks)->Unit(benchmark::kMicrosecond);

}  // namespace
