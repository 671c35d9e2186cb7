#pragma once
// The mech's control layout: the launcher's reload indicator and the side-turn buttons the two-legged mech
// shows. Closing it hides those buttons with the get-out button.
#include "Core/SceneSingleton.h"
#include "eng/core/Component.h"

namespace eng {
class Image;
}

namespace Game::UI {

class MechControlPanel : public eng::Behaviour {
  ENG_TYPE(MechControlPanel, eng::Behaviour)

 public:
  eng::Ref<eng::Image> ReloadIndicator;
  eng::Ref<eng::GameObject> RotateLeft;
  eng::Ref<eng::GameObject> RotateRight;
  eng::Ref<eng::GameObject> GetOutButton;

  static void Reflect(eng::TypeBuilder<MechControlPanel>& t);
  // The registered panel; logs "MechControlPanel is not initialized" and gives nullptr before one wakes.
  static MechControlPanel* Instance() { return Singleton::Get(); }
  static MechControlPanel* InstanceOrNull() { return Singleton::GetOrNull(); }

  void EnableToSideRotationButtons();
  void Close();

  void Awake() override { Singleton::Register(this); }
  void OnDestroy() override { Singleton::Unregister(this); }

 private:
  using Singleton = SceneSingleton<MechControlPanel, SingletonRegistration::LastWins, SingletonMissing::LogError>;
};

}  // namespace Game::UI
