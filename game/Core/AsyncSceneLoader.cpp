#include "Core/AsyncSceneLoader.h"

#include "eng/core/Log.h"
#include "eng/core/Scene.h"

ENG_REGISTER_TYPE(AsyncSceneLoader);

void AsyncSceneLoader::LoadScene(std::string scene) {
  // A second tap while loading would load the scene twice and turn the spinner twice as fast.
  if (loading) {
    eng::Log::Warning("AsyncSceneLoader: already loading, " + scene + " is not loaded again");
    return;
  }
  loading = true;
  InvokeRepeating("Inscreace", StartDelay, SpinnerPeriod);
  StartRoutine(LoadRoutine(std::move(scene)));
}

void AsyncSceneLoader::Inscreace() { angle -= SpinnerStep; }

eng::Routine AsyncSceneLoader::LoadRoutine(std::string scene) {
  co_await eng::WaitForSeconds{StartDelay};
  std::shared_ptr<eng::AsyncOperation> op = eng::SceneManager::LoadSceneAsync(scene);
  if (!op) {
    // Unknown scene (logged by the scene manager): take the loading screen down rather than hang on it.
    loading = false;
    co_return;
  }
  while (!op->isDone()) {
    progress = op->progress();
    co_await eng::NextFrame{};
  }
  loading = false;
}
