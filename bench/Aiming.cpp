// The aiming manager and the melee triggers at the largest population of the demo city (some 20 shooters
// among 25 people and cars): one cast against the city, the 40 casts of 20 shots with their friendly probes
// in one frame, one manager frame with the auto-aim probe due, and 20 armed melee triggers meeting 25 people
// in one step. Budgets on the release build: 3 µs, 0.15 ms, 10 µs and 50 µs; no allocation per cast
// (counter "allocs_per_op").
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "Game/Character/CharacterController/HitEntity.h"
#include "Game/Character/CharacterController/TargetManager.h"
#include "Game/Weapons/MeleeDamageTrigger.h"
#include "Game/Weapons/MeleeWeapon.h"
#include "eng/core/Assets.h"
#include "eng/core/Engine.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Physics.h"
#include "eng/test/Harness.h"
#include "support/Allocations.h"


namespace {

namespace CC = Game::Character::CharacterController;

// The Game scene with 25 people standing on the quay by the start in rows facing into the city.
struct City {
  eng::test::Harness h;
  CC::TargetManager* aiming = nullptr;
  std::vector<CC::HitEntity*> people;
  bool ok = false;

  City() {
    h.engine().SetDataDir(eng::Assets::DefaultDataDir());
    if (!h.engine().LoadBuildList()) return;
    eng::SceneManager::LoadScene("Game");
    h.Frame();
    aiming = CC::TargetManager::Instance();
    if (!eng::GameObject::Find("City") || !aiming) return;
    for (int i = 0; i < 25; ++i) {
      eng::GameObject& go = h.Create("Person");
      go.SetLayer(eng::LayerMask::NameToLayer("Character"));
      go.transform()->SetPosition({20.0f + 1.2f * static_cast<float>(i % 10), 0, -322.0f + 3.0f * static_cast<float>(i / 10)});
      auto* capsule = go.AddComponent<eng::CapsuleCollider>();
      capsule->SetCenter({0, 0.9f, 0});
      capsule->SetHeight(1.8f);
      capsule->SetRadius(0.3f);
      auto* entity = go.AddComponent<CC::HitEntity>();
      entity->Faction_ = i % 2 ? CC::Faction::Gang : CC::Faction::Police;
      entity->Initialization(true);
      people.push_back(entity);
    }
    eng::Physics::SyncTransforms();
    h.Frame();
    ok = true;
  }
};

City& TheCity() {
  static City city;
  return city;
}

void Report(benchmark::State& state, long long before) {
  state.counters["allocs_per_op"] = benchmark::Counter(static_cast<double>(bench::Allocations() - before),
                                                       benchmark::Counter::kAvgIterations);
}

void BM_CastWithRay(benchmark::State& state) {
  City& city = TheCity();
  if (!city.ok) return state.SkipWithError("no Game scene with the city (has citygen run?)");
  CC::HitEntity* shooter = city.people[0];
  const eng::Ray ray(shooter->transform()->position() + eng::Vector3{0, 1.3f, 0.4f}, {0, 0, 1});
  for (int i = 0; i < 16; ++i) benchmark::DoNotOptimize(city.aiming->CastWithRay(shooter, ray, 150));
  const long long before = bench::Allocations();
  for (auto _ : state) benchmark::DoNotOptimize(city.aiming->CastWithRay(shooter, ray, 150));
  Report(state, before);
}
BENCHMARK(BM_CastWithRay)->Unit(benchmark::kMicrosecond);

// 20 shooters: each a friendly probe along its line and its shot (the first an 8-pellet shotgun counts as one
// shot here), 40 casts.
void BM_TwentyShotsWithProbes(benchmark::State& state) {
  City& city = TheCity();
  if (!city.ok) return state.SkipWithError("no Game scene with the city (has citygen run?)");
  const uint32_t characters = 1u << eng::LayerMask::NameToLayer("Character");
  for (int warm = 0; warm < 2; ++warm)
    for (int i = 0; i < 20; ++i) {
      CC::HitEntity* s = city.people[static_cast<size_t>(i)];
      benchmark::DoNotOptimize(city.aiming->ShootAt(s, s->transform()->forward(), 150));
    }
  const long long before = bench::Allocations();
  for (auto _ : state) {
    for (int i = 0; i < 20; ++i) {
      CC::HitEntity* s = city.people[static_cast<size_t>(i)];
      const eng::Vector3 from = s->transform()->position() + eng::Vector3{0.25f, 1.3f, 0.6f};
      eng::RaycastHit hit;
      benchmark::DoNotOptimize(eng::Physics::Raycast(eng::Ray(from, s->transform()->forward()), hit, 150, characters,
                                                     eng::QueryTriggerInteraction::Ignore));
      benchmark::DoNotOptimize(city.aiming->ShootFromAt(s, from, s->transform()->forward(), 150));
    }
  }
  Report(state, before);
}
BENCHMARK(BM_TwentyShotsWithProbes)->Unit(benchmark::kMicrosecond);

// One frame of the manager with the probe due: the probe's ray, the aim point's blend and the crosshair.
void BM_AimingFrameWithProbe(benchmark::State& state) {
  City& city = TheCity();
  if (!city.ok) return state.SkipWithError("no Game scene with the city (has citygen run?)");
  city.aiming->SlowUpdate();
  city.aiming->Update();
  const long long before = bench::Allocations();
  for (auto _ : state) {
    city.aiming->SlowUpdate();
    city.aiming->Update();
  }
  Report(state, before);
}
BENCHMARK(BM_AimingFrameWithProbe)->Unit(benchmark::kMicrosecond);

// The same frame between probes, for the probe's share.
void BM_AimingFrameBetweenProbes(benchmark::State& state) {
  City& city = TheCity();
  if (!city.ok) return state.SkipWithError("no Game scene with the city (has citygen run?)");
  city.aiming->Update();
  const long long before = bench::Allocations();
  for (auto _ : state) city.aiming->Update();
  Report(state, before);
}
BENCHMARK(BM_AimingFrameBetweenProbes)->Unit(benchmark::kMicrosecond);

// 20 triggers armed, each meeting the 25 people in one step's contacts: the hit bookkeeping and the damage
// event (here counting hits) of the melee weapons.
void BM_TwentyMeleeTriggersOverTwentyFivePeople(benchmark::State& state) {
  City& city = TheCity();
  if (!city.ok) return state.SkipWithError("no Game scene with the city (has citygen run?)");
  std::vector<Game::Weapons::MeleeDamageTrigger*> triggers;
  long hits = 0;
  for (int i = 0; i < 20; ++i) {
    CC::HitEntity* wielder = city.people[static_cast<size_t>(i)];
    eng::GameObject& weaponObject = city.h.Create("Bat", wielder->gameObject());
    auto* weapon = weaponObject.AddComponent<Game::Weapons::MeleeWeapon>();
    weapon->InflictDamageEvent = [&hits](Game::Weapons::Weapon*, CC::HitEntity*, CC::HitEntity*, const eng::Vector3&,
                                         const eng::Vector3&, float) { ++hits; };
    eng::GameObject& hitObject = city.h.Create("BatHit", &weaponObject);
    auto* sphere = hitObject.AddComponent<eng::SphereCollider>();
    sphere->SetIsTrigger(true);
    auto* trigger = hitObject.AddComponent<Game::Weapons::MeleeDamageTrigger>();
    trigger->Init(weapon);
    triggers.push_back(trigger);
  }
  std::vector<eng::Collider*> bodies;
  for (CC::HitEntity* p : city.people) bodies.push_back(p->GetComponent<eng::Collider>());
  for (auto* t : triggers) {
    t->SetAttackStatus(true);
    for (eng::Collider* c : bodies) t->OnTriggerEnter(c);
  }
  const long long before = bench::Allocations();
  for (auto _ : state) {
    for (auto* t : triggers) {
      t->SetAttackStatus(true);
      for (eng::Collider* c : bodies) t->OnTriggerEnter(c);
    }
  }
  Report(state, before);
  state.counters["hits_per_op"] = benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TwentyMeleeTriggersOverTwentyFivePeople)->Unit(benchmark::kMicrosecond);

}  // namespace
