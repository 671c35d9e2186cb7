// Some 20 shooters fighting at once in the demo city at the largest population (10 pedestrians, 10 traffic
// cars and 5 police cars at five stars): in one frame each asks its gun's fire state and shoots along its
// heading, one of them an 8-pellet shotgun; the rays run through the Game scene's aiming manager against the
// city. Budget on the release build: at most 0.4 ms a frame, and no allocation once warmed up
// (counter "allocs_per_frame").
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "Game/Character/CharacterController/HitEntity.h"
#include "Game/Weapons/RangedWeapon.h"
#include "eng/core/Assets.h"
#include "eng/core/Engine.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Physics.h"
#include "eng/test/Harness.h"
#include "support/Allocations.h"


namespace {

namespace CC = Game::Character::CharacterController;
using Game::Weapons::RangedWeapon;

struct Shooter {
  CC::HitEntity* owner = nullptr;
  RangedWeapon* gun = nullptr;
};

void BM_TwentyShootersOneFrame(benchmark::State& state) {
  eng::test::Harness h;
  h.engine().SetDataDir(eng::Assets::DefaultDataDir());
  if (!h.engine().LoadBuildList()) {
    state.SkipWithError("no build list");
    return;
  }
  eng::SceneManager::LoadScene("Game");
  h.Frame();
  if (!eng::GameObject::Find("City")) {
    state.SkipWithError("no Game scene with the city (has citygen run?)");
    return;
  }
  // On the quay by the start, in two rows facing into the city.
  std::vector<Shooter> shooters;
  for (int i = 0; i < 20; ++i) {
    eng::GameObject& go = h.Create("Shooter");
    go.SetLayer(eng::LayerMask::NameToLayer("Character"));
    // The second row stands between the first's lines of fire.
    const float x = 20.0f + 1.2f * static_cast<float>(i % 10) + 0.6f * static_cast<float>(i / 10);
    go.transform()->SetPosition({x, 0, -322.0f + 3.0f * static_cast<float>(i / 10)});
    auto* capsule = go.AddComponent<eng::CapsuleCollider>();
    capsule->SetCenter({0, 0.9f, 0});
    capsule->SetHeight(1.8f);
    capsule->SetRadius(0.3f);
    auto* owner = go.AddComponent<CC::HitEntity>();
    owner->Faction_ = i % 2 ? CC::Faction::Gang : CC::Faction::Police;
    owner->Initialization(true);
    eng::GameObject& gunObject = h.Create("Gun", &go);
    gunObject.transform()->SetLocalPosition({0.25f, 1.3f, 0.3f});
    h.Create("Muzzle", &gunObject).transform()->SetLocalPosition({0, 0, 0.3f});
    auto* gun = gunObject.AddComponent<RangedWeapon>();
    gun->IsFiniteAmmo = false;
    gun->AmmoCartridgeCapacity = 1 << 20;
    gun->AttackDistance = 150;
    gun->AttackDelay = 0.01f;
    gun->ScatterAngle = 2;
    if (i == 0) {
      gun->RangedWeaponType_ = Game::Weapons::RangedWeaponType::Shotgun;
      gun->ShotgunBulletsCount = 8;
      gun->ScatterAngle = 6;
    }
    gun->Init();
    shooters.push_back({owner, gun});
  }
  eng::Physics::SyncTransforms();
  // The first frames grow the reused cast buffers and the reference tables.
  constexpr long kWarmUp = 10;
  long long allocated = 0;
  long frames = 0, shots = 0;
  for (auto _ : state) {
    state.PauseTiming();
    h.Frame(0.02f);  // past every gun's cooldown
    const long long before = bench::Allocations();
    state.ResumeTiming();
    for (Shooter& s : shooters) {
      if (s.gun->GetRangedAttackState() != RangedWeapon::RangedAttackState::Shoot) continue;
      s.gun->Attack(s.owner, s.owner->transform()->forward());
      ++shots;
    }
    state.PauseTiming();
    if (frames++ >= kWarmUp) allocated += bench::Allocations() - before;
    state.ResumeTiming();
  }
  state.counters["shots_per_frame"] = static_cast<double>(shots) / static_cast<double>(frames);
  state.counters["allocs_per_frame"] = frames > kWarmUp ? static_cast<double>(allocated) / static_cast<double>(frames - kWarmUp) : 0;
}
BENCHMARK(BM_TwentyShootersOneFrame)->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace
