#pragma once
// A zone of background sound (traffic hum, birds, water): a sphere or a box with looping pooled sound
// sources at its centre. The sources play while the player is inside, fade to their low level near the
// edge or while a nested zone plays, and stop when the player leaves.
#include <string>
#include <vector>

#include "eng/audio/AudioClip.h"
#include "eng/core/Component.h"
#include "eng/core/GameObject.h"
#include "eng/core/Routine.h"
#include "eng/math/Color.h"
#include "eng/math/Vector3.h"

namespace eng {
class AudioSource;
class BoxCollider;
class Transform;
}  // namespace eng

namespace Game::GlobalComponent {

class AmbientSoundPoint : public eng::Behaviour {
  ENG_TYPE(AmbientSoundPoint, eng::Behaviour)

 public:
  enum class ZoneType : int { Sphere = 0, Box = 1 };

  struct AmbientPoint {
    std::string Name;
    eng::Ref<eng::AudioSource> AudioSource;  // of its pooled object, set at set-up
    float CurrentVolume = 0;                 // the present share
    eng::AudioClipPtr AmbientSound;
    float MaxVolume = 1;  // share at full level
    float MinVolume = 0;  // share when faded down
    // Scene data: {"Name":"Birds","AmbientSound":"Audio/AmbientPark","MaxVolume":1,"MinVolume":0.1}; the
    // source and the present share are set up at run time.
    static void DescribeFields(eng::RecordFields<AmbientPoint>& d);
  };

  static inline const std::string AmbiantSoundLayerName = "AmbiantSound";
  static inline const std::string PointsParetName = "AudioSorses";
  static constexpr float MuteLerpSpeed = 0.5f;
  static constexpr float DetectTimeOut = 0.5f;
  static constexpr float MuteLerpSensitivity = 0.9f;
  static constexpr float SwithOfset = 20.0f;

  static inline int ambiantSoundLayer = -1;
  static inline bool AllGizmos = false;

  ZoneType CurrZoneType = ZoneType::Sphere;
  eng::Ref<eng::BoxCollider> BoxTrigger;
  float SwitchingDistance = 10;  // a sphere's radius; a box's is the mean of its sides
  eng::Vector3 BoxRect;
  eng::Ref<eng::GameObject> AmbiantPointPrefab;
  std::vector<AmbientPoint> AmbientPoints;
  bool IsPlaing = false;
  eng::Color GizmosColor = eng::Color::cyan();

  eng::Ref<eng::Transform> player;
  eng::Ref<eng::Transform> pointsParent;
  bool muting = false;
  std::vector<eng::Ref<AmbientSoundPoint>> ambientSoundPoints;  // this zone and those below it
  float currentVolume = 1;  // the sound volume applied to the sources

  static void Reflect(eng::TypeBuilder<AmbientSoundPoint>& t);

  void Start() override;
  void Update() override;
  void OnTriggerEnter(eng::Collider* other) override;
  void OnTriggerExit(eng::Collider* other) override;

  void Init();
  // One fading step of every sound toward its low (fadeDown) or full level; true once a sound is there.
  bool Mute(bool fadeDown);

 private:
  eng::Routine Detection();
  eng::Routine SoftStop();
  void DetectPass();
  void PlayAll();
  void StopAll();
  void EndSoftStop();

  // The running soft stop, if any: at most one per zone, ended when the player comes back.
  eng::RoutineHandle softStop;
};

}  // namespace Game::GlobalComponent
