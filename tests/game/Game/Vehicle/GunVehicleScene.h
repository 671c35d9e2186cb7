#pragma once
// The vehicle scene with what the helicopter and the tank need: their axes and fire buttons, the main
// camera with the aiming manager, and the shipped templates put down.
#include <string>

#include "../Character/Vehicles/VehicleScene.h"
#include "Game/Character/CharacterController/TargetManager.h"
#include "Game/Vehicle/DrivableHelicopter.h"
#include "Game/Vehicle/DrivableTank.h"
#include "eng/core/Time.h"
#include "eng/input/VirtualInput.h"
#include "eng/render/Camera.h"

namespace vehicletest {

class GunVehicleScene : public VehicleScene {
 protected:
  GunVehicleScene() {
    for (const char* a : kAxes) input.RegisterAxis(a, false);
    for (const char* b : kButtons) input.RegisterButton(b);
    view = &h.Create("View");
    view->SetTag("MainCamera");
    view->AddComponent<eng::Camera>();
    aiming = &h.CreateWith<CC::TargetManager>("TargetManager");
    aiming->ShootingLayerMask = eng::LayerMask::GetMask({"Default", "Terrain", "Character", "SimpleStaticObject"});
  }
  ~GunVehicleScene() override {
    for (const char* a : kAxes) {
      input.SetAxis(a, 0);
      input.UnRegisterAxis(a);
    }
    for (const char* b : kButtons) input.UnRegisterButton(b);
  }

  Game::Vehicle::DrivableHelicopter& Helicopter(const eng::Vector3& at = {0, 0.05f, 8}, float yaw = 0) {
    return MakeVehicle<Game::Vehicle::DrivableHelicopter>("Helicopter", at, yaw);
  }
  Game::Vehicle::DrivableTank& Tank(const eng::Vector3& at = {0, 0.5f, 8}, float yaw = 0) {
    return MakeVehicle<Game::Vehicle::DrivableTank>("Tank", at, yaw);
  }
  // What the Game scene's shots see, vehicles among them.
  void SeeVehicles() {
    aiming->ShootingLayerMask = eng::LayerMask::GetMask(
        {"Default", "Terrain", "Player", "Character", "SimpleStaticObject", "ComplexStaticObject", "BigDynamic", "Vehicle"});
  }
  // The view at `from` looking at `at`.
  void Look(const eng::Vector3& from, const eng::Vector3& at) {
    view->transform()->SetPosition(from);
    view->transform()->SetRotation(eng::Quaternion::LookRotation(at - from));
  }
  void Hold(const char* button, bool down) {
    if (down) input.SetButtonDown(button);
    else input.SetButtonUp(button);
  }
  float dt() const { return eng::Time::fixedDeltaTime(); }

  static constexpr const char* kAxes[] = {"Vertical", "Horizontal", "Vertical_Heli"};
  static constexpr const char* kButtons[] = {"Fire", "Fire2"};
  eng::input::VirtualInput& input = eng::input::VirtualInput::Current();
  eng::GameObject* view = nullptr;
  CC::TargetManager* aiming = nullptr;
};

}  // namespace vehicletest
