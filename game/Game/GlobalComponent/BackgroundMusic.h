#pragma once
// The one music source of the run, on an object that survives scene loads: a random playlist in the
// menu, a loop during a timed quest, and lent to the radio in a vehicle that has one.
#include <vector>

#include "eng/audio/AudioClip.h"
#include "Core/SceneSingleton.h"
#include "eng/core/Component.h"

namespace eng {
class AudioSource;
}

class BackgroundMusic : public eng::Behaviour {
  ENG_TYPE(BackgroundMusic, eng::Behaviour)

 public:
  using Singleton = SceneSingleton<BackgroundMusic, SingletonRegistration::FirstWinsOthersGo, SingletonMissing::Null>;

  std::vector<eng::AudioClipPtr> Clips;  // the menu playlist
  eng::AudioClipPtr TimeQuestClip;
  bool PlayBackgroundInGameScene = false;
  float MusicVolumeFactor = 0.5f;  // share of the music volume given by each announcement
  eng::Ref<eng::AudioSource> _thisAudio;
  bool playClips = false;

  static void Reflect(eng::TypeBuilder<BackgroundMusic>& t);

  eng::AudioSource* GetAudioSource() const;
  void PlayTimeQuestClip();
  void StopTimeQuestClip();

  void Awake() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  void WorkOutPlayClips();
  int sceneLoadedCallback_ = 0;
};
