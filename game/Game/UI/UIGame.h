#pragma once
// The game scene's interface root: the handle others pause and resume through, the pause-panel-open and
// exit-to-menu notifications, and the debug screenshot key. Panels and the level-completion flow come
// with the HUD.
#include "Core/Multicast.h"
#include "Core/SceneSingleton.h"
#include "eng/core/Component.h"
#include "eng/input/KeyCode.h"

namespace Game::UI {

class UIGame : public eng::Behaviour {
  ENG_TYPE(UIGame, eng::Behaviour)

 public:
  eng::KeyCode ScreenshotKey = eng::KeyCode::Keypad0;
  eng::KeyCode PauseKey = eng::KeyCode::KeypadPeriod;
  // Screenshots at twice the screen size.
  bool HDScreenshots = false;

  Multicast<> OnPausePanelOpen;
  Multicast<> OnExitInMenu;

  static void Reflect(eng::TypeBuilder<UIGame>& t);

  // The scene's UI root, or nullptr before one has woken (a destroyed one counts as absent).
  static UIGame* Instance();

  // Tells the listeners the pause panel opened, then pauses the game.
  void Pause();
  void Resume();
  // The player leaves for the menu: tells the listeners (the menu button calls it before the scene load).
  void ExitInMenu() { OnExitInMenu(); }

  void Awake() override;
  void Update() override;

 private:
  using Singleton = SceneSingleton<UIGame, SingletonRegistration::LastWins, SingletonMissing::Null>;
};

}  // namespace Game::UI
