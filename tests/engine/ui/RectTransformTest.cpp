// Rect-transform layout: anchors, pivots, stretching, parent resizes, moved transforms, screen points.
#include "UiFixture.h"

#include "eng/ui/Layout.h"

namespace uitest {
namespace {

// Compares the lower-left corner c[0] and the upper-right corner c[2] in world space. For a
// rectangle that is not rotated these two fix the other two.
void ExpectCorners(RectTransform* rt, float x0, float y0, float x1, float y1) {
  auto c = rt->GetWorldCorners();
  EXPECT_NEAR(c[0].x, x0, 1e-3f);
  EXPECT_NEAR(c[0].y, y0, 1e-3f);
  EXPECT_NEAR(c[2].x, x1, 1e-3f);
  EXPECT_NEAR(c[2].y, y1, 1e-3f);
}

using RectTransformTest = UiFixture;

TEST_F(RectTransformTest, CanvasCoversTheScreenInPixels) {
  ExpectCorners(canvasGo->GetComponent<RectTransform>(), 0, 0, 1280, 720);
}

TEST_F(RectTransformTest, AnchorsAndPivotsPlaceTheRectangle) {
  // Parent 400 x 300 with its lower-left corner at (100, 50).
  GameObject& parent = Rect("Parent", {100, 50, 400, 300});
  struct Case {
    Vector2 amin, amax, pivot, pos, size;
    float x0, y0, x1, y1;
  };
  // The parent spans (100, 50) to (500, 350). Its middle is (300, 200), so a centred 50 x 40 child
  // runs from 275 to 325 and from 180 to 220. With stretched anchors the size is added to the
  // anchored span, so -20 turns 400 x 300 into 380 x 280. The top strip hangs 10 below y = 350 and
  // is 30 high: 310 to 340.
  const Case cases[] = {
      {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 40}, 110, 70, 160, 110},           // lower-left
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 40}, 275, 180, 325, 220},  // centred
      {{1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 40}, 445, 305, 495, 345},         // top-right, inset
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, 110, 60, 490, 340},    // stretched with margins
      {{0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 30}, 100, 310, 500, 340},        // top strip
  };
  for (const Case& c : cases) {
    GameObject& go = h.Create("Child", &parent);
    auto* rt = go.AddComponent<RectTransform>();
    rt->SetAnchorMin(c.amin);
    rt->SetAnchorMax(c.amax);
    rt->SetPivot(c.pivot);
    rt->SetSizeDelta(c.size);
    rt->SetAnchoredPosition(c.pos);
    ExpectCorners(rt, c.x0, c.y0, c.x1, c.y1);
  }
}

TEST_F(RectTransformTest, ChildrenFollowTheirAnchorsWhenTheParentResizes) {
  GameObject& parent = Rect("Panel", {0, 0, 400, 300});
  GameObject& corner = h.Create("Close", &parent);
  auto* rt = corner.AddComponent<RectTransform>();
  rt->SetAnchorMin({1, 1});
  rt->SetAnchorMax({1, 1});
  rt->SetPivot({1, 1});
  rt->SetSizeDelta({40, 40});
  // The parent grows after the child was placed. The child's anchor moves to (600, 500) and its 40
  // x 40 size hangs from there, while its anchored position stays zero.
  parent.GetComponent<RectTransform>()->SetSizeDelta({600, 500});
  ExpectCorners(rt, 560, 460, 600, 500);
  EXPECT_EQ(rt->anchoredPosition(), Vector2(0, 0));
}

TEST_F(RectTransformTest, ScreenResizeKeepsTheLayoutAnchored) {
  GameObject& bar = Rect("Bar", {0, 0, 0, 0});
  auto* rt = bar.GetComponent<RectTransform>();
  rt->SetAnchorMin({0, 1});
  rt->SetAnchorMax({1, 1});
  rt->SetPivot({0.5f, 1});
  // Zero width added to anchors that span the canvas means exactly the canvas width. At a height
  // of 1080 the lower edge is 1080 - 50 = 1030.
  rt->SetSizeDelta({0, 50});
  rt->SetAnchoredPosition({0, 0});
  render::Display::Set(1920, 1080, 0);
  h.Frame();
  ExpectCorners(rt, 0, 1030, 1920, 1080);
  render::Display::Set(0, 0, 0);  // minimised: keeps the last size
  h.Frame();
  ExpectCorners(rt, 0, 1030, 1920, 1080);
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
  GameObject& mark = Rect("Mark", {0, 0, 20, 20});
  auto* rt = mark.GetComponent<RectTransform>();
  // Anchors and pivot are at the lower-left corner, so the two positions are the same numbers. The
  // anchored position has to follow at once, before a frame runs.
  mark.transform()->SetPosition({300, 200, 0});  // a screen point, as marks are placed
  EXPECT_EQ(rt->anchoredPosition(), Vector2(300, 200));
  h.Frame();  // layout keeps it where it was put
  EXPECT_NEAR(mark.transform()->position().x, 300, 1e-4f);
}

