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
  TypeRegistry::Register<Canvas>();
  TypeRegistry::Register<CanvasScaler>();
  TypeRegistry::Register<GraphicRaycaster>();
  TypeRegistry::Register<CanvasGroup>();
  TypeRegistry::Register<Graphic>();
  TypeRegistry::Register<Image>();
  TypeRegistry::Register<RawImage>();
  TypeRegistry::Register<Text>();
  TypeRegistry::Register<Mask>();
  TypeRegistry::Register<RectMask2D>();
  TypeRegistry::Register<LayoutElement>();
  TypeRegistry::Register<LayoutGroup>();
  TypeRegistry::Register<HorizontalOrVerticalLayoutGroup>();
  TypeRegistry::Register<HorizontalLayoutGroup>();
  TypeRegistry::Register<VerticalLayoutGroup>();
  TypeRegistry::Register<GridLayoutGroup>();
  TypeRegistry::Register<ContentSizeFitter>();
  TypeRegistry::Register<RectTransform>();
  TypeRegistry::Register<TextMesh>();
  TypeRegistry::Register<EventSystem>();
  TypeRegistry::Register<Selectable>();
  TypeRegistry::Register<Button>();
  TypeRegistry::Register<Toggle>();
  TypeRegistry::Register<ToggleGroup>();
  TypeRegistry::Register<Slider>();
  TypeRegistry::Register<ScrollRect>();
}

}  // namespace eng
