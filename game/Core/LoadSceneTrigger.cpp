/*
 * Funnels the scene start and the key press into Trigger, where triggered_ acts as a latch. The
 * latch is released only once the controller stops reporting Loading.
 */
#include "Core/LoadSceneTrigger.h"

#include "eng/core/Log.h"
#include "eng/input/Input.h"
#include "eng/core/Fields.h"

void LoadSceneTrigger::Trigger() {
  LoadSceneController* controller = Controller.get();
  // A load that failed left this scene in place: the player may start it again.
  if (triggered_ && controller && !controller->Loading()) triggered_ = false;
  if (triggered_) return;
  // Returns before the latch is set, so a controller assigned later can still be started by the
  // next press.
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
  if (Key != eng::KeyCode::None && eng::Input::GetKeyDown(Key)) Trigger();
}

void LoadSceneTrigger::Reflect(eng::TypeBuilder<LoadSceneTrigger>& t) {
  t.Field("Controller", &LoadSceneTrigger::Controller)
      .Field("OnStart", &LoadSceneTrigger::OnStart)
      .Field("Key", &LoadSceneTrigger::Key)
      .Method("Trigger", &LoadSceneTrigger::Trigger);
}
