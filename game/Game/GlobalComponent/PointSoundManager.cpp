/*
 * Turns a request for a sound into a clip, a volume and a template, then plays it on a pooled copy
 * of that template. The variants by kind, name or clip all end in PlaySound, which takes the copy
 * from PoolManager, starts the clip and schedules the copy's return. They share currentVolume,
 * which Awake sets and the GameSoundChanged handler keeps up to date. It is read when a sound
 * starts, so a later change does not reach sounds already playing.
 */
#include "Game/GlobalComponent/PointSoundManager.h"

#include <stdexcept>

#include "Game/GlobalComponent/PoolManager.h"
#include "Game/Managers/SoundManager.h"
#include "eng/audio/AudioSource.h"
#include "eng/core/Log.h"
#include "eng/core/Random.h"
#include "eng/core/Transform.h"
#include "eng/audio/AudioFields.h"

namespace Game::GlobalComponent {

void PointSoundManager::AudioClipConfig::DescribeFields(eng::RecordFields<AudioClipConfig>& d) {
  d.Member("name", &AudioClipConfig::name)
      .Member("specificPointSound", &AudioClipConfig::specificPointSound)
      .Member("clip", &AudioClipConfig::clip)
      .Member("volume", &AudioClipConfig::volume)
      .Member("type", &AudioClipConfig::type);
}

using Game::Managers::SoundManager;

void PointSoundManager::Reflect(eng::TypeBuilder<PointSoundManager>& t) {
  t.Field("pointSound", &PointSoundManager::pointSound)
      .Field("SamplePointSound3D", &PointSoundManager::SamplePointSound3D)
      .Field("Volume", &PointSoundManager::Volume)
      .Field("AudioClips", &PointSoundManager::AudioClips);
}

PointSoundManager* PointSoundManager::Instance() {
  return Singleton::Get();
}

void PointSoundManager::Awake() {
  Singleton::Register(this);
  SoundManager& sounds = SoundManager::Instance();
  // Gives the volume in force until the first change is announced: a sound value of 0.5 with
  // Volume 0.8 makes 0.4.
  currentVolume = sounds.GetSoundValue() * Volume;
  // The announced value is already the sound volume (0 while paused), so it alone scales Volume;
  // multiplying by the stored volume as well would count the sound volume twice.
  eng::Ref<PointSoundManager> self(this);
  // The handler holds a Ref instead of the bare pointer, so an announcement that comes after the
  // manager is gone finds null and does nothing.
  sounds.GameSoundChanged.Add([self](float v) {
    if (PointSoundManager* m = self.get()) m->currentVolume = m->Volume * v;
  });
}

eng::AudioSource* PointSoundManager::PlaySoundAtPoint(const eng::Vector3& position, TypeOfSound type) {
  // Holds pointers into AudioClips, which stay good only while that vector is unchanged; the pick
  // is used before anything else can touch it.
  std::vector<const AudioClipConfig*> ofType;
  for (const AudioClipConfig& c : AudioClips)
    if (c.type == type) ofType.push_back(&c);
  if (ofType.empty()) {
    eng::Log::Error("Wrong type");
    return nullptr;
  }
  const AudioClipConfig& pick = *ofType[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(ofType.size())))];
  return PlayConfig(pick, position);
}

eng::AudioSource* PointSoundManager::PlaySoundAtPoint(const eng::Vector3& position, const std::string& soundName) {
  const AudioClipConfig* found = nullptr;
  for (const AudioClipConfig& c : AudioClips)
    if (c.name == soundName) found = &c;  // the last of that name wins
  if (!found) {
    eng::Log::Error("Wrong sound name");
    return nullptr;
  }
  return PlayConfig(*found, position);
}

eng::AudioSource* PointSoundManager::PlaySoundAtPoint(const eng::Vector3& position, const eng::AudioClipPtr& clip,
                                                      float volume) {
  return PlaySound(clip, position, currentVolume * volume);
}

eng::AudioSource* PointSoundManager::PlayCustomClipAtPoint(const eng::Vector3& position, const eng::AudioClipPtr& clip,
                                                           eng::GameObject* soundTemplate) {
  return PlaySound(clip, position, currentVolume, soundTemplate);
}

eng::AudioSource* PointSoundManager::Play3DSoundOnPoint(const eng::Vector3& position, const eng::AudioClipPtr& clip) {
  // With SamplePointSound3D unset this passes null, and PlaySound falls back to pointSound.
  return PlaySound(clip, position, currentVolume, SamplePointSound3D.get());
}

eng::AudioSource* PointSoundManager::PlayConfig(const AudioClipConfig& config, const eng::Vector3& position) {
  // The shares multiply: currentVolume 0.4 and a config volume of 0.5 play at 0.2.
  return PlaySound(config.clip, position, currentVolume * config.volume, config.specificPointSound.get());
}

// Uses the volume as given; currentVolume is applied by the callers above, so a direct caller has
// to include it if wanted.
eng::AudioSource* PointSoundManager::PlaySound(const eng::AudioClipPtr& clip, const eng::Vector3& position,
                                               float volume, eng::GameObject* soundTemplate) {
  // Checked before a copy is taken, so a missing clip leaves nothing to give back.
  if (!clip) return nullptr;
  eng::GameObject* prefab = soundTemplate ? soundTemplate : pointSound.get();
  if (!prefab) {
    eng::Log::Error("PointSoundManager '" + name() + "': no sound object template for '" + clip->name() + "'");
    return nullptr;
  }
  PoolManager* pool = PoolManager::InstanceOrNull();
  if (!pool) {
    eng::Log::Error("PointSoundManager: PoolManager is not initialized");
    return nullptr;
  }
  eng::GameObject* copy = nullptr;
  try {
    copy = pool->GetFromPool(prefab, position, eng::Quaternion::identity());
  } catch (const std::runtime_error& e) {
    // A full pool drops this sound; play goes on.
    eng::Log::Error(std::string("PointSoundManager: ") + e.what());
    return nullptr;
  }
  auto* source = copy->GetComponent<eng::AudioSource>();
  if (!source) {
    eng::Log::Error("PointSoundManager: sound object '" + prefab->name() + "' has no audio source");
    // Given back at once, since no delayed return has been scheduled yet and the copy would
    // otherwise stay in use.
    pool->ReturnToPool(copy);
    return nullptr;
  }
  source->SetClip(clip);
  source->SetVolume(volume);
  source->Play();
  // The source handed to the caller belongs to this sound only until the delay ends; after that
  // the copy may be playing another one.
  pool->ReturnToPoolWithDelay(copy, clip->length());
  return source;
}

}  // namespace Game::GlobalComponent

