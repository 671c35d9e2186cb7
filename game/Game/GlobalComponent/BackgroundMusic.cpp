/*
 * Drives one persistent audio source from three sides. Awake claims the singleton, sets the volume
 * and subscribes to music volume changes and scene loads; each load recomputes playClips and
 * silences the source. FixedUpdate then starts a playlist clip whenever playClips is set and the
 * source is idle. The quest methods take the same source over, holding the radio off until the
 * quest clip is stopped.
 */
#include "Game/GlobalComponent/BackgroundMusic.h"

#include "Core/BaseProfile.h"
#include "Core/Constants.h"
#include "Game/Character/PlayerInteractionsManager.h"
#include "Game/GlobalComponent/RadioManager.h"
#include "Game/Managers/SoundManager.h"
#include "eng/audio/AudioSource.h"
#include "eng/core/Engine.h"
#include "eng/core/Random.h"
#include "eng/core/Scene.h"
#include "eng/core/Fields.h"
#include "eng/audio/AudioFields.h"

using Game::GlobalComponent::RadioManager;
using Game::Managers::SoundManager;

void BackgroundMusic::Reflect(eng::TypeBuilder<BackgroundMusic>& t) {
  t.Field("Clips", &BackgroundMusic::Clips)
      .Field("TimeQuestClip", &BackgroundMusic::TimeQuestClip)
      .Field("PlayBackgroundInGameScene", &BackgroundMusic::PlayBackgroundInGameScene)
      .Field("MusicVolumeFactor", &BackgroundMusic::MusicVolumeFactor)
      .Method("PlayTimeQuestClip", &BackgroundMusic::PlayTimeQuestClip)
      .Method("StopTimeQuestClip", &BackgroundMusic::StopTimeQuestClip);
}

// The result is a snapshot taken in Awake and at scene loads, so a profile value that changes in
// between counts from the next load.
void BackgroundMusic::WorkOutPlayClips() {
  eng::Scene* active = eng::SceneManager::GetActiveScene();
  // The playlist waits for the first-run performance detection.
  playClips = active && active->name() == Constants::SceneName(Constants::Scenes::Menu) &&
              BaseProfile::ResolveValue<bool>("PerformanceDetected", false);
}

void BackgroundMusic::Awake() {
  WorkOutPlayClips();
  // Must come before the subscriptions: a rejected copy leaves with sceneLoadedCallback_ still 0,
  // so its OnDestroy removes nothing.
  if (!Singleton::Register(this)) return;  // the first one plays on; this copy's object goes
  eng::DontDestroyOnLoad(gameObject());
  _thisAudio = GetComponent<eng::AudioSource>();
  SoundManager& sounds = SoundManager::Instance();
  // The same share as every later announcement gives, so the level does not jump at the first one.
  if (eng::AudioSource* s = _thisAudio.get()) s->SetVolume(MusicVolumeFactor * sounds.GetMusicValue());
  eng::Ref<BackgroundMusic> self(this);
  sounds.MusicChanged.Add([self](float v) {
    BackgroundMusic* m = self.get();
    if (!m) return;
    if (eng::AudioSource* s = m->_thisAudio.get()) s->SetVolume(m->MusicVolumeFactor * v);
  });
  sceneLoadedCallback_ = eng::Engine::Current().AddSceneLoaded([self](eng::Scene&, eng::LoadSceneMode) {
    BackgroundMusic* m = self.get();
    if (!m) return;
    m->WorkOutPlayClips();
    // Stops whatever the last scene left playing, a looping quest clip included; in the menu
    // FixedUpdate then finds the source idle and starts the playlist.
    if (eng::AudioSource* s = m->_thisAudio.get()) s->Stop();
  });
}

void BackgroundMusic::OnDestroy() {
  if (sceneLoadedCallback_ != 0) {
    if (eng::Engine* e = eng::Engine::CurrentOrNull()) e->RemoveSceneCallback(sceneLoadedCallback_);
    sceneLoadedCallback_ = 0;
  }
}

// Falls back to a lookup on the object, so callers can get the source before Awake has filled
// _thisAudio.
eng::AudioSource* BackgroundMusic::GetAudioSource() const {
  if (eng::AudioSource* s = _thisAudio.get()) return s;
  return GetComponent<eng::AudioSource>();
}

void BackgroundMusic::FixedUpdate() {
  eng::AudioSource* s = _thisAudio.get();
  if (!playClips || !s || Clips.empty() || s->isPlaying()) return;
  size_t n = Clips.size();
  size_t pick = static_cast<size_t>(eng::Random::Range(0, static_cast<int>(n)));
  // Avoids an immediate repeat by moving one on, wrapping at the end: with 3 clips and clip 2
  // drawn again, (2 + 1) % 3 gives 0. A single clip gives 0 again and simply replays.
  if (Clips[pick] == s->clip()) pick = (pick + 1) % n;
  // An empty slot is skipped for this step only; the next physics step draws again.
  if (!Clips[pick]) return;
  s->SetClip(Clips[pick]);
  s->Play();
}

void BackgroundMusic::PlayTimeQuestClip() {
  if (RadioManager* radio = RadioManager::Instance()) {
    radio->DisableRadio();
    radio->BlockRadio = true;
  }
  eng::AudioSource* s = GetAudioSource();
  if (!s) return;
  s->SetClip(TimeQuestClip);
  s->SetLoop(true);
  if (!s->isPlaying()) s->Play();
}

void BackgroundMusic::StopTimeQuestClip() {
  RadioManager* radio = RadioManager::Instance();
  if (radio) radio->BlockRadio = false;
  if (eng::AudioSource* s = GetAudioSource()) {
    s->Stop();
    s->SetLoop(false);
  }
  // Comes last because the radio may borrow this source: stopping it afterwards would cut off what
  // the radio had just started.
  if (radio && Game::Character::PlayerInteractionsManager::InVehicleWithRadio()) radio->EnableRadio();
}
