// Twenty smart fighters hunting the hero in the demo city (five police cars at five stars, each dropping one,
// beside the pedestrians who turned on the player): gangsters from the pool on the quay some 60 m east of the
// start, each with the hero as its personal target. Timed: a frame in which all 20 decisions fall (target
// choice, the ground ray, a path plan and the line of fire each), and an ordinary frame of their own logic
// (attack update, movement, the animation controller's Move with its ground ray; not the animator's
// evaluation nor physics). Budgets on the release build: 1 ms and 0.2 ms.
#include <benchmark/benchmark.h>

#include <vector>

#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/CharacterController/PlayerManager.h"
#include "Game/Enemy/BaseNPC.h"
#include "Game/Enemy/SmartHumanoidController.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "eng/core/Assets.h"
#include "eng/core/Engine.h"
#include "eng/nav/NavMeshAgent.h"
#include "eng/physics/Physics.h"
#include "eng/test/Harness.h"

namespace {

using Game::Enemy::BaseNPC;
using Game::Enemy::SmartHumanoidController;

struct Fighters {
  eng::test::Harness h;
  std::vector<SmartHumanoidController*> all;
  const char* error = nullptr;

  Fighters() {
    h.engine().SetDataDir(eng::Assets::DefaultDataDir());
    if (!h.engine().LoadBuildList()) {
      error = "no build list";
      return;
    }
    eng::SceneManager::LoadScene("Game");
    h.Frame();
    auto* players = Game::Character::CharacterController::PlayerManager::Instance();
    auto* pool = Game::GlobalComponent::PoolManager::InstanceOrNull();
    auto* hero = players ? players->Player.get() : nullptr;
    eng::GameObject* gangster = h.engine().LoadTemplate("Prefabs/Characters/Gangster");
    if (!eng::GameObject::Find("City") || !hero || !pool || !gangster) {
      error = "no Game scene with the city, the hero and the gangster (has citygen run?)";
      return;
    }
    const eng::Vector3 start = hero->transform()->position();
    for (int i = 0; i < 20; ++i) {
      const eng::Vector3 at = start + eng::Vector3(55.0f + 1.5f * static_cast<float>(i % 5), 0,
                                                   -4.5f + 3.0f * static_cast<float>(i / 5));
      eng::GameObject* go = pool->GetFromPool(gangster, at, eng::Quaternion::identity());
      BaseNPC* npc = go ? go->GetComponent<BaseNPC>() : nullptr;
      if (!npc) continue;
      Game::Enemy::BaseControllerNPC* controller = nullptr;
      npc->ChangeController(BaseNPC::NPCControllerType::Smart, controller);
      auto* fighter = dynamic_cast<SmartHumanoidController*>(controller);
      if (!fighter) continue;
      fighter->AddPersonalTarget(hero);
      all.push_back(fighter);
    }
    if (all.size() != 20) {
      error = "fewer than 20 fighters";
      return;
    }
    for (int i = 0; i < 30; ++i) h.Frame(0.02f);  // settled on the ground, first paths planned
    eng::Physics::SyncTransforms();
  }

  int WithPath() const {
    int n = 0;
    for (SmartHumanoidController* f : all)
      if (eng::NavMeshAgent* agent = f->NavAgent.get(); agent && agent->hasPath()) ++n;
    return n;
  }
};

void BM_TwentyFighterDecisions(benchmark::State& state) {
  Fighters scene;
  if (scene.error) {
    state.SkipWithError(scene.error);
    return;
  }
  for (auto _ : state)
    for (SmartHumanoidController* f : scene.all) f->SlowUpdate();
  state.counters["fighters_with_path"] = static_cast<double>(scene.WithPath());
}
BENCHMARK(BM_TwentyFighterDecisions)->Unit(benchmark::kMicrosecond)->Iterations(200);

void BM_TwentyFightersOrdinaryFrame(benchmark::State& state) {
  Fighters scene;
  if (scene.error) {
    state.SkipWithError(scene.error);
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    scene.h.Frame(0.02f);
    state.ResumeTiming();
    for (SmartHumanoidController* f : scene.all) f->Update();
  }
  state.counters["fighters_with_path"] = static_cast<double>(scene.WithPath());
}
BENCHMARK(BM_TwentyFightersOrdinaryFrame)->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace
