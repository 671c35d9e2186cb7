#pragma once
// The panel switcher of a canvas: one panel open at a time. A panel is an animator whose bool "Open" shows
// it; closing also turns its object off.
#include "eng/anim/Animator.h"
#include "eng/audio/AudioSource.h"
#include "eng/core/Engine.h"

namespace Game::UI {

class MenuPanelManager : public eng::Behaviour {
  ENG_TYPE(MenuPanelManager, eng::Behaviour)

 public:
  eng::Ref<eng::Animator> InitiallyOpen;  // opened when the switcher wakes
  eng::Ref<eng::AudioSource> SwitchSound;

  static void Reflect(eng::TypeBuilder<MenuPanelManager>& t);

  eng::Animator* GetCurrentPanel() const { return currentPanel.get(); }
  // Nothing when the panel is already open (or none is given).
  void OpenPanel(eng::Animator* panel);

  void Awake() override;

 private:
  eng::Ref<eng::Animator> currentPanel;
};

}  // namespace Game::UI
