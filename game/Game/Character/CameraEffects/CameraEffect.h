#pragma once
// Base of the camera effects: a timed disturbance with fade in and fade out, applied to the game camera
// after the camera mode has placed it.
#include "eng/core/Engine.h"
#include "eng/render/Camera.h"

namespace Game::Character::CameraEffects {

class CameraEffect : public eng::Behaviour {
  ENG_TYPE(CameraEffect, eng::Behaviour)

 public:
  enum class FadeState { FadeIn = 0, Full = 1, FadeOut = 2 };

  bool Playing = false;
  bool Loop = false;
  float Length = 1.0f;
  float FadeIn = 0.5f;
  float FadeOut = 0.5f;

  static void Reflect(eng::TypeBuilder<CameraEffect>& t);

  virtual void Init();
  void Play();
  void Stop();
  void Delete();
  // One frame of the effect; the effect manager calls it while the effect plays.
  void PostUpdate();

  void Start() override;

  float timeout = 0;
  float timeoutNormalized = 0;
  float fadeInNormalized = 0;
  float fadeOutNormalized = 0;
  FadeState fadeState = FadeState::FadeIn;

 protected:
  virtual void OnPlay() {}
  virtual void OnStop() {}
  virtual void OnUpdate() {}

  // amplitude shaped by the fade state: rising in, full, falling out.
  float Envelope(float amplitude) const;
  eng::Transform* CameraTransform() const;

  eng::Ref<eng::Camera> viewCamera;
};

}  // namespace Game::Character::CameraEffects
