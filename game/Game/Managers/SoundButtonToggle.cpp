/*
 * Ties the settings widgets to the sound manager's volumes by type. A toggle reads its volume at
 * start, follows later announcements, and writes a volume back when the user switches it. The
 * slider controller only reads, once, when it wakes.
 */
#include "Game/Managers/SoundButtonToggle.h"

#include "eng/core/GameObject.h"
#include "eng/ui/Widgets.h"
#include "eng/core/Fields.h"

namespace Game::Managers {

void SoundButtonToggle::Reflect(eng::TypeBuilder<SoundButtonToggle>& t) {
  t.Field("ValueSlider", &SoundButtonToggle::ValueSlider)
      .Field("Type", &SoundButtonToggle::Type)
      .Method("ToggleAction", &SoundButtonToggle::ToggleAction);
}

void SoundButtonToggle::Awake() {
  eng::Ref<SoundButtonToggle> self(this);
  SoundManager::Instance().AddValueChangeByType(Type, [self](float v) {
    // The manager may call this after the switch is destroyed, hence the check before touching its
    // toggle.
    SoundButtonToggle* b = self.get();
    if (!b) return;
    if (auto* toggle = b->GetComponent<eng::Toggle>()) toggle->SetIsOnWithoutNotify(v > 0);
  });
}

void SoundButtonToggle::Start() {
  if (auto* toggle = GetComponent<eng::Toggle>())
    toggle->SetIsOnWithoutNotify(SoundManager::Instance().GetValueByType(Type) > 0);
}

void SoundButtonToggle::ToggleAction(bool isOn) {
  SoundManager& sounds = SoundManager::Instance();
  float volume = 0;
  if (isOn) {
    // A volume already above 0 is kept. Switching off stores 0, so the earlier level is not
    // remembered: 0.8, off, then on gives 0.5.
    volume = sounds.GetValueByType(Type);
    if (volume <= 0) volume = DefaultOnVolume;
  }
  sounds.SetValueByType(volume, Type);
  eng::Slider* slider = ValueSlider.get();
  if (!slider) return;
  // The slider moves only when it disagrees with the switch about being zero; otherwise its
  // position stays.
  if (!isOn && slider->value() > 0)
    slider->SetValueWithoutNotify(0);
  else if (isOn && slider->value() == 0)
    slider->SetValueWithoutNotify(volume);
}

void SoundSliderController::Awake() {
  // Without a slider on the same object nothing happens.
  if (auto* slider = GetComponent<eng::Slider>())
    slider->SetValueWithoutNotify(SoundManager::Instance().GetValueByType(SoundType));
}

void SoundSliderController::Reflect(eng::TypeBuilder<SoundSliderController>& t) {
  t.Field("SoundType", &SoundSliderController::SoundType);
}

}  // namespace Game::Managers
