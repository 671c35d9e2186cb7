#pragma once
// The gun vehicles' control panels: a holder that stays active, with the panel shown while the controls are
// the vehicle's and the gun's reload bar. The helicopter's guns need theirs ("HelicopterControlPanel is not
// initialized" while none is registered); the tank's gun works without one.
#include "Core/SceneSingleton.h"
#include "eng/core/Engine.h"
#include "eng/ui/Graphics.h"

namespace Game::UI {

class VehicleControlPanel : public eng::Behaviour {
  ENG_TYPE(VehicleControlPanel, eng::Behaviour)

 public:
  eng::Ref<eng::GameObject> Panel;  // hidden until the controls switch to the vehicle
  eng::Ref<eng::Image> ReloadIndicator;

  static void Reflect(eng::TypeBuilder<VehicleControlPanel>& t);

  void Show(bool visible);
};

class HelicopterControlPanel : public VehicleControlPanel {
  ENG_TYPE(HelicopterControlPanel, VehicleControlPanel)

 public:
  static void Reflect(eng::TypeBuilder<HelicopterControlPanel>&) {}
  // The registered panel; none logs "HelicopterControlPanel is not initialized".
  static HelicopterControlPanel* Instance() { return Singleton::Get(); }
  static HelicopterControlPanel* InstanceOrNull() { return Singleton::GetOrNull(); }

  void Awake() override;
  void OnDestroy() override { Singleton::Unregister(this); }

 private:
  using Singleton = SceneSingleton<HelicopterControlPanel, SingletonRegistration::LastWins, SingletonMissing::LogError>;
};

class TankControlPanel : public VehicleControlPanel {
  ENG_TYPE(TankControlPanel, VehicleControlPanel)

 public:
  static void Reflect(eng::TypeBuilder<TankControlPanel>&) {}
  // The registered panel, or none.
  static TankControlPanel* Instance() { return Singleton::Get(); }

  void Awake() override;
  void OnDestroy() override { Singleton::Unregister(this); }

 private:
  using Singleton = SceneSingleton<TankControlPanel, SingletonRegistration::LastWins, SingletonMissing::Null>;
};

}  // namespace Game::UI
