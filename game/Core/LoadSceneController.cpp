/*
 * Runs a delayed scene change as a small state machine around loading_. Load raises the flag and
 * schedules DelayLoad, which resolves the scene name, subscribes through Watch, and then either
 * hands the name to the loader or loads directly. The flag drops when a scene event carries the
 * name kept in asked_, or at once when no name is found.
 */
#include "Core/LoadSceneController.h"

#include <chrono>
#include <thread>
#include <utility>

#include "Core/MApplication.h"
#include "eng/core/Log.h"
#include "eng/core/Scene.h"
#include "eng/core/Fields.h"

std::function<void(int)>& LoadSceneController::BlockMainThread() {
  static std::function<void(int)> block = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
  return block;
}

void LoadSceneController::Load() {
  loading_ = true;
  // The method is passed by name, the same text Reflect registers, so rename both together.
  Invoke("DelayLoad", Delay);
}

void LoadSceneController::Watch(const std::string& scene) {
  asked_ = scene;
  // A nonzero id means already subscribed. The handlers read asked_ when they run, so a later
  // request only has to change that string.
  if (!loadedId_)
    loadedId_ = eng::SceneManager::AddSceneLoaded([this](eng::Scene& s, eng::LoadSceneMode) {
      if (s.name() == asked_) loading_ = false;
    });
  if (!failedId_)
    failedId_ = eng::SceneManager::AddSceneLoadFailed([this](const std::string& failed) {
      if (failed == asked_) loading_ = false;
    });
}

void LoadSceneController::OnDestroy() {
  // The handlers capture this and must not outlive it; zeroing the ids makes a second call remove
  // nothing.
  for (int* id : {&loadedId_, &failedId_})
    if (*id) eng::SceneManager::Remove(std::exchange(*id, 0));
}

void LoadSceneController::DelayLoad() {
  std::string scene = Constants::SceneName(SceneToLoad);
  if (scene.empty()) {
    eng::Log::Error("LoadSceneController on '" + name() + "': no scene numbered " +
                    std::to_string(static_cast<int>(SceneToLoad)) + ", nothing is loaded");
    loading_ = false;
    return;
  }
  loading_ = true;
  // Subscribing comes before either load path, so even an immediate result finds the handlers in
  // place.
  Watch(scene);
  if (AsyncSceneLoader* loader = Loader.get()) {
    loader->LoadScene(scene);
    return;
  }
  if (BlockMainThread()) BlockMainThread()(LoadBlockMilliseconds);
  if (MenuState != Constants::MenuState::None) MApplication::SetMenuState(MenuState);
  eng::SceneManager::LoadScene(scene);
}

void LoadSceneController::Reflect(eng::TypeBuilder<LoadSceneController>& t) {
  t.Field("SceneToLoad", &LoadSceneController::SceneToLoad)
      .Field("MenuState", &LoadSceneController::MenuState)
      .Field("Loader", &LoadSceneController::Loader)
      .Field("Delay", &LoadSceneController::Delay)
      .Method("Load", &LoadSceneController::Load)
      .Method("DelayLoad", &LoadSceneController::DelayLoad);
}
