// Animator evaluation: primitive humanoids with the player's animator, blending locomotion.
#include <benchmark/benchmark.h>

#include "eng/anim/AnimationSystem.h"
#include "eng/anim/Animator.h"
#include "eng/anim/Rig.h"
#include "eng/core/Log.h"
#include "eng/test/Harness.h"

static void BM_AnimatorsPerFrame(benchmark::State& state) {
  // Silences console logging while measuring; it is switched on again at the end for whatever runs
  // next.
  eng::Log::SetConsoleEnabled(false);
  eng::test::Harness h;
  auto rig = eng::anim::RigAsset::Load("Animation/Rigs/Humanoid");
  std::vector<eng::Animator*> all;
  for (int i = 0; i < state.range(0); ++i) {
    auto& go = h.Create("Walker");
    go.transform()->SetPosition({i * 2.0f, 0, 0});
    eng::anim::BuildRig(go, *rig);
    auto* a = go.AddComponent<eng::Animator>();
    a->SetAvatar(rig->avatar);
    a->SetControllerPath("Animation/Controllers/Player");
    a->SetApplyRootMotion(true);
    // Spread over the blend space so every tree mixes several clips.
    a->SetFloat("Forward", 0.3f + 0.7f * static_cast<float>(i % 7) / 6.0f);
    // Turn takes five values from -0.5 to 0.5 and Forward seven, so 35 different pairs occur
    // before one repeats.
    a->SetFloat("Turn", -0.5f + static_cast<float>(i % 5) / 4.0f);
    all.push_back(a);
  }
  // Run untimed, so work done in the first frames stays out of the figure.
  h.Frames(10);
  auto& sys = eng::anim::AnimationSystem::Of(h.engine());
  // Only this animation pass is timed, not a whole frame.
  for (auto _ : state) sys.OnAfterRoutines();
  // Counts animators, so the reported rate is animators per second.
  state.SetItemsProcessed(state.iterations() * state.range(0));
  eng::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_AnimatorsPerFrame)->Arg(100);
