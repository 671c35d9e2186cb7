#pragma once
// Lets the device's back key (the escape key) press the on-screen back button it sits beside, so the key
// does what the button does in each scene. Training hints and the quest-complete panel switch all of them
// off while they are shown.
#include "eng/core/Component.h"
#include "eng/ui/Widgets.h"

class BackButton : public eng::Behaviour {
  ENG_TYPE(BackButton, eng::Behaviour)

 public:
  static inline bool BackButtonsActive = true;

  static void ChangeBackButtonsStatus(bool active) { BackButtonsActive = active; }

  void Awake() override;
  void Update() override;

 private:
  eng::Ref<eng::Button> _button;
};
