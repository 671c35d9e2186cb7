// The danger overlay keeps its first message while shown; the control layout remembers the last choice.
#include <gtest/gtest.h>

#include "Game/UI/Controls.h"
#include "Game/UI/DangerIndicator.h"
#include "eng/test/Harness.h"

namespace {

using Game::UI::Controls;
using Game::UI::ControlsType;
using Game::UI::DangerIndicator;

TEST(DangerIndicatorTest, ShowsOnceWithItsMessageAndHides) {
  eng::test::Harness h;
  eng::GameObject& panel = h.Create("DangerPanel");
  auto& text = h.CreateWith<eng::Text>("DangerText", &panel);
  eng::GameObject& go = h.Create("Danger");
  // The object stays inactive while the component is added and wired, so DangerPanel and
  // DangerText are already set when it wakes.
  go.SetActive(false);
  auto* danger = go.AddComponent<DangerIndicator>();
  danger->DangerPanel = &panel;
  danger->DangerText = &text;
  go.SetActive(true);
  EXPECT_EQ(DangerIndicator::Instance(), danger);
  EXPECT_FALSE(panel.activeSelf()) << "hidden from the start";

  danger->Activate("Too high");
  // This call comes while the panel is up, so it is dropped and the text stays "Too high". The
  // same message is accepted further down, once Deactivate has ended the first showing.
  danger->Activate("Another");
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_EQ(text.text, "Too high");
  danger->Deactivate();
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_FALSE(danger->IsActive());
  danger->Activate("Another");
  EXPECT_EQ(text.text, "Another");

  eng::DestroyImmediate(&go);
  EXPECT_EQ(DangerIndicator::Instance(), nullptr);
}

TEST(ControlsTest, RemembersTheLayoutAndSubPanel) {
  Controls::SetControlsSubPanel(ControlsType::Character, 1);
  EXPECT_EQ(Controls::CurrentControlsType(), ControlsType::Character);
  EXPECT_EQ(Controls::CurrentSubPanel(), 1);
  Controls::SetControlsByType(ControlsType::Car);
  EXPECT_EQ(Controls::CurrentControlsType(), ControlsType::Car);
  // The sub-panel goes from 1 to 0 here, so the last check cannot pass on the value left by the
  // first call. The state is static: no object or harness is needed to keep it between calls.
  Controls::SetControlsSubPanel(ControlsType::Character, 0);
  EXPECT_EQ(Controls::CurrentControlsType(), ControlsType::Character);
  EXPECT_EQ(Controls::CurrentSubPanel(), 0);
}

}  // namespace
