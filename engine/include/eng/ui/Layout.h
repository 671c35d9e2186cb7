#pragma once
// Simple layout groups: children in a row, a column or a grid, placed from the top-left corner.
#include "eng/core/Component.h"
#include "eng/core/Layers.h"
#include "eng/math/Math.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/Graphics.h"

namespace eng {

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  static void DescribeFields(RecordFields<RectOffset>& d);
};

// Overrides the size a layout group gives a child.
class LayoutElement : public Behaviour {
  ENG_TYPE(LayoutElement, Behaviour)

 public:
  bool ignoreLayout = false;
  float preferredWidth = -1, preferredHeight = -1;
  static void Reflect(TypeBuilder<LayoutElement>& t);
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
  static void Reflect(TypeBuilder<ContentSizeFitter>& t);
  void Fit();
};

}  // namespace eng
