#pragma once
// The game's one camera: keeps one camera mode active, blends the picture over when the mode changes,
// holds the followed target, and drives the mode, the input hub and the camera effects each frame.
#include <map>
#include <string>

#include "Core/Multicast.h"
#include "Core/SceneSingleton.h"
#include "Game/Character/Modes/Type.h"
#include "eng/core/Engine.h"
#include "eng/render/Camera.h"

namespace Game::Character {

namespace Modes {
class CameraMode;
}

class CameraManager : public eng::Behaviour {
  ENG_TYPE(CameraManager, eng::Behaviour)

 public:
  // The pose the camera shows during a blend, chasing the pose the new mode sets.
  struct CameraTransform {
    eng::Vector3 pos;
    eng::Quaternion rot = eng::Quaternion::identity();
    float fov = 60;
    eng::Vector3 posVel;
    eng::Vector3 rotVel;
    float fovVel = 0;
    float timeout = 0;
    float speedRatio = 1;

    CameraTransform() = default;
    explicit CameraTransform(const eng::Camera& camera);
    // One late frame of the blend; writes the blended pose to the camera. False once it has landed.
    bool Interpolate(eng::Camera& camera, float speed, float timeMax);
  };
  using OnTransitionFinished = std::function<void()>;

  eng::Ref<eng::Camera> ViewCamera;
  float NormalTransitionSpeed = 0.5f;
  float NormalTransitionTimeMax = 1.0f;
  float FastTransitionSpeed = 0.2f;
  float FastTransitionTimeMax = 0.5f;
  bool FastTranslation = false;
  eng::Ref<Modes::CameraMode> ActivateModeOnStart;
  eng::Ref<eng::Transform> CameraTarget;
  eng::Ref<Modes::CameraMode> currMode;
  static inline const eng::Vector3 PointBounds{0.1f, 0.1f, 0.1f};

  static void Reflect(eng::TypeBuilder<CameraManager>& t);

  // The registered manager; before one registers, the first manager in the scene (nullptr when none).
  static CameraManager* Instance();

  Modes::CameraMode* SetMode(Modes::CameraMode* cameraMode, bool fastTranslation = false);
  // Throws std::out_of_range when no mode of that type is registered.
  Modes::CameraMode* SetMode(Modes::Type modeType, bool fastTranslation = false);
  Modes::CameraMode* GetCameraModeByType(Modes::Type modeType) const;
  void ResetCameraMode();
  Modes::CameraMode* GetCurrentCameraMode() const { return currMode.get(); }
  void SetCameraTarget(eng::Transform* target);
  void SetCameraStatus(bool status);
  void SetDefaultConfiguration(Modes::Type cameraMode, const std::string& configuration);
  int RegisterTransitionCallback(OnTransitionFinished callback) { return finishedCallbak.Add(std::move(callback)); }
  void UnregisterTransitionCallback(int token) { finishedCallbak.Remove(token); }
  bool IsInCameraFrustrum(const eng::Vector3& point) const;
  void SetCameraOptimization(bool value) { fixedUpdateOptimization = value; }
  bool CameraOptimization() const { return fixedUpdateOptimization; }
  float TransitionSpeed() const { return FastTranslation ? FastTransitionSpeed : NormalTransitionSpeed; }
  float TransitionTimeMax() const { return FastTranslation ? FastTransitionTimeMax : NormalTransitionTimeMax; }
  bool InTransition() const { return transition; }
  void Initialize() {}

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void RegisterMode(Modes::CameraMode* mode);

  std::map<Modes::Type, eng::Ref<Modes::CameraMode>> cameraModes;
  bool transition = false;
  CameraTransform oldModeTransform;
  Multicast<> finishedCallbak;
  bool fixedUpdateOptimization = false;
  using Singleton = SceneSingleton<CameraManager, SingletonRegistration::LastWins, SingletonMissing::Search>;
};

}  // namespace Game::Character
