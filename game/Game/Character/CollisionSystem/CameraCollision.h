#pragma once
// Keeps the orbiting camera out of the world: where along head -> look-at point the view may start,
// how far behind that start the camera may stand, and a wider near clip when the camera is pushed close.
#include <memory>
#include <string>
#include <string_view>

#include "eng/core/Component.h"
#include "Core/SceneSingleton.h"
#include "eng/math/Math.h"
#include "Game/Character/CollisionSystem/SimpleCollision.h"
#include "Game/Character/CollisionSystem/SphericalCollision.h"
#include "Game/Character/CollisionSystem/TargetCollision.h"
#include "Game/Character/CollisionSystem/ViewCollision.h"
#include "Game/Character/CollisionSystem/VolumetricCollision.h"

namespace eng {
class Camera;
class Collider;
}  // namespace eng

namespace Game::Character::Config {
class CollisionConfig;
}

namespace Game::Character::CollisionSystem {

class CameraCollision : public eng::Behaviour {
  ENG_TYPE(CameraCollision, eng::Behaviour)

 public:
  static constexpr float DistanceToSwitchNearClipPlanes = 2.0f;
  static constexpr float LowDistanceNearClipPlanes = 0.07f;

  // The component that woke last and still lives, or nothing.
  static CameraCollision* Instance();

  // Called each time a camera mode places the camera, with the look-at point, the target's head point,
  // the camera's forward direction and the wanted distance. Writes both results on every call.
  void ProcessCollision(const eng::Vector3& cameraTarget, const eng::Vector3& targetHead, const eng::Vector3& dir,
                        float distance, float& collisionTarget, float& collisionDistance);
  // "Simple", "Spherical" or "Volumetric"; nothing for any other name.
  ViewCollision* GetCollisionAlgorithm(std::string_view algorithm);
  void SetCollisionConfig(const std::string& modeName);
  void Enable(bool status) { Enabled = status; }

  float GetRaycastTolerance() const;
  float GetClipSpeed() const;
  float GetTargetClipSpeed() const;
  float GetReturnSpeed() const;
  float GetReturnTargetSpeed() const;
  float GetHeadOffset() const;

  ViewCollision::CollisionClass GetCollisionClass(const eng::Collider* coll) const;
  // The normal near clip from 2 m on, 0.07 below; sent to the camera only when it changes.
  void ControllCameraNearClipPlanes(float collisionDistance);

  // The game camera; taken from the camera manager when the component wakes (else the main camera).
  eng::Ref<eng::Camera> viewCamera;
  bool Enabled = true;

  Config::CollisionConfig* GetConfig() const;
  float StandardNearClipPlane() const { return standartNeapClipPlane; }
  float CameraNearClipPlane() const { return cameraNearClipPlanes; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  float WorkingFloat(std::string_view key, float fallback) const;

  eng::Ref<Config::CollisionConfig> config;
  std::unique_ptr<TargetCollision> targetCollision;
  std::unique_ptr<SimpleCollision> simpleCollision;
  std::unique_ptr<VolumetricCollision> volumetricCollision;
  std::unique_ptr<SphericalCollision> sphericalCollision;
  float standartNeapClipPlane = 0.01f;
  float cameraNearClipPlanes = -1.0f;

  using Singleton = SceneSingleton<CameraCollision, SingletonRegistration::LastWins, SingletonMissing::Null>;
};

}  // namespace Game::Character::CollisionSystem
