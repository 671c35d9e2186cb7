#pragma once
// The loading screen: a bar that follows the asynchronous load's progress and a turning spinner, drawn in
// the immediate-mode pass while a load runs. It dies with the old scene once the new one is active.
#include <memory>
#include <string>

#include "eng/core/Component.h"
#include "eng/core/Routine.h"

namespace eng {
class AsyncOperation;
}

class AsyncSceneLoader : public eng::Behaviour {
  ENG_TYPE(AsyncSceneLoader, eng::Behaviour)

 public:
  static constexpr float StartDelay = 0.5f;     // before the load starts and the spinner turns
  static constexpr float SpinnerPeriod = 0.1f;  // one spinner step
  static constexpr float SpinnerStep = 5.0f;    // degrees per step, turning the other way

  float progress = 0;  // 0..1
  bool loading = false;
  float angle = 0;  // degrees

  static void Reflect(eng::TypeBuilder<AsyncSceneLoader>& t) {
    t.Method("LoadScene", &AsyncSceneLoader::LoadScene).Method("Inscreace", &AsyncSceneLoader::Inscreace);
  }

  void LoadScene(std::string scene);
  // One spinner step.
  void Inscreace();

 private:
  eng::Routine LoadRoutine(std::string scene);
};
