#pragma once
// A police car's siren, light bar and minimap marks: on while a seated driver drives the car, off when the
// driver's exit completes or the car goes back to its pool.
#include <optional>

#include "Game/GlobalComponent/IInitable.h"
#include "Game/GlobalComponent/SlowUpdateProc.h"
#include "eng/audio/AudioClip.h"
#include "eng/core/Component.h"
#include "eng/core/Routine.h"

namespace eng {
class AudioSource;
}

namespace Game::Vehicle {

class DummyDriver;

class PoliceSiren : public eng::Behaviour, public GlobalComponent::IInitable {
  ENG_TYPE(PoliceSiren, eng::Behaviour)

 public:
  static constexpr int ChangeMarkerWaitingFrame = 15;
  static constexpr float FindDriverDelay = 0.2f;

  eng::Ref<eng::GameObject> BlueLight;
  eng::Ref<eng::GameObject> RedLight;
  eng::Ref<eng::GameObject> BlueMark;
  eng::Ref<eng::GameObject> RedMark;
  float ChangeLightTime = 0.5f;
  eng::Ref<eng::AudioSource> SirenAudioSource;
  eng::AudioClipPtr SirenSound;

  static void Reflect(eng::TypeBuilder<PoliceSiren>& t);

  void Awake() override;
  void FixedUpdate() override;

  void Init() override;
  void DeInit() override;
  void InitDummyDriver();

  bool Working() const { return working; }
  bool ActiveRedLight() const { return activeRedLight; }
  bool ActiveRedMark() const { return activeRedMark; }
  DummyDriver* CurrentDummyDriver() const { return currentDummyDriver.get(); }

 private:
  void ChangeLight();
  eng::Routine MarkRoutine();

  bool working = false;
  bool activeRedLight = false;
  bool activeRedMark = false;
  std::optional<GlobalComponent::SlowUpdateProc> slowUpdateProc;
  eng::Ref<DummyDriver> currentDummyDriver;
  int exitToken = -1;
};

}  // namespace Game::Vehicle
