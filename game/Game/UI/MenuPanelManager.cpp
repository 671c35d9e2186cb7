/*
 * Keeps one menu panel open by closing the current one before it shows the next. Awake opens the
 * first panel and OpenPanel makes each later switch, both recording it in currentPanel.
 */
#include "Game/UI/MenuPanelManager.h"

#include "eng/audio/AudioSource.h"
#include "eng/core/Fields.h"

namespace Game::UI {

namespace {
constexpr const char* kOpen = "Open";

// A panel made without an animator controller has no "Open" to set: its object alone shows it.
void SetOpen(eng::Animator& panel, bool open) {
  if (panel.runtimeAnimatorController()) panel.SetBool(kOpen, open);
}
}  // namespace

void MenuPanelManager::Reflect(eng::TypeBuilder<MenuPanelManager>& t) {
  t.Field("InitiallyOpen", &MenuPanelManager::InitiallyOpen).Field("SwitchSound", &MenuPanelManager::SwitchSound);
}

void MenuPanelManager::Awake() {
  // Does not go through OpenPanel, so the first panel appears without the switch sound.
  if (eng::Animator* first = InitiallyOpen.get()) {
    currentPanel = first;
    first->gameObject()->SetActive(true);
    SetOpen(*first, true);
  }
}

void MenuPanelManager::OpenPanel(eng::Animator* panel) {
  // Leaving early for the open panel also keeps the sound from playing when nothing changes.
  if (!panel || panel == currentPanel.get()) return;
  if (eng::Animator* open = currentPanel.get()) {
    SetOpen(*open, false);
    open->gameObject()->SetActive(false);
  }
  currentPanel = panel;
  panel->gameObject()->SetActive(true);
  SetOpen(*panel, true);
  if (eng::AudioSource* sound = SwitchSound.get()) sound->Play();
}

}  // namespace Game::UI
