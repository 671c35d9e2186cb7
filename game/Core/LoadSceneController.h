#pragma once
// A scene change after a delay: through the loading screen when a loader is set, otherwise a short hold
// and a plain load that replaces the current scene.
#include <functional>

#include "Core/AsyncSceneLoader.h"
#include "Core/Constants.h"
#include "eng/core/Component.h"

class LoadSceneController : public eng::Behaviour {
  ENG_TYPE(LoadSceneController, eng::Behaviour)

 public:
  // The hold before a plain load, in milliseconds.
  static constexpr int LoadBlockMilliseconds = 500;

  Constants::Scenes SceneToLoad = Constants::Scenes::Menu;
  Constants::MenuState MenuState = Constants::MenuState::None;
  eng::Ref<AsyncSceneLoader> Loader;
  float Delay = 0;

  static void Reflect(eng::TypeBuilder<LoadSceneController>& t);

  // DelayLoad after Delay seconds of game time.
  void Load();
  void DelayLoad();
  // From Load until the scene it asked for has loaded or failed to: a failed load leaves this scene in
  // place, and the load may be asked again.
  bool Loading() const { return loading_; }
  void OnDestroy() override;

  // Holds the main thread for the given milliseconds; tests swap it for a recorder.
  static std::function<void(int)>& BlockMainThread();

 private:
  void Watch(const std::string& scene);
  bool loading_ = false;
  std::string asked_;
  int loadedId_ = 0, failedId_ = 0;
};
