#pragma once
// One-shot sounds at a point in the world. Each plays on a pooled sound object put at the point, which
// goes back to its pool once the clip has ended (on game time, so a pause keeps it). Sounds are chosen
// by clip, by configured name, or by kind (a random one of the kind's configured sounds).
#include <string>
#include <vector>

#include "Game/GlobalComponent/TypeOfSound.h"
#include "Core/SceneSingleton.h"
#include "eng/audio/AudioClip.h"
#include "eng/core/Component.h"
#include "eng/core/GameObject.h"
#include "eng/math/Vector3.h"

namespace eng {
class AudioSource;
}

namespace Game::GlobalComponent {

class PointSoundManager : public eng::Behaviour {
  ENG_TYPE(PointSoundManager, eng::Behaviour)

 public:
  struct AudioClipConfig {
    std::string name;
    eng::Ref<eng::GameObject> specificPointSound;  // played on this template instead of the default
    eng::AudioClipPtr clip;
    float volume = 1;  // the clip's share of the volume
    TypeOfSound type = TypeOfSound::None;
    // Scene data: {"name":"QwestFailed","clip":"Audio/QwestFailed","volume":1,"type":-1,"specificPointSound":null}
    static void DescribeFields(eng::RecordFields<AudioClipConfig>& d);
  };

  // The default sound object: its root carries an audio source.
  eng::Ref<eng::GameObject> pointSound;
  // The sound object of Play3DSoundOnPoint, set up for sound placed in the world.
  eng::Ref<eng::GameObject> SamplePointSound3D;
  float Volume = 1;  // the manager's share of the sound volume
  std::vector<AudioClipConfig> AudioClips;
  float currentVolume = 1;  // applied to sounds started now

  static void Reflect(eng::TypeBuilder<PointSoundManager>& t);

  // The registered manager; none (with an error in the log) when no manager has woken.
  static PointSoundManager* Instance();

  // Each returns the source that plays, or nullptr when nothing was played.
  eng::AudioSource* PlaySoundAtPoint(const eng::Vector3& position, TypeOfSound type);
  eng::AudioSource* PlaySoundAtPoint(const eng::Vector3& position, const std::string& soundName);
  eng::AudioSource* PlaySoundAtPoint(const eng::Vector3& position, const eng::AudioClipPtr& clip, float volume);
  eng::AudioSource* PlayCustomClipAtPoint(const eng::Vector3& position, const eng::AudioClipPtr& clip,
                                          eng::GameObject* soundTemplate = nullptr);
  eng::AudioSource* Play3DSoundOnPoint(const eng::Vector3& position, const eng::AudioClipPtr& clip);
  eng::AudioSource* PlaySound(const eng::AudioClipPtr& clip, const eng::Vector3& position, float volume,
                              eng::GameObject* soundTemplate = nullptr);

  void Awake() override;

 private:
  eng::AudioSource* PlayConfig(const AudioClipConfig& config, const eng::Vector3& position);

  using Singleton = SceneSingleton<PointSoundManager, SingletonRegistration::FirstWins, SingletonMissing::LogError>;
  friend Singleton;  // reads the error text below
  static constexpr const char* kNotInitialized = "PointSoundManager is no initialized";
};

}  // namespace Game::GlobalComponent
