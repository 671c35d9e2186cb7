#include "Game/UI/UIGame.h"

#include "Core/GameplayUtils.h"
#include "eng/input/Input.h"
#include "eng/core/Fields.h"

namespace Game::UI {

UIGame* UIGame::Instance() { return Singleton::Get(); }

void UIGame::Pause() {
  OnPausePanelOpen();
  GameplayUtils::PauseGame();
}

void UIGame::Resume() { GameplayUtils::ResumeGame(); }

void UIGame::Awake() {
  // A game left paused (from the menu or an earlier run of the scene) starts running.
  GameplayUtils::ResumeGame();
  Singleton::Register(this);
}

void UIGame::Update() {
  if (eng::Input::GetKeyDown(ScreenshotKey)) GameplayUtils::PerformScreenshot(HDScreenshots ? 2 : 1);
}

void UIGame::Reflect(eng::TypeBuilder<UIGame>& t) {
  t.Field("ScreenshotKey", &UIGame::ScreenshotKey)
      .Field("PauseKey", &UIGame::PauseKey)
      .Field("HDScreenshots", &UIGame::HDScreenshots)
      .Method("Pause", &UIGame::Pause)
      .Method("Resume", &UIGame::Resume)
      .Method("ExitInMenu", &UIGame::ExitInMenu);
}

}  // namespace Game::UI
