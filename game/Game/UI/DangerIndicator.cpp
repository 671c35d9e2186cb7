/*
 * Shows and hides a warning panel with a message, using isActive so that repeated calls change
 * nothing; the panel starts hidden on waking.
 */
#include "Game/UI/DangerIndicator.h"

#include "eng/core/Fields.h"

namespace Game::UI {

void DangerIndicator::Reflect(eng::TypeBuilder<DangerIndicator>& t) {
  t.Field("DangerPanel", &DangerIndicator::DangerPanel).Field("DangerText", &DangerIndicator::DangerText);
}

DangerIndicator* DangerIndicator::Instance() { return Singleton::Get(); }

void DangerIndicator::Awake() {
  Singleton::Register(this);
  if (eng::GameObject* panel = DangerPanel.get()) panel->SetActive(false);
}

void DangerIndicator::OnDestroy() {
  Singleton::Unregister(this);
}

void DangerIndicator::Activate(const std::string& message) {
  // While a warning is up, a second message is dropped; Deactivate must come first for new text to
  // appear.
  if (isActive) return;
  isActive = true;
  if (eng::Text* text = DangerText.get()) text->SetText(message);
  if (eng::GameObject* panel = DangerPanel.get()) panel->SetActive(true);
}

void DangerIndicator::Deactivate() {
  if (!isActive) return;
  isActive = false;
  if (eng::GameObject* panel = DangerPanel.get()) panel->SetActive(false);
}

}  // namespace Game::UI
