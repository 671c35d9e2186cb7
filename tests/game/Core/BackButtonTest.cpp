// The back key presses the back button beside it, unless back buttons are switched off or the button
// could not be tapped either.
#include "Core/BackButton.h"

#include <gtest/gtest.h>

#include "eng/input/InputSystem.h"
#include "eng/test/Harness.h"

namespace {

TEST(BackButtonTest, TheBackKeyPressesTheButtonWhileBackButtonsAreOn) {
  eng::test::Harness h;
  eng::GameObject& go = h.Create("Back");
  auto* button = go.AddComponent<eng::Button>();
  go.AddComponent<BackButton>();
  int presses = 0;
  button->onClick.AddListener([&] { ++presses; });
  auto back = [&] {
    eng::input::InputSystem::Of(h.engine()).device().KeyDown(eng::KeyCode::Escape);
    h.Frame();
    eng::input::InputSystem::Of(h.engine()).device().KeyUp(eng::KeyCode::Escape);
    h.Frame();
  };
  struct Case {
    bool backButtonsOn, interactable, active;
    int presses;
  };
  const Case table[] = {{true, true, true, 1}, {false, true, true, 0}, {true, false, true, 0}, {true, true, false, 0}};
  for (const Case& c : table) {
    presses = 0;
    BackButton::ChangeBackButtonsStatus(c.backButtonsOn);
    button->interactable = c.interactable;
    go.SetActive(c.active);
    back();
    EXPECT_EQ(presses, c.presses) << c.backButtonsOn << c.interactable << c.active;
  }
  BackButton::ChangeBackButtonsStatus(true);
  // Another key does nothing.
  go.SetActive(true);
  button->interactable = true;
  presses = 0;
  eng::input::InputSystem::Of(h.engine()).device().KeyDown(eng::KeyCode::Return);
  h.Frame();
  EXPECT_EQ(presses, 0);
}

}  // namespace
