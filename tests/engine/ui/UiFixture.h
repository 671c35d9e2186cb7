#pragma once
// A screen-space canvas of 1280 x 720 pixels built in code, and helpers to add rectangles to it.
#include <gtest/gtest.h>

#include "eng/render/Screen.h"
#include "eng/test/Harness.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Graphics.h"
#include "eng/ui/UISystem.h"
#include "eng/ui/Widgets.h"

namespace uitest {

using namespace eng;
using namespace eng::ui;

struct UiFixture : ::testing::Test {
  test::Harness h;
  GameObject* canvasGo = nullptr;
  Canvas* canvas = nullptr;

  void SetUp() override {
    render::Display::Reset();
    PointerInput::Clear();
    canvasGo = &h.Create("Canvas");
    canvasGo->AddComponent<RectTransform>();
    canvas = canvasGo->AddComponent<Canvas>();
    canvasGo->AddComponent<GraphicRaycaster>();
    h.Frame();
  }

  // A rectangle under parent (the canvas when null), anchored at the parent's lower-left corner.
  GameObject& Rect(const std::string& name, eng::Rect r, GameObject* parent = nullptr) {
    GameObject& go = h.Create(name, parent ? parent : canvasGo);
    auto* rt = go.AddComponent<RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({r.width, r.height});
    rt->SetAnchoredPosition({r.x, r.y});
    return go;
  }
  template <class T>
  T& Widget(const std::string& name, eng::Rect r, GameObject* parent = nullptr) {
    GameObject& go = Rect(name, r, parent);
    go.AddComponent<Image>();
    return *go.AddComponent<T>();
  }
  UISystem& ui() { return UISystem::Of(h.engine()); }
};

}  // namespace uitest
