#pragma once
// The metro's map panel: opened at the end of a station's enter cutscene, it pauses the game, shows the
// stations on the full map with the current, the chosen and the other ones told apart, and pulses the
// chosen station's icon (on the fixed step, so it runs while paused).
#include <memory>

#include "Core/SceneSingleton.h"
#include "eng/core/Component.h"
#include "eng/core/Fields.h"
#include "eng/math/Color.h"

namespace eng {
class Animator;
class Sprite;
}  // namespace eng
namespace Game::UI {
class MenuPanelManager;
}

namespace Game::GlobalComponent {

class Metro;
class MetroManager;

class MetroPanel : public eng::Behaviour {
  ENG_TYPE(MetroPanel, eng::Behaviour)

 public:
  struct AnimationSetup {
    float Scale = 2;
    eng::Color StartColor = eng::Color(1, 1, 1, 1);
    eng::Color EndColor = eng::Color(0, 1, 0, 1);
    float timePerFrame = 2;
    static void DescribeFields(eng::RecordFields<AnimationSetup>& d);
  };

  std::shared_ptr<eng::Sprite> MenuMapSprite;
  std::shared_ptr<eng::Sprite> MetroMapSprite;
  float NormalScale = 1;
  eng::Ref<eng::Animator> MetroPaneleAnimator;
  eng::Ref<UI::MenuPanelManager> MenuManager;
  AnimationSetup AnimationSettings;

  static void Reflect(eng::TypeBuilder<MetroPanel>& t);
  static MetroPanel* Instance() { return Singleton::GetOrNull(); }

  void Open();
  // Colours the marks: the current station, the chosen one, the rest.
  void CheckSelected();
  bool PanelActive() const;
  Metro* AnimatedMetro() const { return animatedMetro.get(); }

  void Awake() override { Singleton::Register(this); }
  void OnDestroy() override { Singleton::Unregister(this); }
  void Update() override;

 private:
  using Singleton = SceneSingleton<MetroPanel, SingletonRegistration::LastWins, SingletonMissing::Null>;
  MetroManager* Manager();
  void Opened();
  void Closed();
  void Pulse();

  eng::Ref<MetroManager> manager;
  eng::Ref<Metro> animatedMetro;
  float timer = 0;
  bool wasActive = false;
};

}  // namespace Game::GlobalComponent