TEST_F(RectTransformTest, OffsetsAndSizeWithCurrentAnchors) {
  GameObject& parent = Rect("Parent", {0, 0, 400, 300});
  GameObject& go = h.Create("Fill", &parent);
  auto* rt = go.AddComponent<RectTransform>();
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  rt->SetOffsetMin({10, 20});
  rt->SetOffsetMax({-30, -40});
  ExpectCorners(rt, 10, 20, 370, 260);
  // The anchors still span the 400 wide parent, so a width of 100 means a size delta of 100 - 400
  // = -300.
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
  EXPECT_NEAR(rt->rect().width, 100, 1e-4f);
}

TEST_F(RectTransformTest, ScreenPointToLocalPointUnderAScaledCanvas) {
  auto* scaler = canvasGo->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1920, 1080};
  h.Frame();
  EXPECT_NEAR(canvas->scaleFactor(), 1280.0f / 1920.0f, 1e-5f);
  GameObject& box = Rect("Box", {300, 150, 600, 300});  // canvas units
  auto* rt = box.GetComponent<RectTransform>();
  Vector2 local;
  ASSERT_TRUE(RectTransform::ScreenPointToLocalPointInRectangle(rt, {400, 200}, nullptr, local));
  EXPECT_NEAR(local.x, 300, 1e-3f);  // 400 px is 600 units, 300 into the box
  EXPECT_NEAR(local.y, 150, 1e-3f);
  EXPECT_TRUE(RectTransform::RectangleContainsScreenPoint(rt, {400, 200}));
  // At a scale of 2/3 this point is (150, 75) in canvas units, left of and below the box.
  EXPECT_FALSE(RectTransform::RectangleContainsScreenPoint(rt, {100, 50}));
}

TEST(CanvasScalerTest, ScaleBlendsWidthAndHeightInLogSpace) {
  CanvasScaler s;
  s.uiScaleMode = ScaleMode::ScaleWithScreenSize;
  s.referenceResolution = {1920, 1080};
  struct Case {
    float w, h, match, scale;
  };
  // At 1920 x 1440 the width ratio is 1 and the height ratio 4/3. Halfway in log space is
  // sqrt(4/3) = 1.1547, where a plain average would give 1.1667. A width of 0 has no logarithm,
  // and the scale falls back to 1.
  const Case cases[] = {{1280, 720, 0, 2.0f / 3}, {1280, 720, 1, 2.0f / 3}, {1920, 1440, 0, 1},
                        {1920, 1440, 1, 4.0f / 3}, {1920, 1440, 0.5f, 1.1547005f}, {0, 720, 0.5f, 1}};
  for (const Case& c : cases) {
    s.matchWidthOrHeight = c.match;
    EXPECT_NEAR(s.ComputeScale(c.w, c.h), c.scale, 1e-5f) << c.w << "x" << c.h << " match " << c.match;
  }
}

TEST_F(RectTransformTest, VerticalLayoutStacksChildrenFromTheTop) {
  GameObject& list = Rect("List", {0, 0, 300, 400});
  auto* layout = list.AddComponent<VerticalLayoutGroup>();
  layout->padding = {10, 10, 20, 0};
  layout->spacing = 5;
  std::vector<RectTransform*> rows;
  for (int i = 0; i < 3; ++i) rows.push_back(Rect("Row", {0, 0, 100, 50}, &list).GetComponent<RectTransform>());
  rows[1]->gameObject()->SetActive(false);  // inactive rows take no place
  h.Frame();
  // The top padding of 20 puts the first row at 380 down to 330. The spacing of 5 is counted once,
  // so the next active row starts at 325.
  ExpectCorners(rows[0], 10, 330, 110, 380);
  ExpectCorners(rows[2], 10, 275, 110, 325);
}

TEST_F(RectTransformTest, GridLayoutFillsRowsAndTheFitterSizesTheContent) {
  GameObject& grid = Rect("Grid", {0, 0, 230, 10});
  auto* g = grid.AddComponent<GridLayoutGroup>();
  g->cellSize = {100, 40};
  g->spacing = {10, 10};
  grid.AddComponent<ContentSizeFitter>();
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(Rect("Cell", {0, 0, 1, 1}, &grid).GetComponent<RectTransform>());
  h.Frame();
  // Two cells of 100 and a gap of 10 fit in 230 and a third would need 320, so five cells take
  // three rows: 3 * 40 + 2 * 10 = 140. The fifth cell is alone in the last row, two steps of 50
  // below the top.
  EXPECT_NEAR(grid.GetComponent<RectTransform>()->rect().height, 140, 1e-3f);  // 3 rows
  auto c4 = cells[4]->GetWorldCorners();
  EXPECT_NEAR(c4[0].x, 0, 1e-3f);
  EXPECT_NEAR(c4[1].y, 140 - 100, 1e-3f);  // third row's top edge
}

}  // namespace
}  // namespace uitest
