/*
 * Runs the timeline shared by the camera effects. Play rewinds the timer and trims the fades, then
 * each PostUpdate advances the timer, derives the fade state and its progress, handles the end of
 * the run and calls OnUpdate. Derived effects do their work in the OnPlay, OnStop and OnUpdate
 * hooks and read the fade through Envelope or the public fade fields. The camera reference is
 * taken in Init, so that has to run before an effect can move anything.
 */
#include "Game/Character/CameraEffects/CameraEffect.h"

#include "Game/Character/CameraEffects/EffectManager.h"
#include "Game/Character/CameraManager.h"
#include "Game/Character/Utils/Interpolation.h"
#include "eng/core/Time.h"
#include "eng/math/Mathf.h"
#include "eng/core/Fields.h"

namespace Game::Character::CameraEffects {

using Utils::Interpolation;

void CameraEffect::Init() {
  Playing = false;
  CameraManager* manager = CameraManager::Instance();
  viewCamera = manager ? manager->ViewCamera.get() : nullptr;
}

void CameraEffect::Start() {
  // Placed in the scene rather than made by the manager.
  if (!viewCamera) {
    // An effect that was created while no camera existed also gets here; Register ignores the
    // repeat.
    if (EffectManager* manager = EffectManager::Instance()) manager->Register(this);
    Init();
  }
}

void CameraEffect::Play() {
  timeout = 0;
  Playing = true;
  // Overwrites the fields themselves: with Length 0.3 a FadeIn of 0.5 becomes 0.3 and stays so. It
  // also keeps Length - FadeOut from going negative.
  FadeIn = eng::Mathf::Clamp(FadeIn, 0.0f, Length);
  FadeOut = eng::Mathf::Clamp(FadeOut, 0.0f, Length);
  OnPlay();
}

void CameraEffect::Stop() {
  Playing = false;
  OnStop();
}

void CameraEffect::Delete() {
  // Only takes the effect off the manager's list, which ends its updates; the component stays on
  // its object.
  if (EffectManager* manager = EffectManager::Instance()) manager->Delete(this);
}

void CameraEffect::PostUpdate() {
  timeout += eng::Time::deltaTime();
  // A zero Length counts as finished at once and avoids the division.
  timeoutNormalized = Length > 0 ? eng::Mathf::Clamp01(timeout / Length) : 1.0f;
  fadeState = FadeState::Full;
  if (FadeIn > 0) {
    if (timeout < FadeIn) {
      fadeInNormalized = timeout / FadeIn;
      fadeState = FadeState::FadeIn;
    } else {
      fadeInNormalized = 1;
    }
  }
  if (FadeOut > 0) {
    // Tested after the fade in, so fade out wins where the two overlap. With Length 1 and FadeOut
    // 0.5, a timeout of 0.75 gives 0.5.
    if (timeout > Length - FadeOut) {
      // Held at 1 past the end, so the frame that stops the effect takes its offset off completely.
      fadeOutNormalized = eng::Mathf::Min((timeout - (Length - FadeOut)) / FadeOut, 1.0f);
      fadeState = FadeState::FadeOut;
    } else {
      fadeOutNormalized = 0;
    }
  }
  if (timeout > Length) {
    if (Loop) {
      Play();
    } else {
      Playing = false;
      OnStop();
    }
  }
  // Also runs in the frame that ended or restarted the effect, after OnStop or OnPlay.
  OnUpdate();
}

float CameraEffect::Envelope(float amplitude) const {
  switch (fadeState) {
    case FadeState::FadeIn: return Interpolation::LerpS3(0.0f, amplitude, 1.0f - fadeInNormalized);
    case FadeState::FadeOut: return Interpolation::LerpS2(amplitude, 0.0f, fadeOutNormalized);
    default: return amplitude;
  }
}

eng::Transform* CameraEffect::CameraTransform() const {
  eng::Camera* cam = viewCamera.get();
  return cam ? cam->transform() : nullptr;
}

void CameraEffect::Reflect(eng::TypeBuilder<CameraEffect>& t) {
  t.Field("Loop", &CameraEffect::Loop)
      .Field("Length", &CameraEffect::Length)
      .Field("FadeIn", &CameraEffect::FadeIn)
      .Field("FadeOut", &CameraEffect::FadeOut);
}

}  // namespace Game::Character::CameraEffects
