#pragma once
// The settings screen's sound switches and sliders. The widgets only show the manager's volumes: they are
// set without raising their own change events, so showing a volume never applies one.
#include "Game/Managers/SoundManager.h"
#include "eng/core/Component.h"

namespace eng {
class Slider;
class Toggle;
}  // namespace eng

namespace Game::Managers {

// Beside an on/off toggle: on exactly while the volume of its type is above 0.
class SoundButtonToggle : public eng::Behaviour {
  ENG_TYPE(SoundButtonToggle, eng::Behaviour)

 public:
  static constexpr float DefaultOnVolume = 0.5f;

  eng::Ref<eng::Slider> ValueSlider;  // the matching volume slider, may be empty
  SoundManager::SoundType Type = SoundManager::SoundType::Sound;

  static void Reflect(eng::TypeBuilder<SoundButtonToggle>& t);

  // Bound to the toggle's change event by the scene.
  void ToggleAction(bool isOn);

  void Awake() override;
  void Start() override;
};

// Beside a volume slider: shows the current volume of its type when it wakes.
class SoundSliderController : public eng::Behaviour {
  ENG_TYPE(SoundSliderController, eng::Behaviour)

 public:
  SoundManager::SoundType SoundType = SoundManager::SoundType::Sound;

  static void Reflect(eng::TypeBuilder<SoundSliderController>& t);
  void Awake() override;
};

}  // namespace Game::Managers
