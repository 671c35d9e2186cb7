#include "Core/BackButton.h"

#include "eng/input/Input.h"

void BackButton::Awake() { _button = GetComponent<eng::Button>(); }

void BackButton::Update() {
  if (!BackButtonsActive || !_button) return;
  // A hidden or switched-off button ignores the key as it would a tap.
  if (eng::input::Input::GetKeyDown(eng::input::KeyCode::Escape)) _button->Press();
}
