// The Game scene with the demo city: its load, a headless frame of the empty city (the stand-in hero
// standing, no input, 0.02 s steps), and an offscreen frame on the software renderer beside one of the
// hand-made block the city replaced (bench/data/HandMadeBlock.json). Budgets on the release build: load
// under 3 s, headless frame under 2 ms, offscreen city frame at most 1.5 x the block's.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "eng/core/Assets.h"
#include "eng/core/Engine.h"
#include "OffscreenWindow.h"
#include "eng/host/Host.h"
#include "eng/physics/Rigidbody.h"
#include "eng/render/Camera.h"
#include "eng/render/Device.h"
#include "eng/render/RenderSystem.h"
#include "eng/render/Screen.h"
#include "eng/test/Harness.h"

namespace {

using namespace eng;

bool LoadGame(test::Harness& h) {
  h.engine().SetDataDir(Assets::DefaultDataDir());
  if (!h.engine().LoadBuildList()) return false;
  SceneManager::LoadScene("Game");
  h.Frame();
  return GameObject::Find("City") != nullptr;
}

void BM_GameSceneLoad(benchmark::State& state) {
  render::Display::Reset();
  render::Device::Set(nullptr);
  test::Harness h;
  for (auto _ : state) {
    if (!LoadGame(h)) {
      state.SkipWithError("no Game scene with the city (has citygen run?)");
      return;
    }
  }
}
BENCHMARK(BM_GameSceneLoad)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_EmptyCityFrameHeadless(benchmark::State& state) {
  render::Display::Reset();
  render::Device::Set(nullptr);
  test::Harness h(0.02f);
  if (!LoadGame(h)) {
    state.SkipWithError("no Game scene with the city (has citygen run?)");
    return;
  }
  h.Frames(100);  // the hero has landed and the bodies sleep
  for (auto _ : state) h.Frame();
}
BENCHMARK(BM_EmptyCityFrameHeadless)->Unit(benchmark::kMillisecond);

// Arg 0: the city; arg 1: the city taken out and the hand-made block put in its place.
void BM_GameFrameOffscreenGL(benchmark::State& state) {
  auto window = benchutil::OpenOffscreenWindow(state);
  if (!window) return;
  {
    test::Harness h(0.02f);
    if (!LoadGame(h)) {
      state.SkipWithError("no Game scene with the city (has citygen run?)");
      return;
    }
    // Both views look north into the built-up streets: the city's from PlayerStart, the block's from where
    // the hero stood before the city came.
    Vector3 at(0, 0.9f, -100);
    if (GameObject* start = GameObject::Find("PlayerStart")) at = start->transform()->position() + Vector3(0, 0.9f, 0);
    if (state.range(0) == 1) {
      at = Vector3(0, 0.9f, -100);
      Destroy(GameObject::Find("City"));
      h.Frame();
      auto text = Assets::ReadFile(std::filesystem::path(BENCH_DATA_DIR) / "HandMadeBlock.json");
      if (!text) {
        state.SkipWithError("bench/data/HandMadeBlock.json missing");
        return;
      }
      h.engine().LoadObjectsInto(*SceneManager::GetActiveScene(), Json::parse(*text), "HandMadeBlock.json");
    }
    if (GameObject* hero = GameObject::Find("Hero")) {
      hero->transform()->SetPosition(at);
      hero->transform()->SetRotation(Quaternion());
      if (auto* body = hero->GetComponent<Rigidbody>()) body->SetPosition(at), body->SetRotation(Quaternion());
    }
    h.Frames(60);
    for (auto _ : state) {
      h.Frame();
      window->Swap();
    }
    if (Camera* cam = Camera::main()) {
      render::CameraPass pass = render::RenderSystem::Of(Engine::Current()).BuildPass(*cam, 0, 1);
      state.counters["drawItems"] = static_cast<double>(pass.opaque.size() + pass.transparent.size());
    }
  }
  window.reset();
}
BENCHMARK(BM_GameFrameOffscreenGL)->Arg(0)->Arg(1)->ArgName("handMadeBlock")->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace
