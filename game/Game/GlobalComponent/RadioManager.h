#pragma once
// The in-vehicle radio: plays stations on the borrowed music source. A station the player comes back to
// seems to have played on meanwhile; stations are switched with the "Radio" axis.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "eng/audio/AudioClip.h"
#include "Core/SceneSingleton.h"
#include "eng/core/Component.h"
#include "eng/core/GameObject.h"

namespace eng {
class AudioSource;
class Sprite;
}  // namespace eng

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace Game::GlobalComponent {

class RadioManager : public eng::Behaviour {
  ENG_TYPE(RadioManager, eng::Behaviour)

 public:
  // Clips are never started closer than this to their end.
  static constexpr float ClipOffset = 1.5f;
  static inline const char* const RadioAxisName = "Radio";

  struct RadioStation {
    std::string Name;
    std::shared_ptr<eng::Sprite> LogoSprite;
    std::vector<eng::AudioClipPtr> AudioClips;
    int CurrentClipIndex = 0;
    bool StationEnabled = false;  // tuned before
    float LastTime = 0;           // physics-step game time when the player last switched away
    float LastClipTime = 0;       // the playback position then
    // Scene data: {"Name":"Pop","AudioClips":["Audio/RadioPop1","Audio/RadioPop2"]}; the rest is play state.
    static void DescribeFields(eng::RecordFields<RadioStation>& d);
  };

  eng::Ref<eng::GameObject> RadioPanel;   // may be empty
  eng::Ref<eng::Image> RadioLogoImage;  // may be empty
  eng::Ref<eng::Text> RadioNameText;    // may be empty
  std::vector<RadioStation> Stations;
  bool BlockRadio = false;  // while set the radio cannot be switched on
  int currentRadioIndex = 0;
  eng::Ref<eng::AudioSource> audioSource;
  bool isPlay = false;
  float prevRadioInput = 0;

  // Posts the tuned station's name as an in-game message; the message log sets it up.
  static inline std::function<void(const std::string&)> RadioNameMessage;

  static void Reflect(eng::TypeBuilder<RadioManager>& t);

  // The registered radio, or nullptr.
  static RadioManager* Instance();
  // A random index in [start, end) other than `avoid`; 0 when the range holds one index or none.
  static int GetRandomIndex(int start, int end, int avoid);

  void EnableRadio();
  void DisableRadio();
  void NextStation();
  void PrevStation();

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  void EnableStation(int index);
  void SwitchAway(int step);
  // Starts the clip at `position` (kept at least ClipOffset before its end); at exactly 0 somewhere at random.
  void PlayClip(const eng::AudioClipPtr& clip, float position);
  void ShowStation(const RadioStation& station);

  using Singleton = SceneSingleton<RadioManager, SingletonRegistration::LastWins, SingletonMissing::Null>;
};

}  // namespace Game::GlobalComponent
