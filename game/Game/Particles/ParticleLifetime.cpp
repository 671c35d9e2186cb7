/*
 * Three behaviours tie an effect to its object's activation: one counts down and deactivates the
 * object, one plays and stops the particle system, and one holds full emission before scaling it
 * down to a stop. The particle system is looked up in Awake; without it the last two do nothing.
 */
#include "Game/Particles/ParticleLifetime.h"

#include "eng/core/Fields.h"
#include "eng/core/Time.h"
#include "eng/render/Renderers.h"

namespace Game::Particles {

void DelayedDisableObject::OnEnable() { delayTimer = Delay; }

void DelayedDisableObject::Update() {
  // The timer is tested before it is reduced, so a Delay of 0 switches the object off in its first
  // update.
  if (delayTimer > 0) delayTimer -= eng::Time::deltaTime();
  else gameObject()->SetActive(false);
}

void DelayedDisableObject::Reflect(eng::TypeBuilder<DelayedDisableObject>& t) { t.Field("Delay", &DelayedDisableObject::Delay); }

void EmitOnEnable::Awake() { emitter = gameObject()->GetComponent<eng::ParticleSystem>(); }

void EmitOnEnable::OnEnable() {
  if (emitter) emitter->Play();
}

void EmitOnEnable::OnDisable() {
  if (emitter) emitter->Stop();
}

void FadeOutParticles::Awake() {
  emitter = gameObject()->GetComponent<eng::ParticleSystem>();
  if (emitter) minEmission = maxEmission = emitter->rateOverTime;
}

void FadeOutParticles::OnEnable() {
  delayTimer = DelayBeforeFade;
  fadeOutProgress = StartedFadeProgress;
  if (!emitter) return;
  // An earlier fade leaves the rate lowered, so the rate read in Awake is put back before playing.
  emitter->rateOverTime = maxEmission;
  emitter->Play();
}

void FadeOutParticles::Update() {
  if (!emitter || !emitter->isEmitting()) return;
  if (delayTimer > 0) {
    delayTimer -= eng::Time::deltaTime();
    return;
  }
  // One rate stands for both ends of the emission range.
  emitter->rateOverTime = maxEmission * fadeOutProgress;
  // The factor falls by 1 per second: starting from 1, the rate is half of maxEmission after half
  // a second.
  if (fadeOutProgress > 0) fadeOutProgress -= eng::Time::deltaTime();
  else emitter->Stop();
}

void FadeOutParticles::Reflect(eng::TypeBuilder<FadeOutParticles>& t) {
  t.Field("DelayBeforeFade", &FadeOutParticles::DelayBeforeFade).Field("StartedFadeProgress", &FadeOutParticles::StartedFadeProgress);
}

}  // namespace Game::Particles
