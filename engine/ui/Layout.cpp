/*
 * Arranges child rectangles in rows, columns or grids and fits a rectangle to its content. A group
 * collects its children with LayoutChildren, takes sizes from ChildSize or the grid's cell size,
 * and passes each child to Place, which overwrites its anchors, size and position. Preferred sizes
 * come from the same children but move nothing. ContentSizeFitter then applies such a preferred
 * size, or that of a Text, to its own rectangle.
 */
#include "eng/ui/Layout.h"

#include <cmath>

#include "eng/core/GameObject.h"
#include "eng/core/Fields.h"

namespace eng {

void RectOffset::DescribeFields(RecordFields<RectOffset>& d) {
  d.Member("left", &RectOffset::left)
      .Member("right", &RectOffset::right)
      .Member("top", &RectOffset::top)
      .Member("bottom", &RectOffset::bottom);
}

void LayoutGroup::Reflect(TypeBuilder<LayoutGroup>& t) {
  t.Field("padding", &LayoutGroup::padding).Field("childAlignment", &LayoutGroup::childAlignment);
}

void HorizontalOrVerticalLayoutGroup::Reflect(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t) {
  t.Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
      .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
      .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight)
      .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
      .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight);
}

void GridLayoutGroup::Reflect(TypeBuilder<GridLayoutGroup>& t) {
  t.Field("cellSize", &GridLayoutGroup::cellSize)
      .Field("spacing", &GridLayoutGroup::spacing)
      .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

// The result keeps the order of the transform's children, and that order is the layout order. Only
// the child's own active flag is tested, not those of its ancestors.
std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  for (Transform* c : transform()->children()) {
    GameObject* go = c->gameObject();
    if (!go->activeSelf()) continue;
    auto* rt = go->GetComponent<RectTransform>();
    if (!rt) continue;
    // ignoreLayout counts only while the LayoutElement is enabled; with the element disabled the
    // child takes part as usual.
    if (auto* le = go->GetComponent<LayoutElement>(); le && le->enabled() && le->ignoreLayout) continue;
    out.push_back(rt);
  }
  return out;
}

// Each axis is overridden on its own, with negative meaning unset and zero a valid size: a 100x50
// child with preferences -1 and 30 gives 100x30. Without a preference the child reports its
// current size, which may be what an earlier Place wrote.
Vector2 LayoutGroup::ChildSize(RectTransform* rt) {
  Vector2 s = rt->rect().size();
  if (auto* le = rt->GetComponent<LayoutElement>(); le && le->enabled()) {
    if (le->preferredWidth >= 0) s.x = le->preferredWidth;
    if (le->preferredHeight >= 0) s.y = le->preferredHeight;
  }
  return s;
}

// x from the left edge and y down from the top edge of this rectangle.
void LayoutGroup::Place(RectTransform* child, float x, float yFromTop, float w, float h) const {
  // Putting both anchors on the parent's top-left corner makes the size delta the full size,
  // independent of the parent's size.
  child->SetAnchorMin({0, 1});
  child->SetAnchorMax({0, 1});
  child->SetSizeDelta({w, h});
  Vector2 p = child->pivot();
  // The anchored position locates the pivot, and y grows upwards, hence the minus sign. For x 10,
  // y 20, size 100x40 and a centred pivot it is (60, -40).
  child->SetAnchoredPosition({x + w * p.x, -yFromTop - h * (1.0f - p.y)});
}

