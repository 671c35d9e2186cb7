#pragma once
// Keeps the audio source of its object at its share of the sound volume (and of the music volume for a
// music player), following the volume announcements.
#include "eng/core/Component.h"

namespace Game::Managers {

class BaseSoundController : public eng::Behaviour {
  ENG_TYPE(BaseSoundController, eng::Behaviour)

 public:
  float VolumeEffect = 1;     // the source's share of the volume
  bool IsInGameSound = false;  // follow the in-game sound event (silent while paused)
  bool IsMusicPlayer = false;  // also scale by the music volume

  static void Reflect(eng::TypeBuilder<BaseSoundController>& t);
  void Awake() override;
};

// On the settings screen: the volume sliders call these.
class LocalSoundManager : public eng::Behaviour {
  ENG_TYPE(LocalSoundManager, eng::Behaviour)

 public:
  static void Reflect(eng::TypeBuilder<LocalSoundManager>& t);
  void SetSoundVolume(float value);
  void SetMusicVolume(float value);
  void Start() override;
};

}  // namespace Game::Managers
