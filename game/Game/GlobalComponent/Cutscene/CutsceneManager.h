#pragma once
// Cutscenes: a list of frames, each running its parts (`Cutscene` components) at once until they are done,
// its main part ends or the frame's time runs out. Two callbacks report the normal end and a forced stop
// (a frame out of time, the player's death). While one plays the cutscene panel stands in for the HUD.
#include <functional>
#include <string>
#include <vector>

#include "Core/SceneSingleton.h"
#include "eng/core/Component.h"
#include "eng/core/Fields.h"

namespace eng {
class Animator;
}
namespace Game::UI {
class MenuPanelManager;
}
namespace Game::Character::CharacterController {
class Player;
}

namespace Game::GlobalComponent {

class CutsceneManager;

class Cutscene : public eng::Behaviour {
  ENG_TYPE(Cutscene, eng::Behaviour)

 public:
  std::string Name;
  bool IsMainAction = false;
  bool IsPlaying = false;

  static void Reflect(eng::TypeBuilder<Cutscene>& t);

  virtual void Init(CutsceneManager* manager) { mainManager = manager; }
  virtual void StartScene() { IsPlaying = true; }
  // With isCheck the manager looks whether the frame is over.
  virtual void EndScene(bool isCheck);

 protected:
  eng::Ref<CutsceneManager> mainManager;
};

// The panel shown while a cutscene plays; closing it opens the HUD panel again.
class CutscenePanel : public eng::Behaviour {
  ENG_TYPE(CutscenePanel, eng::Behaviour)

 public:
  eng::Ref<eng::Animator> CutsceneAnimator;
  eng::Ref<eng::Animator> mainAnimator;
  eng::Ref<UI::MenuPanelManager> MenuManager;

  static void Reflect(eng::TypeBuilder<CutscenePanel>& t);
  static CutscenePanel* Instance() { return Singleton::GetOrNull(); }

  void Open();
  void Close();
  void Awake() override { Singleton::Register(this); }
  void OnDestroy() override { Singleton::Unregister(this); }

 private:
  using Singleton = SceneSingleton<CutscenePanel, SingletonRegistration::LastWins, SingletonMissing::Null>;
};

class CutsceneManager : public eng::Behaviour {
  ENG_TYPE(CutsceneManager, eng::Behaviour)

 public:
  using Callback = std::function<void()>;

  struct Frame {
    std::string Name;
    std::vector<eng::Ref<Cutscene>> Scenes;
    float Time = 10;
    bool EndMainAction = false;
    static void DescribeFields(eng::RecordFields<Frame>& d);
  };

  std::vector<Frame> Scenes;
  bool DebugLog = false;

  static void Reflect(eng::TypeBuilder<CutsceneManager>& t);

  void Init(Callback cb, Callback forcedCallback);
  bool Inited() const { return init; }
  int CurrentIndex() const { return sceneIndex; }
  Character::CharacterController::Player* PlayerCharacter() const { return player.get(); }
  void CheckFrame(Cutscene* scene);
  void StopFrame();
  void StopScene();
  void StopAllFrame();

  void Update() override;
  void OnDestroy() override;

 private:
  void StartMove();
  void ForgetDeath();

  Callback callback;
  Callback fCallback;
  int sceneIndex = 0;
  bool init = false;
  float timer = 0;
  int deathToken = -1;
  eng::Ref<Character::CharacterController::Player> player;
};

}  // namespace Game::GlobalComponent
