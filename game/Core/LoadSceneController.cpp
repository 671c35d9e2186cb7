#include "Core/LoadSceneController.h"

#include <chrono>
#include <thread>

#include "Core/MApplication.h"
#include "eng/core/Log.h"
#include "eng/core/Scene.h"

ENG_REGISTER_TYPE(LoadSceneController);

std::function<void(int)>& LoadSceneController::BlockMainThread() {
  static std::function<void(int)> block = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
  return block;
}

void LoadSceneController::Load() { Invoke("DelayLoad", Delay); }

void LoadSceneController::DelayLoad() {
  std::string scene = Constants::SceneName(SceneToLoad);
  if (scene.empty()) {
    eng::Log::Error("LoadSceneController on '" + name() + "': no scene numbered " +
                    std::to_string(static_cast<int>(SceneToLoad)) + ", nothing is loaded");
    return;
  }
  if (AsyncSceneLoader* loader = Loader.get()) {
    loader->LoadScene(scene);
    return;
  }
  if (BlockMainThread()) BlockMainThread()(LoadBlockMilliseconds);
  if (MenuState != Constants::MenuState::None) MApplication::SetMenuState(MenuState);
  eng::SceneManager::LoadScene(scene);
}
