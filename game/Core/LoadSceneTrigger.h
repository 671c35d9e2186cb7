#pragma once
// Starts a scene controller's load when its scene starts or when a key goes down: the publisher scene's
// hand-over and the menu's "start the game" key, until those scenes get their own panels.
#include "Core/LoadSceneController.h"
#include "eng/core/Component.h"
#include "eng/input/KeyCode.h"

class LoadSceneTrigger : public eng::Behaviour {
  ENG_TYPE(LoadSceneTrigger, eng::Behaviour)

 public:
  eng::Ref<LoadSceneController> Controller;
  bool OnStart = false;
  // None: no key.
  eng::KeyCode Key = eng::KeyCode::None;

  static void Reflect(eng::TypeBuilder<LoadSceneTrigger>& t);

  // Starts the load once; later presses are ignored while it runs, so a held or repeated key cannot queue
  // loads. After a failed load the next press starts it again.
  void Trigger();
  void Start() override;
  void Update() override;

 private:
  bool triggered_ = false;
};
