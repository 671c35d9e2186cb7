#pragma once
// Rectangles of the user interface: anchors in the parent's rectangle, a pivot, an anchored position and a
// size. The transform's local position follows from them; code that moves the transform directly moves the
// anchored position with it.
#include <array>

#include "eng/core/Component.h"
#include "eng/core/Layers.h"
#include "eng/math/Math.h"
#include "eng/core/Transform.h"

namespace eng {
class Camera;
}

namespace eng {

class RectTransform : public Component {
  ENG_TYPE(RectTransform, Component)

 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };

  static void Reflect(TypeBuilder<RectTransform>& t);

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  Vector2 anchoredPosition() const;
  void SetAnchorMin(const Vector2& v);
  void SetAnchorMax(const Vector2& v);
  void SetPivot(const Vector2& v);
  void SetSizeDelta(const Vector2& v);
  void SetAnchoredPosition(const Vector2& v);
  // Edges relative to the anchor corners.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsetMin(const Vector2& v);
  void SetOffsetMax(const Vector2& v);
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // The rectangle in local space: the pivot sits at the origin.
  Rect rect() const;
  // Bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> GetLocalCorners() const;
  std::array<Vector3, 4> GetWorldCorners() const;
  RectTransform* parentRect() const;

  // Writes the anchored layout into the transform, for this rectangle and everything below it.
  void Apply();
  void ApplyTree();

  // Screen pixels (origin bottom-left) to this rectangle's local plane. A null camera means an overlay
  // canvas, where world space is screen space.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* rt, const Vector2& screen, const Camera* camera,
                                                 Vector2& local);
  static bool RectangleContainsScreenPoint(const RectTransform* rt, const Vector2& screen,
                                           const Camera* camera = nullptr);

  void Awake() override { ApplyTree(); }

 private:
  Vector2 AnchorReference() const;
  void ReadBack() const;

  Vector2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f};
  mutable Vector2 anchoredPosition_;
  Vector2 sizeDelta_{100, 100};
  Vector2 pivot_{0.5f, 0.5f};
  mutable bool synced_ = false;
  mutable Vector2 lastLocal_, lastRef_;
};

}  // namespace eng
