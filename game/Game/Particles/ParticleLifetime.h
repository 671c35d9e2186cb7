#pragma once
// The life of a pooled effect's emitter: switched off a while after it was switched on, emitting exactly
// while enabled, or fading its emission out after a delay. Each restarts its timers when enabled again.
#include "eng/core/Engine.h"

namespace eng {
class ParticleSystem;
}

namespace Game::Particles {

class DelayedDisableObject : public eng::Behaviour {
  ENG_TYPE(DelayedDisableObject, eng::Behaviour)

 public:
  float Delay = 0;  // seconds the object stays active

  static void Reflect(eng::TypeBuilder<DelayedDisableObject>& t);

  void OnEnable() override;
  void Update() override;

 private:
  float delayTimer = 0;
};

class EmitOnEnable : public eng::Behaviour {
  ENG_TYPE(EmitOnEnable, eng::Behaviour)

 public:
  static void Reflect(eng::TypeBuilder<EmitOnEnable>&) {}

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  eng::Ref<eng::ParticleSystem> emitter;
};

// The emitter's rate over time stands for its minimum and maximum emission.
class FadeOutParticles : public eng::Behaviour {
  ENG_TYPE(FadeOutParticles, eng::Behaviour)

 public:
  float DelayBeforeFade = 0;  // seconds of full emission
  float StartedFadeProgress = 1;  // fade factor at the start of the fade; 1 fades in a second

  static void Reflect(eng::TypeBuilder<FadeOutParticles>& t);

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  float FadeOutProgress() const { return fadeOutProgress; }

 private:
  eng::Ref<eng::ParticleSystem> emitter;
  float minEmission = 0, maxEmission = 0;
  float delayTimer = 0, fadeOutProgress = 0;
};

}  // namespace Game::Particles
