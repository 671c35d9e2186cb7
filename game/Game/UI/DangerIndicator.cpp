#include "Game/UI/DangerIndicator.h"

namespace Game::UI {

ENG_REGISTER_TYPE(DangerIndicator);

DangerIndicator* DangerIndicator::Instance() { return instance.get(); }

void DangerIndicator::Awake() {
  instance = this;
  if (eng::GameObject* panel = DangerPanel.get()) panel->SetActive(false);
}

void DangerIndicator::OnDestroy() {
  if (instance.get() == this) instance.Reset();
}

void DangerIndicator::Activate(const std::string& message) {
  if (isActive) return;
  isActive = true;
  if (eng::ui::Text* text = DangerText.get()) text->SetText(message);
  if (eng::GameObject* panel = DangerPanel.get()) panel->SetActive(true);
}

void DangerIndicator::Deactivate() {
  if (!isActive) return;
  isActive = false;
  if (eng::GameObject* panel = DangerPanel.get()) panel->SetActive(false);
}

}  // namespace Game::UI
