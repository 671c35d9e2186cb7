// The game side of lying ragdolls: fifteen knocked-down people of the built-in templates (the pedestrian limit
// of 10 plus five dropped police drivers), five of them blending into their get-up, the others lying with
// their stillness check due. Timed: one frame's blends and checks, physics excluded (PhysicsBench times the
// step of fifteen rig ragdolls against bare Bullet).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "Game/Character/CharacterController/HitEntity.h"
#include "Game/Enemy/RagdollStatus.h"
#include "Game/Enemy/RagdollWakeUper.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "eng/core/Layers.h"
#include "eng/physics/Collider.h"
#include "eng/test/Harness.h"

namespace {

using Game::Enemy::RagdollWakeUper;

void BM_LyingRagdolls(benchmark::State& state) {
  eng::test::Harness h;
  auto* pool = &h.CreateWith<Game::GlobalComponent::PoolManager>("PoolManager");
  eng::GameObject& ground = h.Create("Ground");
  ground.SetLayer(eng::LayerMask::NameToLayer("Terrain"));
  ground.transform()->SetPosition({0, -0.5f, 0});
  ground.AddComponent<eng::BoxCollider>()->SetSize({200, 1, 200});
  eng::GameObject* ragdollTemplate = h.engine().LoadTemplate("Prefabs/Characters/CivilianRagdoll");
  eng::GameObject* wakeTemplate = h.engine().LoadTemplate("Prefabs/Characters/RagdollWakeUper");
  if (!ragdollTemplate || !wakeTemplate) {
    state.SkipWithError("templates missing");
    return;
  }
  std::vector<RagdollWakeUper*> wakers;
  for (int i = 0; i < 15; ++i) {
    eng::GameObject& person = h.Create("Person");
    person.AddComponent<Game::Character::CharacterController::HitEntity>();
    person.SetActive(false);
    eng::GameObject* ragdoll = pool->GetFromPool(ragdollTemplate, {static_cast<float>(i % 5) * 3, 0.2f, (i / 5) * 3.0f},
                                                 eng::Quaternion::Euler(-90, 0, 0));
    eng::GameObject* wake = pool->GetFromPool(wakeTemplate);
    wake->transform()->SetParent(ragdoll->transform()->Find("metarig/hips"), false);
    auto* waker = wake->GetComponent<RagdollWakeUper>();
    waker->Init(&person, 100, 100, nullptr, Game::Character::CharacterController::Faction::Civilian);
    wakers.push_back(waker);
  }
  h.FixedSteps(5);
  for (int i = 0; i < 5; ++i) wakers[i]->SetRagdollWakeUpStatus(true);
  for (auto _ : state) {
    h.Frames(1, 0.001f);  // a short frame: the five stay mid-blend, a physics step only every 20th
  }
  state.counters["blending"] = static_cast<double>(
      std::count_if(wakers.begin(), wakers.end(), [](RagdollWakeUper* w) { return w->CurrentState == Game::Enemy::RagdollState::BlendToAnim; }));
}

}  // namespace

BENCHMARK(BM_LyingRagdolls)->Iterations(300)->Unit(benchmark::kMicrosecond);
