/*
 * Runs effects on a clock of an active flag and an end time, which FixedUpdate compares with game
 * time. StartEffect and StopEffect are virtual, and the particle and object kinds add their
 * visuals there through ActivateFX and DeactivateFX, so an effect that times out also switches its
 * visuals off. The area kind instead rescales its particle systems on each physics step while
 * active.
 */
#include "Game/Effects/BaseFX.h"

#include "Game/Managers/GameManager.h"
#include "eng/core/Fields.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"
#include "eng/physics/Collider.h"
#include "eng/render/Renderers.h"

namespace Game::Effects {

// ---- BaseFX ----

void BaseFX::StartEffect() {
  effectIsActive = true;
  // With a duration of 5, a start at 10 ends at 15. A second start at 12 moves the end to 17, or
  // to 20 when the duration is stackable.
  timeToStop = StartedEndTime(timeToStop, StackableDuration, EffectDuration, eng::Time::time());
}

void BaseFX::StopEffect() {
  effectIsActive = false;
  // Zero marks "no end set". A leftover time would make the next stackable start extend from the
  // old end instead of from now.
  timeToStop = 0;
}

void BaseFX::FixedUpdate() {
  // The call is virtual, so a derived effect hides its visuals on timeout too.
  if (effectIsActive && EndTimePassed(EffectDuration, timeToStop, eng::Time::time())) StopEffect();
}

void BaseFX::Reflect(eng::TypeBuilder<BaseFX>& t) {
  t.Field("DebugLog", &BaseFX::DebugLog)
      .Field("EffectDuration", &BaseFX::EffectDuration)
      .Field("StackableDuration", &BaseFX::StackableDuration);
}

// ---- particles ----

void BaseParticlesVFX::StartEffect() {
  BaseFX::StartEffect();
  // Virtual as well: a combo or trailed effect adds its own parts here without overriding
  // StartEffect. A start while running plays everything again.
  ActivateFX();
}

void BaseParticlesVFX::StopEffect() {
  BaseFX::StopEffect();
  DeactivateFX();
}

void BaseParticlesVFX::ActivateFX() {
  for (auto& p : ParticleEffects)
    if (p) p->Play();
}

void BaseParticlesVFX::DeactivateFX() {
  for (auto& p : ParticleEffects)
    if (p) p->Stop();
}

void BaseParticlesVFX::Reflect(eng::TypeBuilder<BaseParticlesVFX>& t) {
  t.Field("DebugLog_BaseParticlesVFX", &BaseParticlesVFX::DebugLog_BaseParticlesVFX)
      .Field("ParticleEffects", &BaseParticlesVFX::ParticleEffects);
}

// There is no matching DeactivateFX, so stopping the effect stops ParticleEffects but leaves the
// single emitted particles alone.
void BaseComboVFX::ActivateFX() {
  BaseParticlesVFX::ActivateFX();
  for (auto& p : OneshotParticles)
    if (p) p->Emit(1);
}

void BaseComboVFX::Reflect(eng::TypeBuilder<BaseComboVFX>& t) {
  t.Field("DebugLog_BaseComboVFX", &BaseComboVFX::DebugLog_BaseComboVFX).Field("OneshotParticles", &BaseComboVFX::OneshotParticles);
}

void TrailedComboVFX::ActivateFX() {
  BaseComboVFX::ActivateFX();
  for (auto& trail : Trails)
    if (trail) trail->gameObject()->SetActive(true);
}

void TrailedComboVFX::DeactivateFX() {
  BaseParticlesVFX::DeactivateFX();
  for (auto& trail : Trails)
    if (trail) trail->gameObject()->SetActive(false);
}

void TrailedComboVFX::Reflect(eng::TypeBuilder<TrailedComboVFX>& t) {
  t.Field("DebugLog_TrailedComboVFX", &TrailedComboVFX::DebugLog_TrailedComboVFX).Field("Trails", &TrailedComboVFX::Trails);
}

// ---- objects ----

void BaseGameObjectsVFX::StartEffect() {
  // The objects are switched before the base changes the state, so during the switch IsActive
  // still gives the old value; stopping keeps the same order.
  ActivateFX();
  BaseFX::StartEffect();
}

void BaseGameObjectsVFX::StopEffect() {
  DeactivateFX();
  BaseFX::StopEffect();
}

void BaseGameObjectsVFX::ActivateFX() {
  for (auto& go : GameObjects)
    if (go) go->SetActive(true);
}

void BaseGameObjectsVFX::DeactivateFX() {
  for (auto& go : GameObjects)
    if (go) go->SetActive(false);
}

void BaseGameObjectsVFX::Reflect(eng::TypeBuilder<BaseGameObjectsVFX>& t) {
  t.Field("DebugLog_BaseGameObjectsVFX", &BaseGameObjectsVFX::DebugLog_BaseGameObjectsVFX)
      .Field("GameObjects", &BaseGameObjectsVFX::GameObjects);
}

// ---- area ----

void AreaVFX::Start() {
  // A sample collider takes precedence over the configured range.
  if (SampleCollider) defaultRadius = SampleCollider->radius();
  else defaultRadius = StartFromMin ? MinRadius : MaxRadius;
  currRadius = defaultRadius;
  particleSystems.clear();
  particleSystems.reserve(10);
  for (auto& go : GameObjects)
    if (go)
      if (auto* p = go->GetComponent<eng::ParticleSystem>()) particleSystems.emplace_back(p);
  if (DebugLog_AreaVFX && Managers::GameManager::ShowDebugs) eng::Log::Debug("AreaVFX " + gameObject()->name() + " started");
  ApplyRadius(currRadius);
  // Sets the flag without an end time. As timeToStop is still 0 unless StartEffect was called, the
  // area does not time out by itself.
  effectIsActive = true;
}

void AreaVFX::ApplyRadius(float r) {
  // With a multiplier of (2, 0, 1) and a radius of 3 the scale is (6, 1, 3); the zero axis keeps a
  // scale of 1 instead of being flattened.
  auto axis = [r](float mult) { return mult == 0 ? 1.0f : mult * r; };
  const eng::Vector3 scale{axis(ScaleMultiplier.x), axis(ScaleMultiplier.y), axis(ScaleMultiplier.z)};
  for (auto& p : particleSystems)
    if (p) p->transform()->SetLocalScale(scale);
}

void AreaVFX::FixedUpdate() {
  BaseFX::FixedUpdate();
  // Checked after the base step, which may just have ended the effect; the scale then stays as it
  // was.
  if (!effectIsActive) return;
  if (SampleCollider) {
    currRadius = SampleCollider->radius();
  } else if (GrowPerSecond != 0 && MinRadius <= currRadius && currRadius <= MaxRadius) {
    currRadius += GrowPerSecond * eng::Time::fixedDeltaTime();
  }
  ApplyRadius(currRadius);
}

void AreaVFX::ActivateFX() {
  // defaultRadius is set in Start, so this needs Start to have run.
  currRadius = defaultRadius;
  ApplyRadius(currRadius);
}

void AreaVFX::DeactivateFX() {
  for (auto& p : particleSystems)
    if (p) p->Stop();
}

void AreaVFX::Reflect(eng::TypeBuilder<AreaVFX>& t) {
  t.Field("DebugLog_AreaVFX", &AreaVFX::DebugLog_AreaVFX)
      .Field("GameObjects", &AreaVFX::GameObjects)
      .Field("ScaleMultiplier", &AreaVFX::ScaleMultiplier)
      .Field("SampleCollider", &AreaVFX::SampleCollider)
      .Field("MinRadius", &AreaVFX::MinRadius)
      .Field("MaxRadius", &AreaVFX::MaxRadius)
      .Field("GrowPerSecond", &AreaVFX::GrowPerSecond)
      .Field("StartFromMin", &AreaVFX::StartFromMin);
}

}  // namespace Game::Effects
