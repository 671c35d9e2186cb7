// Image shapes (filled, sliced), text layout and the immediate-mode layer's frame.
#include "UiFixture.h"

#include "eng/ui/GUI.h"

namespace uitest {
namespace {

using GraphicsTest = UiFixture;

// Adds up the triangles of a mesh, reading the vertex list three at a time with no index list. The
// absolute value makes the winding irrelevant, and triangles that overlap count twice. An empty
// mesh gives 0.
float Area(const UIMesh& m) {
  float a = 0;
  for (size_t i = 0; i + 2 < m.vertices.size(); i += 3) {
    Vector3 p = m.vertices[i].position, q = m.vertices[i + 1].position, r = m.vertices[i + 2].position;
    a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
  }
  return a;
}

TEST_F(GraphicsTest, FilledImagesCoverTheirFillAmount) {
  auto& img = *Rect("Bar", {0, 0, 200, 100}).AddComponent<Image>();
  img.sprite = Sprite::Create(std::make_shared<Texture2D>(64, 32), {0, 0, 64, 32});
  img.type = ImageType::Filled;
  struct Case {
    FillMethod method;
    int origin;
    float amount;
    eng::Rect extent;
    float uMax, vMin;
  };
  // On the 200 x 100 bar a horizontal fill of 0.25 is 50 wide. Origin 0 starts at the left, so u
  // ends at 0.25; origin 1 starts at the right, so x begins at 150 and u still reaches 1. The
  // vertical fill from the top is 40 high, from y = 60, and its lowest v is 0.6.
  const Case cases[] = {
      {FillMethod::Horizontal, 0, 0.25f, {0, 0, 50, 100}, 0.25f, 0},
      {FillMethod::Horizontal, 1, 0.25f, {150, 0, 50, 100}, 1, 0},
      {FillMethod::Vertical, 1, 0.4f, {0, 60, 200, 40}, 1, 0.6f},
      {FillMethod::Radial360, 0, 1.0f, {0, 0, 200, 100}, 1, 0},
  };
  for (const Case& c : cases) {
    img.fillMethod = c.method;
    img.fillOrigin = c.origin;
    img.SetFillAmount(c.amount);
    UIMesh m;
    img.PopulateMesh(m);
    eng::Rect e = m.Extent();  // the fixture's rectangles pivot on their lower-left corner
    EXPECT_NEAR(e.x, c.extent.x, 1e-3f);
    EXPECT_NEAR(e.y, c.extent.y, 1e-3f);
    EXPECT_NEAR(e.width, c.extent.width, 1e-3f);
    EXPECT_NEAR(e.height, c.extent.height, 1e-3f);
    float uMax = 0, vMin = 1;
    for (auto& v : m.vertices) {
      uMax = std::max(uMax, v.uv.x);
      vMin = std::min(vMin, v.uv.y);
    }
    EXPECT_NEAR(uMax, c.uMax, 1e-4f);
    EXPECT_NEAR(vMin, c.vMin, 1e-4f);
  }
}

TEST_F(GraphicsTest, RadialFillAreaFollowsTheAmount) {
  auto& img = *Rect("Cooldown", {0, 0, 100, 100}).AddComponent<Image>();
  img.type = ImageType::Filled;
  img.fillMethod = FillMethod::Radial360;
  for (float f : {0.0f, 0.125f, 0.3f, 0.5f, 0.9f}) {
    img.fillAmount = f;
    // A square is symmetric about the vertical through its centre, so both directions must cover
    // the same area. At 0.125 that is one triangle of 50 * 50 / 2 = 1250, an eighth of 10000.
    for (bool cw : {true, false}) {
      img.fillClockwise = cw;
      UIMesh m;
      img.PopulateMesh(m);
      // An eighth of a turn from the bottom reaches the corner: the areas are exact on a square.
      if (f == 0.125f || f == 0.5f || f == 0.0f) EXPECT_NEAR(Area(m), 10000 * f, 1.0f) << f;
      else EXPECT_GT(Area(m), 0);
    }
  }
}

TEST_F(GraphicsTest, SlicedImageKeepsItsBorders) {
  auto tex = std::make_shared<Texture2D>(30, 30);
  auto& img = *Rect("Frame", {0, 0, 300, 90}).AddComponent<Image>();
  img.sprite = Sprite::Create(tex, {0, 0, 30, 30}, {0.5f, 0.5f}, 100, {10, 10, 10, 10});
  img.type = ImageType::Sliced;
  UIMesh m;
  img.PopulateMesh(m);
  // Three columns by three rows of quads, with six vertices per quad as nothing is shared.
  // Asserted, because the lines below index into the list.
  ASSERT_EQ(m.vertices.size(), 9u * 6u);
  // The lower-left corner piece is 10 x 10 units and samples the sprite's corner third.
  const UIVertex& corner = m.vertices[2];  // top-right of the first quad
  EXPECT_NEAR(corner.position.x, 10, 1e-3f);
  EXPECT_NEAR(corner.position.y, 10, 1e-3f);
  EXPECT_NEAR(corner.uv.x, 1.0f / 3, 1e-4f);
}

TEST_F(GraphicsTest, TextWrapsBetweenChineseCharactersAndAtSpaces) {
  auto& t = *Rect("Msg", {0, 0, 100, 200}).AddComponent<Text>();
  t.fontSize = 20;
  t.text = "你确定退出游戏吗?";
  auto lines = t.Layout(20, 60, true);
  ASSERT_GT(lines.size(), 1u);
  for (auto& l : lines) EXPECT_LE(l.width, 60.5f);
  // Joining the lines must give back the text exactly: a break between two Chinese characters
  // neither drops nor adds anything.
  std::string joined;
  for (auto& l : lines) joined += l.text;
  EXPECT_EQ(joined, t.text);
  t.text = "short words wrap here";
  // The space at a break is dropped, so it may not show at either end of a line.
  for (auto& l : t.Layout(20, 90, true)) {
    EXPECT_NE(l.text.front(), ' ');
    EXPECT_NE(l.text.back(), ' ');
  }
  EXPECT_EQ(t.Layout(20, 90, false).size(), 1u);
  t.text = "a\nb";
  EXPECT_EQ(t.Layout(20, 90, true).size(), 2u);
}

TEST_F(GraphicsTest, BestFitShrinksTextIntoItsRectangle) {
  auto& t = *Rect("Title", {0, 0, 120, 40}).AddComponent<Text>();
  t.text = "开始新游戏? 所有进度都会重置。";
  t.resizeTextForBestFit = true;
  t.resizeTextMinSize = 4;
  t.resizeTextMaxSize = 60;
  float size = t.FittedSize();
  EXPECT_LT(size, 60);
  EXPECT_GE(size, 4);
  // Laid out again at the fitted size and the rectangle's width of 120, the lines together must
  // fit its height of 40.
  auto lines = t.Layout(size, 120, true);
  EXPECT_LE(static_cast<float>(lines.size()) * Text::LineHeight(size), 40.01f);
}

class Overlay : public Behaviour {
  ENG_TYPE(Overlay, Behaviour)
 public:
  std::shared_ptr<Texture2D> tex = std::make_shared<Texture2D>(8, 8);
  float angle = 0;
  void OnGUI() override {
    // The pivot is the centre of both the 1280 x 720 screen and the 80 x 80 texture (600 + 40, 320
    // + 40), so the texture turns in place.
    GUIUtility::RotateAroundPivot(angle, {640, 360});
    GUI::DrawTexture({600, 320, 80, 80}, tex.get());
    // The rotation stays in the matrix until it is replaced; without this the label would be
    // turned as well.
    GUI::SetMatrix(Matrix4x4::identity());
    GUI::Label({10, 10, 300, 30}, "加载中");
  }
};

TEST(ImmediateLayer, FirstUseWithoutAnyInterfaceDrawsFromTheNextFrame) {
  test::Harness h;
  auto& o = h.CreateWith<Overlay>("Loader");
  (void)o;
  h.Frame();  // the first calls make the interface system
  h.Frame();
  EXPECT_EQ(GUI::drawCalls(), 2);
}

TEST_F(GraphicsTest, ImmediateLayerDrawsOnlyDuringTheGuiPass) {
  GUI::Label({0, 0, 10, 10}, "outside");
  EXPECT_EQ(GUI::drawCalls(), 0);
  auto& o = h.CreateWith<Overlay>("Loader");
  o.angle = -5;
  h.Frame();
  EXPECT_EQ(GUI::drawCalls(), 2);
  EXPECT_FALSE(ui().frameOpen());
}

TEST_F(GraphicsTest, RotationAboutAPivotKeepsThePivotInPlace) {
  // The matrix is shared static state, so the test starts from identity and puts identity back at
  // the end.
  GUI::SetMatrix(Matrix4x4::identity());
  GUIUtility::RotateAroundPivot(90, {100, 50});
  Vector3 p = GUI::matrix().MultiplyPoint3x4({100, 50, 0});
  EXPECT_NEAR(p.x, 100, 1e-4f);
  EXPECT_NEAR(p.y, 50, 1e-4f);
  Vector3 q = GUI::matrix().MultiplyPoint3x4({110, 50, 0});
  EXPECT_NEAR(q.x, 100, 1e-4f);  // clockwise on a screen whose y runs down
  EXPECT_NEAR(q.y, 60, 1e-4f);
  GUI::SetMatrix(Matrix4x4::identity());
}

}  // namespace
}  // namespace uitest