namespace {
// 0, 0.5 or 1 of the leftover space by the alignment's column and row.
float AlignX(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
// Both helpers need TextAnchor to be numbered row by row from the top left, three to a row. Value
// 5 is column 2, row 1, giving x 1 and y 0.5.
float AlignY(TextAnchor a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }
}  // namespace

// Sizes add up along the main axis, while the largest one counts across it. A column of 100x30 and
// 80x50 with spacing 10 and padding 5 on every side gives 110 wide and 30 + 50 + 10 + 10 = 100
// high.
Vector2 HorizontalOrVerticalLayoutGroup::Preferred(bool vertical) const {
  auto kids = LayoutChildren();
  float main = 0, cross = 0;
  for (RectTransform* k : kids) {
    Vector2 s = ChildSize(k);
    main += vertical ? s.y : s.x;
    cross = std::max(cross, vertical ? s.x : s.y);
  }
  // On an empty list the unsigned size() - 1 would wrap to a huge number, so the spacing is added
  // only when there are children.
  if (!kids.empty()) main += spacing * static_cast<float>(kids.size() - 1);
  float padMain = vertical ? static_cast<float>(padding.top + padding.bottom) : static_cast<float>(padding.left + padding.right);
  float padCross = vertical ? static_cast<float>(padding.left + padding.right) : static_cast<float>(padding.top + padding.bottom);
  return vertical ? Vector2(cross + padCross, main + padMain) : Vector2(main + padMain, cross + padCross);
}

void HorizontalOrVerticalLayoutGroup::Arrange(bool vertical) {
  auto* self = GetComponent<RectTransform>();
  if (!self) return;
  auto kids = LayoutChildren();
  if (kids.empty()) return;
  Rect r = self->rect();
  float innerW = r.width - static_cast<float>(padding.left + padding.right);
  float innerH = r.height - static_cast<float>(padding.top + padding.bottom);
  float availMain = vertical ? innerH : innerW, availCross = vertical ? innerW : innerH;
  // Stretching along an axis takes both flags; force-expand alone does nothing unless the group
  // also controls that dimension.
  bool expandMain = vertical ? (childControlHeight && childForceExpandHeight) : (childControlWidth && childForceExpandWidth);
  bool expandCross = vertical ? (childControlWidth && childForceExpandWidth) : (childControlHeight && childForceExpandHeight);
  float n = static_cast<float>(kids.size());
  std::vector<Vector2> sizes;
  float total = spacing * (n - 1);
  for (RectTransform* k : kids) {
    Vector2 s = ChildSize(k);
    // Every child gets an equal share after the gaps are taken out: 320 available, spacing 10 and
    // three children give (320 - 20) / 3 = 100. Its own size along this axis is then ignored.
    if (expandMain) (vertical ? s.y : s.x) = (availMain - spacing * (n - 1)) / n;
    if (expandCross) (vertical ? s.x : s.y) = availCross;
    sizes.push_back(s);
    total += vertical ? s.y : s.x;
  }
  float leftover = availMain - total;
  // Alignment shifts the whole run by a share of the free space. When children overflow, the free
  // space counts as zero, so they start at the padding and run past the far side. With expansion
  // on the main axis nothing is left over and alignment has no effect there.
  float cursor = (vertical ? AlignY(childAlignment) : AlignX(childAlignment)) * std::max(0.0f, leftover);
  for (size_t i = 0; i < kids.size(); ++i) {
    Vector2 s = sizes[i];
    float crossSize = vertical ? s.x : s.y;
    // Across the main axis each child is aligned separately, since sizes may differ.
    float crossOff = (vertical ? AlignX(childAlignment) : AlignY(childAlignment)) * std::max(0.0f, availCross - crossSize);
    if (vertical)
      Place(kids[i], static_cast<float>(padding.left) + crossOff, static_cast<float>(padding.top) + cursor, s.x, s.y);
    else
      Place(kids[i], static_cast<float>(padding.left) + cursor, static_cast<float>(padding.top) + crossOff, s.x, s.y);
    cursor += (vertical ? s.y : s.x) + spacing;
  }
}

// A positive constraintCount wins over the width. The result is at least 1, which the callers
// depend on because they divide by it.
int GridLayoutGroup::Columns() const {
  if (constraintCount > 0) return constraintCount;
  auto* self = GetComponent<RectTransform>();
  float inner = self ? self->rect().width - static_cast<float>(padding.left + padding.right) : cellSize.x;
  // One spacing is added because n columns have only n - 1 gaps: width 320, cell 100 and spacing
  // 10 give 330 / 110 = 3. The inner max keeps the divisor from being zero or negative.
  int cols = static_cast<int>(std::floor((inner + spacing.x) / std::max(1.0f, cellSize.x + spacing.x)));
  return std::max(1, cols);
}

// Fills row by row and gives every child the cell size, whatever its own. With three columns,
// child 4 lands in column 1, row 1.
void GridLayoutGroup::SetLayout() {
  auto kids = LayoutChildren();
  int cols = Columns();
  for (size_t i = 0; i < kids.size(); ++i) {
    int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
    Place(kids[i], static_cast<float>(padding.left) + static_cast<float>(col) * (cellSize.x + spacing.x),
          static_cast<float>(padding.top) + static_cast<float>(row) * (cellSize.y + spacing.y), cellSize.x, cellSize.y);
  }
}

Vector2 GridLayoutGroup::PreferredSize() const {
  auto kids = LayoutChildren();
  int cols = Columns();
  // Rounds up so a partly filled row counts: 7 children in 3 columns give 9 / 3 = 3 rows.
  int rows = kids.empty() ? 0 : (static_cast<int>(kids.size()) + cols - 1) / cols;
  // Fewer children than columns narrow the preferred width to the cells really used.
  int usedCols = std::min(cols, static_cast<int>(kids.size()));
  float w = static_cast<float>(usedCols) * cellSize.x + static_cast<float>(std::max(0, usedCols - 1)) * spacing.x;
  float h = static_cast<float>(rows) * cellSize.y + static_cast<float>(std::max(0, rows - 1)) * spacing.y;
  return {w + static_cast<float>(padding.left + padding.right), h + static_cast<float>(padding.top + padding.bottom)};
}

void ContentSizeFitter::Fit() {
  auto* rt = GetComponent<RectTransform>();
  if (!rt) return;
  Vector2 want = rt->rect().size();
  // An enabled layout group takes precedence over a Text on the same object. With neither, the
  // wanted size stays the current one and nothing changes.
  if (auto* g = GetComponent<LayoutGroup>(); g && g->enabled()) want = g->PreferredSize();
  else if (auto* t = GetComponent<Text>()) want = {t->preferredWidth(), t->preferredHeight()};
  // The tolerance keeps rounding noise from triggering a resize, which would lay out the whole
  // subtree again.
  if (fitWidth && std::fabs(want.x - rt->rect().width) > 1e-4f)
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, want.x);
  if (fitHeight && std::fabs(want.y - rt->rect().height) > 1e-4f)
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, want.y);
}

void LayoutElement::Reflect(TypeBuilder<LayoutElement>& t) {
  t.Field("ignoreLayout", &LayoutElement::ignoreLayout)
      .Field("preferredWidth", &LayoutElement::preferredWidth)
      .Field("preferredHeight", &LayoutElement::preferredHeight);
}

void ContentSizeFitter::Reflect(TypeBuilder<ContentSizeFitter>& t) {
  t.Field("fitWidth", &ContentSizeFitter::fitWidth).Field("fitHeight", &ContentSizeFitter::fitHeight);
}

}  // namespace eng
