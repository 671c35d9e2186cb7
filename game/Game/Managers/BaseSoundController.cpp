/*
 * Applies the manager's volumes to an audio source, once on waking and again at each announcement.
 * BaseSoundController does the applying through a listener it adds to one of two events.
 * LocalSoundManager works the other way, passing slider values into the same manager.
 */
#include "Game/Managers/BaseSoundController.h"

#include "Game/Managers/SoundManager.h"
#include "eng/audio/AudioSource.h"
#include "eng/core/GameObject.h"
#include "eng/core/Fields.h"

namespace Game::Managers {

void BaseSoundController::Awake() {
  auto* source = GetComponent<eng::AudioSource>();
  if (!source) return;
  SoundManager& sounds = SoundManager::Instance();
  // With sound at 0.8 and VolumeEffect 0.5 the source plays at 0.4; a music player with music at
  // 0.5 ends at 0.2.
  float volume = sounds.GetSoundValue() * VolumeEffect;
  if (IsMusicPlayer) volume *= sounds.GetMusicValue();
  source->SetVolume(volume);

  // The listener can outlive this object, so it holds references and does nothing once either
  // target is gone.
  eng::Ref<eng::AudioSource> src(source);
  eng::Ref<BaseSoundController> self(this);
  auto listener = [src, self](float v) {
    eng::AudioSource* s = src.get();
    BaseSoundController* c = self.get();
    if (!s || !c) return;
    float applied = c->VolumeEffect * v;
    // The announced value replaces the sound volume only; the music volume is read from the
    // manager at that moment.
    if (c->IsMusicPlayer) applied *= SoundManager::Instance().GetMusicValue();
    s->SetVolume(applied);
  };
  // The event is picked once, here: changing IsInGameSound later has no effect, whereas
  // VolumeEffect and IsMusicPlayer are read at each announcement.
  if (IsInGameSound)
    sounds.GameSoundChanged.Add(listener);
  else
    sounds.SoundChanged.Add(listener);
}

void LocalSoundManager::SetSoundVolume(float value) { SoundManager::Instance().SetSoundValue(value); }

void LocalSoundManager::SetMusicVolume(float value) { SoundManager::Instance().SetMusicValue(value); }

void LocalSoundManager::Start() {
  // Feeds the manager's current values back through the setters the sliders use.
  SoundManager& sounds = SoundManager::Instance();
  SetSoundVolume(sounds.GetSoundValue());
  SetMusicVolume(sounds.GetMusicValue());
}

void BaseSoundController::Reflect(eng::TypeBuilder<BaseSoundController>& t) {
  t.Field("VolumeEffect", &BaseSoundController::VolumeEffect)
      .Field("IsInGameSound", &BaseSoundController::IsInGameSound)
      .Field("IsMusicPlayer", &BaseSoundController::IsMusicPlayer);
}

void LocalSoundManager::Reflect(eng::TypeBuilder<LocalSoundManager>& t) {
  t.Method("SetSoundVolume", &LocalSoundManager::SetSoundVolume)
      .Method("SetMusicVolume", &LocalSoundManager::SetMusicVolume);
}

}  // namespace Game::Managers
