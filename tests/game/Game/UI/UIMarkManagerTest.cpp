// The dynamic screen marks: a label over its target, hidden while the target is missing, inactive,
// behind the camera or within the style's hide distance, and gone once removed.
#include "Game/UI/UIMarkManager.h"

#include <gtest/gtest.h>

#include "eng/render/Camera.h"
#include "eng/test/Harness.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Graphics.h"
#include "eng/ui/RectTransform.h"

namespace {

using Game::UI::UIMarkManager;

// The camera stays where it was created, at the origin looking along +z, and the tests move only
// the target. A target's z is therefore its distance ahead, negative when it is behind.
class UIMarkManagerTest : public ::testing::Test {
 protected:
  UIMarkManagerTest() {
    eng::GameObject& cam = h.Create("Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<eng::Camera>();
    eng::GameObject& canvas = h.Create("Canvas");
    canvas.AddComponent<eng::RectTransform>();
    canvas.AddComponent<eng::Canvas>();
    eng::GameObject& parent = h.Create("Marks", &canvas);
    auto* rect = parent.AddComponent<eng::RectTransform>();
    // Anchors in opposite corners with no size delta stretch the parent over the whole canvas, so
    // marks are placed against the full screen area.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    eng::GameObject& go = h.Create("MarkManager");
    go.SetActive(false);
    marks = go.AddComponent<UIMarkManager>();
    marks->m_MarkParent = rect;
    Game::UI::MarkDetails kill;
    kill.markType = "Kill";
    kill.label = "X";
    kill.hideDistance = 3;
    // The only style is also the first one, which is what a mark with an unknown style name falls
    // back to.
    marks->m_MarksData = {kill};
    go.SetActive(true);
    target = &h.Create("Npc");
  }
  eng::test::Harness h;
  UIMarkManager* marks = nullptr;
  eng::GameObject* target = nullptr;
};

TEST_F(UIMarkManagerTest, AMarkShowsItsLabelOverItsTargetAndHidesWhenItCannotBeSeen) {
  auto mark = marks->AddDinamicMark(target->transform(), "Kill");
  eng::GameObject* view = mark->Mark();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetComponent<eng::Text>()->text, "X");
  EXPECT_EQ(view->transform()->parent(), marks->m_MarkParent->transform());

  target->transform()->SetPosition({0, 0, 20});  // straight ahead: the middle of the screen
  h.Frame();
  EXPECT_TRUE(view->activeSelf());
  const eng::Vector2 at = view->GetComponent<eng::RectTransform>()->anchoredPosition();
  EXPECT_NEAR(at.x, 0, 1);
  EXPECT_NEAR(at.y, 0, 1);

  // Here active is the state given to the target, not the expected result: the view must be hidden
  // in every case.
  struct Case {
    const char* what;
    eng::Vector3 position;
    bool active;
  };
  // Each case breaks one condition alone: z = -20 is well past the 3 m hide distance but behind, z
  // = 2 is ahead but nearer than 3 m, and the inactive target stands where it would otherwise be
  // seen.
  for (Case c : {Case{"behind the camera", {0, 0, -20}, true}, Case{"within the hide distance", {0, 0, 2}, true},
                 Case{"inactive", {0, 0, 20}, false}}) {
    target->transform()->SetPosition(c.position);
    target->SetActive(c.active);
    h.Frame();
    EXPECT_FALSE(view->activeSelf()) << c.what;
    // Going back to the visible spot shows that hiding is not final, and lets the next case start
    // from a shown view.
    target->SetActive(true);
    target->transform()->SetPosition({0, 0, 20});
    h.Frame();
    EXPECT_TRUE(view->activeSelf()) << c.what;
  }
  mark->SetTarget(nullptr);
  h.Frame();
  EXPECT_FALSE(view->activeSelf());
}

TEST_F(UIMarkManagerTest, RemovingAMarkDestroysItsViewAndAnUnknownStyleTakesTheFirst) {
  // A mark may be made without a target: its view and label exist at once.
  auto mark = marks->AddDinamicMark(nullptr, "NoSuchStyle");
  EXPECT_EQ(mark->Mark()->GetComponent<eng::Text>()->text, "X");
  // The Ref turns false once its object is destroyed, which a plain pointer could not show.
  eng::Ref<eng::GameObject> view(mark->Mark());
  marks->RemoveDinamicMarks(mark);
  marks->RemoveDinamicMarks(mark);  // a second time: nothing
  marks->RemoveDinamicMarks(nullptr);
  h.Frame();
  EXPECT_FALSE(view);
  EXPECT_EQ(marks->DinamicMarksCount(), 0u);
}

}  // namespace