#include "eng/render/Camera.h"
#include "eng/ui/TextMesh.h"

namespace uitest {
namespace {

TEST_F(GraphicsTest, WorldTextShrinksWithDistanceAndHidesBehindTheCamera) {
  auto& camGo = h.Create("Camera");
  auto* cam = camGo.AddComponent<Camera>();
  cam->fieldOfView = 90;  // 720 px show 2 * d world units at distance d
  auto& label = h.CreateWith<TextMesh>("HpText");
  label.text = "38/100";
  label.fontSize = 10;  // one world unit high
  Vector2 s;
  float px = 0;
  label.transform()->SetPosition({0, 0, 10});
  ASSERT_TRUE(label.ScreenPlacement(*cam, s, px));
  // At distance 10 the view is 2 * 10 = 20 units high, so one unit takes 720 / 20 = 36 px. Twice
  // as far away it takes 18.
  EXPECT_NEAR(px, 36.0f, 1e-3f);
  EXPECT_NEAR(s.x, 640, 1e-3f);
  label.transform()->SetPosition({0, 0, 20});
  ASSERT_TRUE(label.ScreenPlacement(*cam, s, px));
  EXPECT_NEAR(px, 18.0f, 1e-3f);
  label.transform()->SetPosition({0, 0, -5});
  EXPECT_FALSE(label.ScreenPlacement(*cam, s, px));
  label.transform()->SetPosition({0, 0, 10});
  // The position is the one that worked at first, so the empty mask alone makes the placement
  // fail.
  cam->cullingMask = 0;
  EXPECT_FALSE(label.ScreenPlacement(*cam, s, px));
}

}  // namespace
}  // namespace uitest
