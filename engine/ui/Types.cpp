// The ui module's types that scene data may name: canvases, graphics, layouts and widgets.
// Registering makes each description here, so every library carries its own types' descriptions.
#include "eng/core/Registration.h"

#include "eng/ui/Canvas.h"
#include "eng/ui/Events.h"
#include "eng/ui/Graphics.h"
#include "eng/ui/Layout.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/TextMesh.h"
#include "eng/ui/Widgets.h"
#include "eng/core/Fields.h"

namespace eng {

void RegisterUiTypes() {
  TypeRegistry::Register<ui::Canvas>();
  TypeRegistry::Register<ui::CanvasScaler>();
  TypeRegistry::Register<ui::GraphicRaycaster>();
  TypeRegistry::Register<ui::CanvasGroup>();
  TypeRegistry::Register<ui::Graphic>();
  TypeRegistry::Register<ui::Image>();
  TypeRegistry::Register<ui::RawImage>();
  TypeRegistry::Register<ui::Text>();
  TypeRegistry::Register<ui::Mask>();
  TypeRegistry::Register<ui::RectMask2D>();
  TypeRegistry::Register<ui::LayoutElement>();
  TypeRegistry::Register<ui::LayoutGroup>();
  TypeRegistry::Register<ui::HorizontalOrVerticalLayoutGroup>();
  TypeRegistry::Register<ui::HorizontalLayoutGroup>();
  TypeRegistry::Register<ui::VerticalLayoutGroup>();
  TypeRegistry::Register<ui::GridLayoutGroup>();
  TypeRegistry::Register<ui::ContentSizeFitter>();
  TypeRegistry::Register<ui::RectTransform>();
  TypeRegistry::Register<ui::TextMesh>();
  TypeRegistry::Register<ui::EventSystem>();
  TypeRegistry::Register<ui::Selectable>();
  TypeRegistry::Register<ui::Button>();
  TypeRegistry::Register<ui::Toggle>();
  TypeRegistry::Register<ui::ToggleGroup>();
  TypeRegistry::Register<ui::Slider>();
  TypeRegistry::Register<ui::ScrollRect>();
}

}  // namespace eng
