// Per-frame costs of the camera parameter sets and camera collision.
#include <benchmark/benchmark.h>

#include "eng/core/Log.h"
#include "eng/physics/Physics.h"
#include "eng/test/Harness.h"
#include "Game/Character/CollisionSystem/CameraCollision.h"
#include "Game/Character/Config/CollisionConfig.h"
#include "Game/Character/Config/ThirdPersonConfigBIG.h"

namespace cfgns = Game::Character::Config;
using Game::Character::CollisionSystem::CameraCollision;

// One blend step of the on-foot set while a switch is being eased in.
static void BM_ConfigBlendStep(benchmark::State& state) {
  eng::Log::SetConsoleEnabled(false);
  eng::test::Harness h;
  auto* cfg = h.Create("Config").AddComponent<cfgns::ThirdPersonConfigBIG>();
  cfg->Transitions.Set("Aim", 1e9f);  // never lands, so every step blends
  cfg->SetCameraMode("Aim");
  h.Frame();
  for (auto _ : state) {
    cfg->Update();
    benchmark::DoNotOptimize(cfg->GetFloat("FOV"));
  }
}
BENCHMARK(BM_ConfigBlendStep);

// The reads a camera mode makes each frame, by name.
static void BM_ConfigReadsByName(benchmark::State& state) {
  eng::Log::SetConsoleEnabled(false);
  eng::test::Harness h;
  auto* cfg = h.Create("Config").AddComponent<cfgns::ThirdPersonConfigBIG>();
  for (auto _ : state) {
    float sum = cfg->GetFloat("FOV") + cfg->GetFloat("Distance") + cfg->GetFloat("RotationSpeedX") +
                cfg->GetFloat("RotationYMax") + cfg->GetFloat("FollowCoef") + cfg->GetFloat("AutoYRotation");
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(cfg->GetVector3("TargetOffset"));
    benchmark::DoNotOptimize(cfg->GetBool("Orthographic"));
  }
}
BENCHMARK(BM_ConfigReadsByName);

// A full collision call (target check, view check, near clip) among a few walls, per algorithm.
static void BM_ProcessCollision(benchmark::State& state) {
  eng::Log::SetConsoleEnabled(false);
  eng::test::Harness h;
  for (int i = 0; i < 6; ++i) {
    auto& wall = h.Create("Wall");
    wall.transform()->SetPosition({static_cast<float>(i % 3) * 1.5f - 1.5f, 0, -2.0f - static_cast<float>(i)});
    wall.AddComponent<eng::BoxCollider>()->SetSize({1, 4, 0.2f});
  }
  auto& go = h.Create("Collision");
  auto* cfg = go.AddComponent<cfgns::CollisionConfig>();
  auto* collision = go.AddComponent<CameraCollision>();
  h.Frame();
  cfg->SetSelection("Default", "CollisionAlgorithm", static_cast<int>(state.range(0)));
  float target = 0, distance = 0;
  for (auto _ : state) {
    collision->ProcessCollision({0, 1.6f, 0}, {0, 1.7f, 0}, {0, 0, 1}, 5, target, distance);
    benchmark::DoNotOptimize(distance);
  }
  state.SetLabel(state.range(0) == 0 ? "Simple" : state.range(0) == 1 ? "Spherical" : "Volumetric");
}
BENCHMARK(BM_ProcessCollision)->Arg(0)->Arg(1)->Arg(2);
