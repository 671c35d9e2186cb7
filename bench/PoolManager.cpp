// Taking and returning pooled copies of a 20-object template against instantiating and destroying it.
#include <benchmark/benchmark.h>

#include "Game/GlobalComponent/PoolManager.h"
#include "eng/test/Harness.h"

using Game::GlobalComponent::IInitable;
using Game::GlobalComponent::PoolManager;

namespace {

class BenchPart : public eng::Behaviour, public IInitable {
  ENG_TYPE(BenchPart, eng::Behaviour)

 public:
  float Value = 1;
  static void Reflect(eng::TypeBuilder<BenchPart>& t) { t.Field("Value", &BenchPart::Value); }
  void Init() override { Value += 1; }
  void DeInit() override { Value -= 1; }
};

// A root with 19 descendants, each carrying a component.
eng::GameObject* MakeTemplate(eng::test::Harness& h) {
  eng::Scene& store = h.engine().templateScene();
  eng::GameObject* root = eng::GameObject::CreateIn(store, "Pedestrian");
  root->AddComponent<BenchPart>();
  eng::GameObject* parent = root;
  for (int i = 1; i < 20; ++i) {
    eng::GameObject* go = eng::GameObject::CreateIn(store, "Bone" + std::to_string(i));
    go->transform()->SetParent(parent->transform(), false);
    go->AddComponent<BenchPart>();
    if (i % 4 == 0) parent = go;  // a few levels deep, like a rig
  }
  return root;
}

void BM_PoolTakeAndReturn(benchmark::State& state) {
  eng::test::Harness h;
  auto& pools = h.CreateWith<PoolManager>("PoolManager");
  eng::GameObject* prefab = MakeTemplate(h);
  pools.InitPoolingPrefab(prefab, 4);
  int n = 0;
  for (auto _ : state) {
    eng::GameObject* copy = pools.GetFromPool(prefab, {1, 2, 3}, eng::Quaternion::identity());
    benchmark::DoNotOptimize(copy);
    pools.ReturnToPool(copy);
    if (++n % 64 == 0) {
      state.PauseTiming();
      h.Frame();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_PoolTakeAndReturn);

void BM_InstantiateAndDestroy(benchmark::State& state) {
  eng::test::Harness h;
  eng::GameObject* prefab = MakeTemplate(h);
  int n = 0;
  for (auto _ : state) {
    eng::GameObject* copy = eng::Instantiate(prefab, {1, 2, 3}, eng::Quaternion::identity());
    benchmark::DoNotOptimize(copy);
    eng::DestroyImmediate(copy);
    // Games instantiate inside frames; without them the pending start list of the engine only grows.
    if (++n % 64 == 0) {
      state.PauseTiming();
      h.Frame();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_InstantiateAndDestroy);

}  // namespace
