#pragma once
// The two volumes of the game (sound effects and music, 0..1, kept in the stored settings) and the three
// mute flags that silence groups of listeners without touching what is stored. A change is announced
// first and stored after, so a listener that reads the volume during the event still sees the old one.
// Main thread only.
#include <functional>

#include "Core/Multicast.h"
#include "eng/audio/AudioClip.h"
#include "eng/math/Vector3.h"

namespace Game::Managers {

class SoundManager {
 public:
  // Sound and GameSound address the same volume; they differ only in the event they name.
  enum class SoundType : int { Sound = 0, Music = 1, GameSound = 2 };
  using ValueChanged = std::function<void(float)>;

  // Created on first use (loading both volumes) and kept for the whole run.
  static SoundManager& Instance();

  // Nobody removes listeners: each one checks its own object still exists before acting.
  Multicast<float> SoundChanged;
  Multicast<float> GameSoundChanged;
  Multicast<float> MusicChanged;

  // The stored volumes; mute flags ignored.
  float GetSoundValue() const { return _soundValue; }
  float GetMusicValue() const { return _musicValue; }
  float GetValueByType(SoundType type) const;

  void SetSoundValue(float value);
  void SetMusicValue(float value);
  void SetValueByType(float value, SoundType type);

  // Setting a flag re-announces the current volume of its group (and stores it again).
  bool SoundMuted() const { return _soundMuted; }
  void SetSoundMuted(bool value);
  bool GameSoundMuted() const { return _gameSoundMuted; }
  void SetGameSoundMuted(bool value);
  bool MusicMuted() const { return _musicMuted; }
  void SetMusicMuted(bool value);

  void AddValueChangeByType(SoundType type, ValueChanged listener);

  // Plays the clip once at a point in the world, at the volume of its type (mute flags ignored).
  static void PlaySoundAtPosition(const eng::AudioClipPtr& clip, const eng::Vector3& position, SoundType type);

  // Drops the manager, its listeners and flags; the next Instance() loads the stored volumes anew.
  // For isolated test runs only: the game never ends the manager.
  static void ResetInstance();

 private:
  SoundManager();

  bool _soundMuted = false;
  bool _gameSoundMuted = false;
  bool _musicMuted = false;
  float _soundValue = 1;
  float _musicValue = 1;
};

}  // namespace Game::Managers
