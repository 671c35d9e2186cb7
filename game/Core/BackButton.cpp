#include "Core/BackButton.h"

#include "eng/input/Input.h"

void BackButton::Awake() { _button = GetComponent<eng::Button>(); }

void BackButton::Update() {
  if (!BackButtonsActive || !_button) return;
  // A hidden or switched-off button ignores the key as it would a tap.
  if (eng::Input::GetKeyDown(eng::KeyCode::Escape)) _button->Press();
}
