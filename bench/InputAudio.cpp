// Per-frame cost of the input and audio modules at the game's scale: the input hub's fifteen named reads,
// and the audio sync of a city's worth of pooled sources.
#include <benchmark/benchmark.h>

#include "eng/audio/AudioSource.h"
#include "eng/audio/AudioSystem.h"
#include "eng/input/InputSystem.h"
#include "eng/test/Harness.h"

using namespace eng;

static void BM_HubReadsPerFrame(benchmark::State& state) {
  test::Harness h;
  auto& r = input::InputSystem::Of(h.engine()).registry();
  auto pad = r.RegisterAxis("Horizontal", false);
  auto jump = r.RegisterButton("Jump");
  const char* axes[] = {"Horizontal", "Vertical", "Horizontal_R", "Vertical_R"};
  const char* buttons[] = {"Reset", "Aim", "Fire", "Crouch", "Walk", "Jump", "Sprint", "Jab", "Cross", "ShootRope", "Fly"};
  float sink = 0;
  for (auto _ : state) {
    for (const char* a : axes) sink += r.GetAxis(a);
    for (const char* b : buttons) sink += r.GetButton(b) ? 1.0f : 0.0f;
  }
  benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_HubReadsPerFrame);

static void BM_AudioSync(benchmark::State& state) {
  test::Harness h;
  auto& sys = audio::AudioSystem::Of(h.engine());
  sys.SetDevice(std::make_unique<audio::NullAudioDevice>());
  h.Create("Ears").AddComponent<AudioListener>();
  auto clip = AudioClip::Create("tone", 1, 22050, std::vector<int16_t>(22050 * 4, 100));
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    auto* s = h.Create("Sound").AddComponent<AudioSource>();
    s->SetClip(clip);
    s->SetSpatialBlend(1);
    s->SetLoop(i % 2 == 0);
    if (i % 4 != 3) s->Play();  // a quarter of the pool idle
  }
  for (auto _ : state) sys.OnAfterLateUpdate();
}
BENCHMARK(BM_AudioSync)->Arg(64)->Arg(256);
