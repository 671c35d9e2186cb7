// Kill combos at the largest population: one explosion can kill some 20 people at once. Timed on the
// release build: a frame of 20 kills through the combo counter, with two controllers (the pistol's damage
// burst and rage, the player's payments, defence, speed and fall immunity) starting their buffs and
// visuals, at most 50 µs; the idle frame of the counter, both controllers, their buffs and 20 running
// visuals, at most 5 µs. The components' own per-frame and per-step work is called directly, without the
// engine's dispatch around it.
#include <benchmark/benchmark.h>

#include <vector>

#include "Game/Character/CharacterController/AnimationController.h"
#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/CharacterController/PlayerManager.h"
#include "Game/Character/PlayerInteractionsManager.h"
#include "Game/Character/Stats/LevelManager.h"
#include "Game/Effects/BaseFX.h"
#include "Game/Weapons/Combo/ComboEffects.h"
#include "Game/Weapons/Combo/SpecialWeaponComboController.h"
#include "Game/Weapons/RangedWeapon.h"
#include "eng/render/Renderers.h"
#include "eng/test/Harness.h"
#include "eng/ui/Graphics.h"
#include "eng/ui/Widgets.h"

namespace {

namespace CC = Game::Character::CharacterController;
namespace W = Game::Weapons;
using Game::Shop::WeaponNameList;

// Sets up a hero, a pistol and a combo counter, with buffs hung on two controllers, and keeps flat
// lists of the parts so the benchmarks can call them directly. Kills enter through the combo
// manager, the controllers answer at their trigger multipliers by starting buffs, and some buffs
// have visuals. The burst benchmark feeds in all victims and then resets the combo outside the
// timing. The idle one starts a combo once and times only the upkeep.
struct ComboScene {
  eng::test::Harness h;
  W::ComboManager* combos = nullptr;
  std::vector<W::SpecialWeaponComboController*> controllers;
  std::vector<W::BaseBuff*> buffs;
  std::vector<Game::Effects::BaseFX*> visuals;
  std::vector<CC::HitEntity*> victims;

  template <class T>
  T* Buff(eng::GameObject& on, bool withVisual) {
    T* buff = on.AddComponent<T>();
    buff->MaxStacks = 3;
    buff->StackableDuration = true;
    if (withVisual) {
      eng::GameObject& fxObject = h.Create("Visual", &on);
      auto* fx = fxObject.AddComponent<Game::Effects::BaseComboVFX>();
      auto* particles = fxObject.AddComponent<eng::ParticleSystem>();
      // Keeps the particles from starting by themselves; the effect that holds them is to start
      // them.
      particles->playOnAwake = false;
      fx->ParticleEffects.emplace_back(particles);
      fx->OneshotParticles.emplace_back(particles);
      buff->VFX = fx;
    }
    buffs.push_back(buff);
    return buff;
  }
  W::SpecialWeaponComboController* Controller(eng::GameObject& on, bool weaponDependent,
                                              std::vector<std::pair<int, std::vector<W::ComboManager::BaseComboEffect*>>> triggers) {
    auto* c = on.AddComponent<W::SpecialWeaponComboController>();
    c->WeaponDependent = weaponDependent;
    for (auto& [from, effects] : triggers) {
      W::SpecialWeaponComboController::ComboEffectTrigger t;
      t.ComboTriggerMultiplier = from;
      for (auto* e : effects) t.ComboEffects.emplace_back(e);
      c->comboEffectTriggers.push_back(t);
    }
    controllers.push_back(c);
    return c;
  }

