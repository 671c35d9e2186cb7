#pragma once
// Simple layout groups: children in a row, a column or a grid, placed from the top-left corner.
#include "eng/core/Component.h"
#include "eng/core/MathFields.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/Graphics.h"

namespace eng::ui {

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
};

// Overrides the size a layout group gives a child.
class LayoutElement : public Behaviour {
  ENG_TYPE(LayoutElement, Behaviour)

 public:
  bool ignoreLayout = false;
  float preferredWidth = -1, preferredHeight = -1;
  static void Reflect(TypeBuilder<LayoutElement>& t) {
    t.Field("ignoreLayout", &LayoutElement::ignoreLayout).Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight);
  }
};

class LayoutGroup : public Behaviour {
  ENG_TYPE(LayoutGroup, Behaviour)

 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  static void Reflect(TypeBuilder<LayoutGroup>& t);
  // Places the children now (the engine does it each frame before events and drawing).
  virtual void SetLayout() {}
  // The size the children need, padding included.
  virtual Vector2 PreferredSize() const { return {}; }

 protected:
  std::vector<RectTransform*> LayoutChildren() const;
  static Vector2 ChildSize(RectTransform* rt);
  void Place(RectTransform* child, float x, float yFromTop, float w, float h) const;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  ENG_TYPE(HorizontalOrVerticalLayoutGroup, LayoutGroup)

 public:
  float spacing = 0;
  bool childForceExpandWidth = false, childForceExpandHeight = false;
  bool childControlWidth = false, childControlHeight = false;
  static void Reflect(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t);

 protected:
  void Arrange(bool vertical);
  Vector2 Preferred(bool vertical) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  ENG_TYPE(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup)

 public:
  void SetLayout() override { Arrange(false); }
  Vector2 PreferredSize() const override { return Preferred(false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  ENG_TYPE(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup)

 public:
  void SetLayout() override { Arrange(true); }
  Vector2 PreferredSize() const override { return Preferred(true); }
};

class GridLayoutGroup : public LayoutGroup {
  ENG_TYPE(GridLayoutGroup, LayoutGroup)

 public:
  Vector2 cellSize{100, 100};
  Vector2 spacing;
  int constraintCount = 0;  // columns; 0 fits as many as the width allows
  static void Reflect(TypeBuilder<GridLayoutGroup>& t);
  void SetLayout() override;
  Vector2 PreferredSize() const override;

 private:
  int Columns() const;
};

// Sizes a rectangle to its layout group's (or text's) preferred size.
class ContentSizeFitter : public Behaviour {
  ENG_TYPE(ContentSizeFitter, Behaviour)

 public:
  bool fitWidth = false, fitHeight = true;
  static void Reflect(TypeBuilder<ContentSizeFitter>& t) {
    t.Field("fitWidth", &ContentSizeFitter::fitWidth).Field("fitHeight", &ContentSizeFitter::fitHeight);
  }
  void Fit();
};

}  // namespace eng::ui

namespace eng {
template <>
struct FieldTraits<ui::RectOffset> {
  static void Read(ui::RectOffset& v, const Json& j, LoadContext&) {
    v.left = j.value("left", 0);
    v.right = j.value("right", 0);
    v.top = j.value("top", 0);
    v.bottom = j.value("bottom", 0);
  }
  static Json Write(const ui::RectOffset& v) {
    return Json{{"left", v.left}, {"right", v.right}, {"top", v.top}, {"bottom", v.bottom}};
  }
  static void Copy(const ui::RectOffset& s, ui::RectOffset& d, const CloneMap&) { d = s; }
};
}  // namespace eng
