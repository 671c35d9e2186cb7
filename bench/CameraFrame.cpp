// One frame of the game camera: the input hub, the on-foot mode with its physics-step work, the effects.
#include <benchmark/benchmark.h>

#include "Game/Character/CameraEffects/EffectManager.h"
#include "Game/Character/CameraEffects/SprintShake.h"
#include "Game/Character/CameraManager.h"
#include "Game/Character/Config/ThirdPersonConfigBIG.h"
#include "Game/Character/Input/InputFilter.h"
#include "Game/Character/Input/InputManager.h"
#include "Game/Character/Input/ThirdPersonInput.h"
#include "Game/Character/Modes/ThirdPersonCameraModeBIG.h"
#include "eng/core/Log.h"
#include "eng/render/Camera.h"
#include "eng/test/Harness.h"

namespace C = Game::Character;

namespace {

// Assembles a complete camera rig and drives it frame by frame behind a moving target. Input,
// effects and the on-foot mode are created first, then the manager is given the camera, target and
// starting mode and is switched on. A looping shake keeps the effects busy. The second benchmark
// needs none of this and feeds an input filter alone.
struct CameraScene {
  eng::test::Harness h;
  eng::Transform* target = nullptr;
  C::CameraManager* manager = nullptr;

  explicit CameraScene(bool optimised) {
    eng::Log::SetConsoleEnabled(false);
    eng::GameObject& root = h.Create("GameCamera");
    eng::GameObject& input = h.Create("CameraInput", &root);
    // Held inactive so that both input components are in place before either starts.
    input.SetActive(false);
    input.AddComponent<C::Input::InputManager>();
    input.AddComponent<C::Input::ThirdPersonInput>();
    input.SetActive(true);
    eng::Camera* cam = h.Create("Camera", &root).AddComponent<eng::Camera>();
    auto* effects = h.Create("Effects", &root).AddComponent<C::CameraEffects::EffectManager>();
    target = h.Create("Target").transform();
    eng::GameObject& modes = h.Create("Modes", &root);
    eng::GameObject& onFoot = h.Create("OnFoot", &modes);
    onFoot.AddComponent<C::Config::ThirdPersonConfigBIG>();
    auto* mode = onFoot.AddComponent<C::Modes::ThirdPersonCameraModeBIG>();
    eng::GameObject& go = h.Create("CameraManager", &modes);
    // Inactive until its fields are set, since activation is what lets it start with the camera,
    // target and mode.
    go.SetActive(false);
    manager = go.AddComponent<C::CameraManager>();
    manager->ViewCamera = cam;
    manager->CameraTarget = target;
    manager->ActivateModeOnStart = mode;
    manager->SetCameraOptimization(optimised);
    go.SetActive(true);
    auto* shake = effects->Create<C::CameraEffects::SprintShake>();
    shake->Loop = true;
    shake->Play();
    // Gets start-up work done before any timing begins.
    h.Frames(10);
  }
};

// A 60 fps frame with its physics steps (about one per frame at 0.02 s), camera switch off and on.
void BM_CameraFrame(benchmark::State& state) {
  CameraScene scene(state.range(0) != 0);
  float x = 0;
  for (auto _ : state) {
    // 0.1 m per frame at 60 frames a second is 6 m/s, so the camera has to follow all the time.
    x += 0.1f;
    scene.target->SetPosition({x, 0, 0});
    scene.h.Frame(1.0f / 60);
  }
}
BENCHMARK(BM_CameraFrame)->Arg(0)->Arg(1);

void BM_PadFilterSample(benchmark::State& state) {
  C::Input::InputFilter f(10, 0.6f);
  float v = 0;
  for (auto _ : state) {
    // Sweeps from 0 to just past 1 and starts again, so the filter sees slow changes and a sudden
    // drop.
    v = v > 1 ? 0 : v + 0.01f;
    f.AddSample({v, -v});
    benchmark::DoNotOptimize(f.GetValue());
  }
}
BENCHMARK(BM_PadFilterSample);

}  // namespace