  ComboScene() {
    h.CreateWith<Game::Character::Stats::LevelManager>("LevelManager");
    auto& players = h.CreateWith<CC::PlayerManager>("PlayerManager");
    h.CreateWith<Game::Character::PlayerInteractionsManager>("PlayerInteractionsManager");
    eng::GameObject& hero = h.Create("Hero");
    // The hero stays inactive until its body, animation controller and defence are there, so the
    // player doesn't start half built.
    hero.SetActive(false);
    eng::test::AddPersonBody(hero, 70);
    hero.AddComponent<CC::AnimationController>();
    CC::Player* player = hero.AddComponent<CC::Player>();
    player->Defence_ = std::make_shared<CC::Defence>();
    hero.SetActive(true);
    players.Player = player;

    eng::GameObject& panel = h.Create("ComboPanel");
    combos = &h.CreateWith<W::ComboManager>("ComboManager");
    combos->ComboPanel = panel.transform();
    combos->ComboMeterText = h.Create("Text", &panel).AddComponent<eng::Text>();
    combos->ComboMeterSlider = h.Create("Slider", &panel).AddComponent<eng::Slider>();

    eng::GameObject& pistol = h.Create("Pistol");
    h.Create("Muzzle", &pistol);
    auto* gun = pistol.AddComponent<W::RangedWeapon>();
    // Must match the weapon name given to the victims below, which ties their kills to this gun.
    gun->WeaponNameInList = WeaponNameList::Glock;
    gun->Damage = 20;
    auto* burst = Buff<W::DamageBurstCombo>(pistol, false);
    auto* rage = Buff<W::EnrageCombo>(pistol, true);
    // Burst and rage share one trigger at multiplier 3, so a single kill can start both.
    Controller(pistol, true, {{3, {burst, rage}}});

    eng::GameObject& own = h.Create("PlayerCombos", &hero);
    auto* exp = Buff<W::ExperienceBurstCombo>(own, false);
    auto* heal = Buff<W::HPRegenCombo>(own, false);
    auto* defence = Buff<W::DefenceBurstCombo>(own, true);
    defence->DefencePerStack.SetValue(CC::DamageType::Bullet, 0.1f);
    auto* speed = Buff<W::SpeedBurstCombo>(own, true);
    auto* immune = Buff<W::ImuneToFallCombo>(own, false);
    immune->CollisionInvul = immune->ExplosionInvul = true;
    // Two steps: payments and healing at 2, then defence, speed and fall immunity at 3. A long
    // burst passes through both.
    Controller(own, false, {{2, {exp, heal}}, {3, {defence, speed, immune}}});

    // Only rage, defence and speed were built with visuals, so three are collected here and the
    // loop below adds 17 more.
    for (W::BaseBuff* b : buffs)
      if (b->VFX) visuals.push_back(b->VFX.get());
    // The rest of the 20 running visuals stand for areas and other buffs.
    while (visuals.size() < 20) {
      auto* fx = h.Create("AreaVisual").AddComponent<Game::Effects::BaseParticlesVFX>();
      auto* particles = fx->gameObject()->AddComponent<eng::ParticleSystem>();
      particles->playOnAwake = false;
      fx->ParticleEffects.emplace_back(particles);
      fx->EffectDuration = 0;
      visuals.push_back(fx);
    }
    // Victims only carry the data of a kill. They are passed straight to the counter and not
    // damaged, so the same 20 serve every iteration.
    for (int i = 0; i < 20; ++i) {
      auto* victim = h.Create("Victim").AddComponent<CC::HitEntity>();
      victim->KilledByAbillity = WeaponNameList::Glock;  // the gun's identity, as the current weapon would give
      victim->ExperienceForAKill = 15;
      victims.push_back(victim);
    }
    h.Frame();
    // Starts only what isn't running yet, so that no effect is started twice.
    for (auto* fx : visuals)
      if (!fx->IsActive()) fx->StartEffect();
  }
};

void BM_TwentyKillsOneFrame(benchmark::State& state) {
  ComboScene s;
  long kills = 0, running = 0;
  for (auto _ : state) {
    // The only timed work: 20 kills in a row with no frame between them, as from one explosion.
    for (CC::HitEntity* v : s.victims) s.combos->ComboCount(v);
    kills += static_cast<long>(s.victims.size());
    state.PauseTiming();
    // Counted before the reset, which would end the buffs. The scene has seven, so an average of 7
    // per iteration means that each one was started by the burst.
    for (W::BaseBuff* b : s.buffs) running += b->IsActive() ? 1 : 0;
    s.combos->ResetAllCombos();
    // Stopping the effects makes the next burst start its buffs afresh; otherwise later iterations
    // would time buffs that were already running.
    for (auto* c : s.controllers) c->StopAllEffects();
    s.h.Frame();  // past the meter's cooldown
    state.ResumeTiming();
  }
  state.counters["buffs_running"] = static_cast<double>(running) / static_cast<double>(state.iterations());
  state.counters["kills_per_frame"] = static_cast<double>(kills) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TwentyKillsOneFrame)->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_IdleFrame(benchmark::State& state) {
  ComboScene s;
  // A combo under way: buffs and visuals running.
  for (int i = 0; i < 4; ++i) s.combos->ComboCount(s.victims[static_cast<size_t>(i)]);
  for (auto _ : state) {
    // Counter, controllers, buffs, visuals: the order in which a kill's effects travel. No engine
    // frame runs in the loop, so dispatch and physics stay out of the figure.
    s.combos->Update();
    for (auto* c : s.controllers) c->Update();
    for (W::BaseBuff* b : s.buffs) b->FixedUpdate();
    for (auto* fx : s.visuals) fx->FixedUpdate();
  }
  long running = 0;
  // Read after the loop, so visuals that ended during the run lower the count. A value of 20 means
  // the full load lasted to the end.
  for (auto* fx : s.visuals) running += fx->IsActive() ? 1 : 0;
  state.counters["visuals_running"] = static_cast<double>(running);
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
