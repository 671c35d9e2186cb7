// Frame cost of a scene of 2,000 primitives under a canvas of 200 widgets: headless with the null
// renderer (culling, layout, events, optionally the interface's draw lists) and with GL offscreen.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "OffscreenWindow.h"
#include "eng/host/Host.h"
#include "eng/render/Camera.h"
#include "eng/render/Device.h"
#include "eng/render/Screen.h"
#include "eng/render/Light.h"
#include "eng/render/Renderers.h"
#include "eng/test/Harness.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Graphics.h"
#include "eng/ui/UISystem.h"
#include "eng/ui/Widgets.h"

namespace {

using namespace eng;

// Lays the primitives out as a field in front of a raised camera and the widgets as a grid from
// the canvas corner. The farthest primitive stands about 241 units from the camera, so the far
// plane at 400 cuts none off.
void BuildScene(test::Harness& h) {
  auto& camGo = h.Create("Camera");
  camGo.SetTag("MainCamera");
  camGo.transform()->SetPosition({0, 40, -60});
  camGo.transform()->SetEulerAngles({30, 0, 0});
  camGo.AddComponent<Camera>()->farClipPlane = 400;
  h.Create("Sun").AddComponent<Light>();
  const PrimitiveType kinds[] = {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Capsule,
                                 PrimitiveType::Cylinder};
  std::vector<std::shared_ptr<Material>> mats;
  for (int i = 0; i < 8; ++i) {
    auto m = std::make_shared<Material>("Standard");
    m->SetColor({0.3f + 0.08f * static_cast<float>(i), 0.5f, 0.7f - 0.05f * static_cast<float>(i), 1});
    mats.push_back(m);
  }
  for (int i = 0; i < 2000; ++i) {
    auto& go = h.Create("Prim");
    // Rows of 50, 4 units apart: i = 123 is column 23 of row 2, at x = -8 and z = 8.
    go.transform()->SetPosition({static_cast<float>(i % 50) * 4 - 100, 1, static_cast<float>(i / 50) * 4});
    go.AddComponent<MeshFilter>()->sharedMesh = Mesh::Primitive(kinds[i % 4]);
    // As 8 is a multiple of 4, a material stays with one shape: mats[5] goes only on spheres.
    go.AddComponent<MeshRenderer>()->SetSharedMaterial(mats[static_cast<size_t>(i % 8)]);
  }
  auto& canvasGo = h.Create("Canvas");
  canvasGo.AddComponent<RectTransform>();
  canvasGo.AddComponent<Canvas>();
  canvasGo.AddComponent<GraphicRaycaster>();
  for (int i = 0; i < 200; ++i) {
    auto& w = h.Create("Widget", &canvasGo);
    auto* rt = w.AddComponent<RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({60, 30});
    // Steps of 64 by 34 leave a gap of 4 between the 60 by 30 widgets: i = 45 is column 5 of row
    // 2, at (320, 68).
    rt->SetAnchoredPosition({static_cast<float>(i % 20) * 64, static_cast<float>(i / 20) * 34});
    // Of every five widgets one is a text and four are images, the first of them also a button: 40
    // texts, 160 images, 40 buttons.
    if (i % 5 == 0) {
      auto* t = w.AddComponent<Text>();
      t->text = "金币 " + std::to_string(i);
      t->fontSize = 18;
    } else {
      w.AddComponent<Image>()->color = {0.2f, 0.3f, 0.8f, 0.8f};
      if (i % 5 == 1) w.AddComponent<Button>();
    }
  }
}

void RunFrames(benchmark::State& state, test::Harness& h, host::Window* window) {
  // These run before timing, so work done just once at the start stays out of the measure.
  h.Frames(2);
  for (auto _ : state) {
    // A pointer moving over the widgets keeps the event pass busy too.
    ui::UISystem::Of(h.engine()).Move(0, {static_cast<float>(state.iterations() % 1280), 100});
    h.Frame();
    if (window) window->Swap();
  }
  state.counters["primitives"] = 2000;
  state.counters["widgets"] = 200;
}

void BM_FrameHeadless(benchmark::State& state) {
  // Display and device are static state, so both are cleared before the harness is built rather
  // than inherited from another benchmark.
  render::Display::Reset();
  render::Device::Set(nullptr);
  test::Harness h;
  BuildScene(h);
  ui::UISystem::Of(h.engine()).drawWithoutRenderer = state.range(0) != 0;
  RunFrames(state, h, nullptr);
}
BENCHMARK(BM_FrameHeadless)->Arg(0)->Arg(1)->ArgName("drawInterface")->Unit(benchmark::kMillisecond);

void BM_FrameOffscreenGL(benchmark::State& state) {
  auto window = benchutil::OpenOffscreenWindow(state);
  if (!window) return;
  {
    // The inner scope destroys the harness and its scene first, while the window they drew to
    // still exists.
    test::Harness h;
    BuildScene(h);
    RunFrames(state, h, window.get());
  }
  window.reset();
}
BENCHMARK(BM_FrameOffscreenGL)->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace
