#include "Core/LoadSceneTrigger.h"

#include "eng/core/Log.h"
#include "eng/input/Input.h"

ENG_REGISTER_TYPE(LoadSceneTrigger);

void LoadSceneTrigger::Trigger() {
  if (triggered_) return;
  LoadSceneController* controller = Controller.get();
  if (!controller) {
    eng::Log::Error("LoadSceneTrigger on '" + name() + "': no scene controller is set");
    return;
  }
  triggered_ = true;
  controller->Load();
}

void LoadSceneTrigger::Start() {
  if (OnStart) Trigger();
}

void LoadSceneTrigger::Update() {
  if (Key != eng::input::KeyCode::None && eng::input::Input::GetKeyDown(Key)) Trigger();
}
