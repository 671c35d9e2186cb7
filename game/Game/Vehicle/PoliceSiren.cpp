/*
 * Runs a police car's siren, lights and map marks while a dummy driver is found in the car. Init
 * sets the clip and schedules InitDummyDriver, which subscribes to the driver's exit and starts
 * the sound and both blinkers. DeInit switches everything off and drops the subscription, and
 * Awake uses it to begin from that state.
 */
#include "Game/Vehicle/PoliceSiren.h"

#include "Game/Vehicle/DummyDriver.h"
#include "eng/audio/AudioSource.h"
#include "eng/audio/AudioFields.h"
#include "eng/core/Fields.h"
#include "eng/core/GameObject.h"

namespace Game::Vehicle {

namespace {

void Show(const eng::Ref<eng::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

}  // namespace

void PoliceSiren::Reflect(eng::TypeBuilder<PoliceSiren>& t) {
  t.Field("BlueLight", &PoliceSiren::BlueLight)
      .Field("RedLight", &PoliceSiren::RedLight)
      .Field("BlueMark", &PoliceSiren::BlueMark)
      .Field("RedMark", &PoliceSiren::RedMark)
      .Field("ChangeLightTime", &PoliceSiren::ChangeLightTime)
      .Field("SirenAudioSource", &PoliceSiren::SirenAudioSource)
      .Field("SirenSound", &PoliceSiren::SirenSound)
      .Method("InitDummyDriver", &PoliceSiren::InitDummyDriver);
}

void PoliceSiren::Awake() {
  slowUpdateProc.emplace([this] { ChangeLight(); }, ChangeLightTime);
  DeInit();
}

void PoliceSiren::Init() {
  // DeInit takes the clip off the source, so it has to be set again for each use.
  if (SirenSound && SirenAudioSource) SirenAudioSource->SetClip(SirenSound);
  Invoke("InitDummyDriver", FindDriverDelay);
}

void PoliceSiren::InitDummyDriver() {
  currentDummyDriver = GetComponentInChildren<DummyDriver>();
  DummyDriver* driver = currentDummyDriver.get();
  // A car without a driver stays dark and silent, since nothing here looks again before the next
  // Init.
  if (!driver) return;
  eng::Ref<PoliceSiren> self(this);
  exitToken = driver->DummyExitEvent.Add([self] {
    if (PoliceSiren* s = self.get()) s->DeInit();
  });
  if (eng::AudioSource* audio = SirenAudioSource.get()) audio->Play();
  StartRoutine(MarkRoutine());
  working = true;
}

void PoliceSiren::FixedUpdate() {
  // The lights blink on the fixed step, while the marks count rendered frames in MarkRoutine.
  if (working && slowUpdateProc) slowUpdateProc->ProceedOnFixedUpdate();
}

void PoliceSiren::ChangeLight() {
  activeRedLight = !activeRedLight;
  Show(RedLight, activeRedLight);
  Show(BlueLight, !activeRedLight);
}

eng::Routine PoliceSiren::MarkRoutine() {
  co_await eng::EndOfFrame{};
  while (true) {
    activeRedMark = !activeRedMark;
    Show(RedMark, activeRedMark);
    Show(BlueMark, !activeRedMark);
    // Fifteen frames per mark: at 60 frames a second the red and blue marks swap every quarter of
    // a second.
    for (int i = 0; i < ChangeMarkerWaitingFrame; ++i) co_await eng::EndOfFrame{};
  }
}

// When the driver's exit leads here, the subscription is removed from inside its own handler, so
// DummyExitEvent must allow removal while it is being raised.
void PoliceSiren::DeInit() {
  if (eng::AudioSource* audio = SirenAudioSource.get()) {
    audio->Stop();
    audio->SetClip(nullptr);
  }
  Show(BlueLight, false);
  Show(RedLight, false);
  Show(BlueMark, false);
  Show(RedMark, false);
  working = false;
  // A driver that went back to its pool by a ragdoll drop still holds this subscription; it must not
  // reach this car's siren from its next car.
  if (DummyDriver* driver = currentDummyDriver.get(); driver && exitToken >= 0) driver->DummyExitEvent.Remove(exitToken);
  exitToken = -1;
  currentDummyDriver.Reset();
  StopAllRoutines();
  // A call by name outlives the car's return; a car taken again within it would subscribe twice.
  CancelInvoke("InitDummyDriver");
}

}  // namespace Game::Vehicle
