/*
 * Plays one station at a time on the audio source of BackgroundMusic. EnableRadio comes first: it
 * fetches the source and sets isPlay, without which Update and FixedUpdate do nothing. Switching,
 * by axis or by method, goes through SwitchAway, which records the time and clip position in the
 * station being left; EnableStation later uses that record to choose clip and position.
 * FixedUpdate starts another clip once the source has fallen silent.
 */
#include "Game/GlobalComponent/RadioManager.h"

#include <algorithm>

#include "Game/GlobalComponent/BackgroundMusic.h"
#include "Game/Managers/GameManager.h"
#include "eng/audio/AudioSource.h"
#include "eng/core/Log.h"
#include "eng/core/Random.h"
#include "eng/core/Time.h"
#include "eng/input/VirtualInput.h"
#include "eng/ui/Graphics.h"
#include "eng/audio/AudioFields.h"
#include "eng/render/AssetFields.h"

namespace Game::GlobalComponent {

void RadioManager::RadioStation::DescribeFields(eng::RecordFields<RadioStation>& d) {
  d.Member("Name", &RadioStation::Name).Member("LogoSprite", &RadioStation::LogoSprite).Member("AudioClips", &RadioStation::AudioClips);
}

void RadioManager::Reflect(eng::TypeBuilder<RadioManager>& t) {
  t.Field("RadioPanel", &RadioManager::RadioPanel)
      .Field("RadioLogoImage", &RadioManager::RadioLogoImage)
      .Field("RadioNameText", &RadioManager::RadioNameText)
      .Field("Stations", &RadioManager::Stations)
      .Method("EnableRadio", &RadioManager::EnableRadio)
      .Method("DisableRadio", &RadioManager::DisableRadio)
      .Method("NextStation", &RadioManager::NextStation)
      .Method("PrevStation", &RadioManager::PrevStation);
}

RadioManager* RadioManager::Instance() { return Singleton::Get(); }

void RadioManager::Awake() { Singleton::Register(this); }

int RadioManager::GetRandomIndex(int start, int end, int avoid) {
  // The callers here pass 0 as start, so a station with a single clip repeats it.
  if (end - start <= 1) return 0;
  if (avoid < start || avoid >= end) return eng::Random::Range(start, end);
  // One fewer choice, stepping over the avoided index.
  int r = eng::Random::Range(start, end - 1);
  // For [0, 4) avoiding 2 the draw is 0, 1 or 2, and 2 becomes 3, so the three allowed indices are
  // equally likely.
  return r >= avoid ? r + 1 : r;
}

void RadioManager::EnableRadio() {
  if (BlockRadio) return;
  if (eng::GameObject* panel = RadioPanel.get()) panel->SetActive(true);
  isPlay = true;
  BackgroundMusic* music = BackgroundMusic::Singleton::GetOrNull();
  audioSource = music ? music->GetAudioSource() : nullptr;
  if (!audioSource) eng::Log::Warning("RadioManager: there is no music source to play the radio on");
  if (Stations.empty()) return;
  currentRadioIndex = eng::Random::Range(0, static_cast<int>(Stations.size()));
  EnableStation(currentRadioIndex);
}

void RadioManager::DisableRadio() {
  if (!isPlay) return;
  if (eng::GameObject* panel = RadioPanel.get()) panel->SetActive(false);
  isPlay = false;
  if (eng::AudioSource* s = audioSource.get(); s && s->isPlaying()) s->Stop();
}

void RadioManager::ShowStation(const RadioStation& station) {
  if (eng::Image* logo = RadioLogoImage.get()) logo->sprite = station.LogoSprite;
  if (eng::Text* label = RadioNameText.get()) label->SetText(station.Name);
  if (Game::Managers::GameManager::ShowDebugs) eng::Log::Debug(station.Name);
  if (RadioNameMessage) RadioNameMessage(station.Name);
}

void RadioManager::EnableStation(int index) {
  if (index < 0 || index >= static_cast<int>(Stations.size())) return;
  RadioStation& st = Stations[static_cast<size_t>(index)];
  ShowStation(st);
  eng::AudioSource* s = audioSource.get();
  if (st.AudioClips.empty()) {
    // The previous station's clip would otherwise go on under this station's name.
    if (s) s->Stop();
    return;
  }
  int clipCount = static_cast<int>(st.AudioClips.size());
  st.CurrentClipIndex = std::clamp(st.CurrentClipIndex, 0, clipCount - 1);
  const eng::AudioClipPtr& last = st.AudioClips[static_cast<size_t>(st.CurrentClipIndex)];
  float elapsed = eng::Time::fixedTime() - st.LastTime;
  float remaining = (last ? last->length() : 0.0f) - st.LastClipTime;
  // A 180 s clip left at 60 has 120 s remaining. Back after 30 s, 31.5 is below 120 and it resumes
  // at 90; back after 119 s, 120.5 is not, so another clip is drawn.
  if (elapsed + ClipOffset < remaining) {
    float resume = st.LastClipTime + elapsed;
    // On a first visit LastTime and LastClipTime are 0, so resume is the whole physics time so
    // far; PlayClip limits it to fit the newly drawn clip.
    if (!st.StationEnabled) st.CurrentClipIndex = GetRandomIndex(0, clipCount, st.CurrentClipIndex);
    PlayClip(st.AudioClips[static_cast<size_t>(st.CurrentClipIndex)], resume);
  } else {
    st.CurrentClipIndex = GetRandomIndex(0, clipCount, st.CurrentClipIndex);
    // Passing 0 makes PlayClip pick a random spot, as if tuning in mid-song.
    PlayClip(st.AudioClips[static_cast<size_t>(st.CurrentClipIndex)], 0);
  }
  st.StationEnabled = true;
}

void RadioManager::PlayClip(const eng::AudioClipPtr& clip, float position) {
  eng::AudioSource* s = audioSource.get();
  if (!s) return;
  if (!clip) {
    s->Stop();
    return;
  }
  // A clip shorter than the offset starts at its beginning rather than before it.
  float limit = std::max(0.0f, clip->length() - ClipOffset);
  float at = position == 0 ? eng::Random::Range(0.0f, limit) : std::clamp(position, 0.0f, limit);
  s->SetClip(clip);
  s->SetTime(at);
  if (!s->isPlaying()) s->Play();
}

void RadioManager::SwitchAway(int step) {
  if (Stations.empty()) return;
  RadioStation& st = Stations[static_cast<size_t>(std::clamp(currentRadioIndex, 0, static_cast<int>(Stations.size()) - 1))];
  // Time and position are recorded before EnableStation, which may change the source's clip and
  // time and, with a single station, reads this very record.
  st.LastTime = eng::Time::fixedTime();
  eng::AudioSource* s = audioSource.get();
  st.LastClipTime = s ? s->time() : 0.0f;
  int n = static_cast<int>(Stations.size());
  // Adding n handles the negative remainder in C++: from station 0 with step -1 and 4 stations, -1
  // becomes 3.
  currentRadioIndex = ((currentRadioIndex + step) % n + n) % n;
  EnableStation(currentRadioIndex);
}

void RadioManager::NextStation() { SwitchAway(1); }

void RadioManager::PrevStation() { SwitchAway(-1); }

void RadioManager::Update() {
  if (!isPlay) return;
  float v = eng::input::VirtualInput::Current().GetAxis(RadioAxisName);
  // Switching happens on release, so holding the axis changes station once: readings 0, 1, 1, 0
  // call NextStation at the last one.
  if (v == 0) {
    if (prevRadioInput > 0) NextStation();
    else if (prevRadioInput < 0) PrevStation();
  }
  prevRadioInput = v;
}

void RadioManager::FixedUpdate() {
  if (!isPlay || Stations.empty()) return;
  eng::AudioSource* s = audioSource.get();
  if (!s || s->isPlaying()) return;
  RadioStation& st = Stations[static_cast<size_t>(std::clamp(currentRadioIndex, 0, static_cast<int>(Stations.size()) - 1))];
  if (st.AudioClips.empty()) return;
  st.CurrentClipIndex = GetRandomIndex(0, static_cast<int>(st.AudioClips.size()), st.CurrentClipIndex);
  const eng::AudioClipPtr& clip = st.AudioClips[static_cast<size_t>(st.CurrentClipIndex)];
  // The source stays silent, so the next physics step draws again.
  if (!clip) return;
  // From the very beginning: the next song starts where songs start.
  s->SetClip(clip);
  // PlayClip is not used here because it takes 0 as a request for a random position.
  s->SetTime(0);
  s->Play();
}

}  // namespace Game::GlobalComponent
