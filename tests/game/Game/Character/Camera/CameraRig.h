#pragma once
// A camera set-up as the game scene has it, built in code: the camera root with the input hub, the
// camera, the effect manager and the manager with its sibling modes, plus a target to follow.
#include <memory>
#include <string>

#include "Game/Character/CameraEffects/EffectManager.h"
#include "Game/Character/CameraManager.h"
#include "Game/Character/Config/CarConfig.h"
#include "Game/Character/Config/DeadConfig.h"
#include "Game/Character/Config/EmptyConfig.h"
#include "Game/Character/Config/FlyConfig.h"
#include "Game/Character/Config/ThirdPersonConfigBIG.h"
#include "Game/Character/FlyCameraMode.h"
#include "Game/Character/Input/InputManager.h"
#include "Game/Character/Input/ThirdPersonInput.h"
#include "Game/Character/Modes/DeadCameraMode.h"
#include "Game/Character/Modes/EmptyCameraMode.h"
#include "Game/Character/Modes/ShopCameraMode.h"
#include "Game/Character/Modes/ThirdPersonCameraModeBIG.h"
#include "Game/Character/VehicleCameraMode.h"
#include "eng/input/InputSystem.h"
#include "eng/test/Harness.h"

namespace camtest {

namespace C = Game::Character;
namespace M = Game::Character::Modes;

struct Rig {
  eng::test::Harness& h;
  eng::GameObject* root = nullptr;
  eng::Camera* camera = nullptr;
  eng::Transform* target = nullptr;
  C::Input::InputManager* hub = nullptr;
  C::CameraEffects::EffectManager* effects = nullptr;
  C::CameraManager* manager = nullptr;
  M::ThirdPersonCameraModeBIG* onFoot = nullptr;
  Game::GlobalComponent::FlyCameraMode* fly = nullptr;
  Game::GlobalComponent::VehicleCameraMode* vehicle = nullptr;
  M::DeadCameraMode* dead = nullptr;
  M::ShopCameraMode* shop = nullptr;
  M::EmptyCameraMode* empty = nullptr;
  eng::GameObject* modes = nullptr;

  explicit Rig(eng::test::Harness& harness, bool withModes = true) : h(harness) {
    root = &h.Create("GameCamera");
    eng::GameObject& input = h.Create("CameraInput", root);
    input.SetActive(false);  // both components in place before the hub wakes, as a loaded scene has them
    hub = input.AddComponent<C::Input::InputManager>();
    input.AddComponent<C::Input::ThirdPersonInput>();
    input.SetActive(true);
    eng::GameObject& cam = h.Create("Camera", root);
    cam.SetTag("MainCamera");
    camera = cam.AddComponent<eng::Camera>();
    cam.transform()->SetPosition({0, 2, -10});
    effects = h.Create("Effects", root).AddComponent<C::CameraEffects::EffectManager>();
    target = h.Create("Target").transform();
    modes = &h.Create("Modes", root);
    if (withModes) {
      onFoot = AddMode<M::ThirdPersonCameraModeBIG, C::Config::ThirdPersonConfigBIG>("OnFoot");
      fly = AddMode<Game::GlobalComponent::FlyCameraMode, C::Config::FlyConfig>("Fly");
      vehicle = AddMode<Game::GlobalComponent::VehicleCameraMode, C::Config::CarConfig>("Vehicle");
      dead = AddMode<M::DeadCameraMode, C::Config::DeadConfig>("Dead");
      shop = h.Create("Shop", modes).AddComponent<M::ShopCameraMode>();
      empty = AddMode<M::EmptyCameraMode, C::Config::EmptyConfig>("Empty");
    }
  }

  template <class Mode, class Set>
  Mode* AddMode(const std::string& name) {
    eng::GameObject& go = h.Create(name, modes);
    go.AddComponent<Set>();
    return go.AddComponent<Mode>();
  }

  // The manager wakes last, with its scene data in place, as it does when the scene loads.
  C::CameraManager* Start(M::CameraMode* startMode) {
    eng::GameObject& go = h.Create("CameraManager", modes);
    go.SetActive(false);
    manager = go.AddComponent<C::CameraManager>();
    manager->ViewCamera = camera;
    manager->CameraTarget = target;
    manager->ActivateModeOnStart = startMode;
    go.SetActive(true);
    return manager;
  }

  eng::Transform* cam() const { return camera->transform(); }
  eng::input::VirtualInput& registry() { return eng::input::InputSystem::Of(h.engine()).registry(); }
};

// A virtual axis held at a value for as long as it lives.
struct HeldAxis {
  std::shared_ptr<eng::input::VirtualAxis> axis;
  HeldAxis(eng::input::VirtualInput& r, const std::string& name, float v) : axis(r.RegisterAxis(name)) { axis->Update(v); }
  ~HeldAxis() {
    if (axis) axis->Remove();
  }
};

}  // namespace camtest
