/*
 * Keeps the effects and music volumes behind one lazily built object and passes changes on through
 * multicast events. The setters and the mute switches all converge on SetSoundValue and
 * SetMusicValue, which announce the effective volume and then remember and store the raw one.
 * Muting therefore alters what listeners are told, not what the settings keep.
 */
#include "Game/Managers/SoundManager.h"

#include <memory>

#include "Core/BaseProfile.h"
#include "eng/audio/AudioSource.h"

namespace Game::Managers {

namespace {
std::unique_ptr<SoundManager>& Slot() {
  static std::unique_ptr<SoundManager> instance;
  return instance;
}
}  // namespace

SoundManager& SoundManager::Instance() {
  auto& slot = Slot();
  // The constructor is private, which rules out make_unique. A reference obtained earlier dangles
  // once ResetInstance has emptied the slot.
  if (!slot) slot.reset(new SoundManager());
  return *slot;
}

void SoundManager::ResetInstance() { Slot().reset(); }

SoundManager::SoundManager() : _soundValue(BaseProfile::SoundVolume()), _musicValue(BaseProfile::MusicVolume()) {}

float SoundManager::GetValueByType(SoundType type) const {
  return type == SoundType::Music ? _musicValue : _soundValue;
}

void SoundManager::SetSoundValue(float value) {
  // Each group applies its own flag: with only _soundMuted set, a value of 0.6 sends 0 to
  // SoundChanged and 0.6 to GameSoundChanged, and 0.6 is stored.
  SoundChanged(_soundMuted ? 0.0f : value);
  GameSoundChanged(_gameSoundMuted ? 0.0f : value);
  _soundValue = value;
  BaseProfile::SetSoundVolume(value);
}

void SoundManager::SetMusicValue(float value) {
  MusicChanged(_musicMuted ? 0.0f : value);
  _musicValue = value;
  BaseProfile::SetMusicVolume(value);
}

void SoundManager::SetValueByType(float value, SoundType type) {
  if (type == SoundType::Music)
    SetMusicValue(value);
  else
    SetSoundValue(value);
}

void SoundManager::SetSoundMuted(bool value) {
  // The flag has to change first, because SetSoundValue reads it while announcing.
  _soundMuted = value;
  SetSoundValue(_soundValue);
}

void SoundManager::SetGameSoundMuted(bool value) {
  _gameSoundMuted = value;
  SetSoundValue(_soundValue);
}

void SoundManager::SetMusicMuted(bool value) {
  _musicMuted = value;
  SetMusicValue(_musicValue);
}

void SoundManager::AddValueChangeByType(SoundType type, ValueChanged listener) {
  switch (type) {
    case SoundType::Sound:
      SoundChanged.Add(std::move(listener));
      break;
    case SoundType::Music:
      MusicChanged.Add(std::move(listener));
      break;
    case SoundType::GameSound:
      GameSoundChanged.Add(std::move(listener));
      break;
  }
}

void SoundManager::PlaySoundAtPosition(const eng::AudioClipPtr& clip, const eng::Vector3& position,
                                       SoundType type) {
  eng::AudioSource::PlayClipAtPoint(clip, position, Instance().GetValueByType(type));
}

}  // namespace Game::Managers
