// Frame dispatch and instantiation costs of the engine core.
#include <benchmark/benchmark.h>

#include "eng/test/Harness.h"

namespace {

class Spinner : public eng::Behaviour {
  ENG_TYPE(Spinner, eng::Behaviour)

 public:
  float angle = 0;
  void Update() override { angle += 1.0f; }
};

class Idle : public eng::Behaviour {
  ENG_TYPE(Idle, eng::Behaviour)
};

}  // namespace

// One frame with N updating components (and as many that override nothing, which must cost nothing).
static void BM_UpdateDispatch(benchmark::State& state) {
  eng::test::Harness h;
  for (int i = 0; i < state.range(0); ++i) {
    auto& go = h.Create("s");
    go.AddComponent<Spinner>();
    go.AddComponent<Idle>();
  }
  h.Frame();
  for (auto _ : state) h.Frame(0.016f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UpdateDispatch)->Arg(1000)->Arg(10000);

// Instantiate then destroy a 20-object template.
static void BM_InstantiateDestroy20(benchmark::State& state) {
  eng::test::Harness h;
  auto& root = h.Create("template");
  eng::GameObject* parent = &root;
  for (int i = 1; i < 20; ++i) {
    auto& child = h.Create("part" + std::to_string(i), i % 4 == 0 ? &root : parent);
    child.AddComponent<Spinner>();
    parent = &child;
  }
  root.SetActive(false);
  for (auto _ : state) {
    eng::GameObject* copy = eng::Instantiate(&root);
    eng::DestroyImmediate(copy);
  }
}
BENCHMARK(BM_InstantiateDestroy20);
