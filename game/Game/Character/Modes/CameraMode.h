#pragma once
// Base of the camera modes: a component beside the camera manager, active only while the manager has
// chosen it. A mode places the camera around a target using its parameter set, whose named config modes
// ("Default", "Aim", ...) gameplay switches by name.
#include <string>

#include "Game/Character/Modes/Type.h"
#include "eng/core/Engine.h"
#include "eng/render/Camera.h"

namespace Game::Character::Config {
class Config;
}
namespace Game::Character::CollisionSystem {
class CameraCollision;
}
namespace Game::Character::Input {
class InputManager;
}

namespace Game::Character::Modes {

class CameraMode : public eng::Behaviour {
  ENG_TYPE(CameraMode, eng::Behaviour)

 public:
  eng::Ref<eng::Transform> Target;
  bool ShowTargetDummy = false;
  bool EnableLiveGUI = false;
  std::string DefaultConfiguration = "Default";

  static void Reflect(eng::TypeBuilder<CameraMode>& t);

  virtual enum Type Type() const = 0;
  Config::Config* Configuration() const { return config.get(); }

  virtual void Init();
  virtual void OnActivate() {}
  virtual void OnDeactivate() {}
  virtual void SetCameraTarget(eng::Transform* target);
  // False for a name the set does not hold, or its current config mode.
  virtual bool SetCameraConfigMode(const std::string& modeName);
  virtual void Reset() {}
  virtual void GameUpdate();
  virtual void FixedStepUpdate() {}
  virtual void PostUpdate() {}

  void EnableCollision(bool status);
  void EnableOrthoCamera(bool status);
  bool IsOrthoCamera() const;
  void CreateTargetDummy();
  // The profiler's result lines, top right, while the mode is active.
  void OnGUI() override;

  eng::Vector3 CameraTargetPoint() const { return cameraTarget; }
  float TargetDistance() const { return targetDistance; }

 protected:
  eng::Vector3 GetTargetHeadPos() const;
  void UpdateTargetDummy();
  eng::Transform* CameraTransform() const;
  // Typed reads of the current config mode.
  float Float(const char* key) const;
  eng::Vector3 Vector3Or(const char* key, const eng::Vector3& fallback) const;
  eng::Vector2 Vector2(const char* key) const;
  bool Bool(const char* key) const;
  // Frame time above the smallest positive float.
  static bool Ticking(float dt);

  eng::Ref<CollisionSystem::CameraCollision> collision;
  eng::Ref<Input::InputManager> InputManager;
  eng::Ref<eng::Camera> ViewCamera;
  eng::Ref<Config::Config> config;
  eng::Vector3 cameraTarget;
  float targetDistance = 0;
  bool disableInput = false;
  eng::Ref<eng::GameObject> targetDummy;
};

}  // namespace Game::Character::Modes
