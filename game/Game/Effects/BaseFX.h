#pragma once
// Timed visual effects of buffs and effect areas: particle systems that play while the effect runs,
// objects switched on, trails, and an area visual that scales with its area's radius. The owner sets the
// duration (a buff also the stacking) before it starts one.
#include <vector>

#include "eng/core/Engine.h"

namespace eng {
class ParticleSystem;
class TrailRenderer;
class SphereCollider;
}  // namespace eng

namespace Game::Effects {

// Timing shared by the visuals and the buffs. The end time of an effect started now: restarted, or, when
// stackable, extended from the end already set.
inline float StartedEndTime(float timeToStop, bool stackable, float duration, float now) {
  if (timeToStop == 0) timeToStop = now;
  return (stackable ? timeToStop : now) + duration;
}
// A duration of 0 never ends by itself.
inline bool EndTimePassed(float duration, float timeToStop, float now) { return duration != 0 && timeToStop != 0 && now >= timeToStop; }

class BaseFX : public eng::Behaviour {
  ENG_TYPE(BaseFX, eng::Behaviour)

 public:
  bool DebugLog = false;
  float EffectDuration = 5;  // seconds; 0: never ends by itself
  bool StackableDuration = false;  // a start while running extends the end time instead of restarting it

  static void Reflect(eng::TypeBuilder<BaseFX>& t);

  bool IsActive() const { return effectIsActive; }
  float TimeToStop() const { return timeToStop; }

  void FixedUpdate() override;
  // The base start neither shows nor hides anything: the particle and object kinds do it in theirs.
  virtual void StartEffect();
  virtual void StopEffect();
  virtual void ActivateFX() {}
  virtual void DeactivateFX() {}

 protected:
  bool effectIsActive = false;
  float timeToStop = 0;  // game time of the end; 0 while not running
};

class BaseParticlesVFX : public BaseFX {
  ENG_TYPE(BaseParticlesVFX, BaseFX)

 public:
  bool DebugLog_BaseParticlesVFX = false;
  std::vector<eng::Ref<eng::ParticleSystem>> ParticleEffects;

  static void Reflect(eng::TypeBuilder<BaseParticlesVFX>& t);

  void StartEffect() override;
  void StopEffect() override;
  void ActivateFX() override;
  void DeactivateFX() override;
};

class BaseComboVFX : public BaseParticlesVFX {
  ENG_TYPE(BaseComboVFX, BaseParticlesVFX)

 public:
  bool DebugLog_BaseComboVFX = false;
  std::vector<eng::Ref<eng::ParticleSystem>> OneshotParticles;  // one particle each at every activation

  static void Reflect(eng::TypeBuilder<BaseComboVFX>& t);

  void ActivateFX() override;
};

class TrailedComboVFX : public BaseComboVFX {
  ENG_TYPE(TrailedComboVFX, BaseComboVFX)

 public:
  bool DebugLog_TrailedComboVFX = false;
  std::vector<eng::Ref<eng::TrailRenderer>> Trails;

  static void Reflect(eng::TypeBuilder<TrailedComboVFX>& t);

  void ActivateFX() override;
  void DeactivateFX() override;
};

class BaseGameObjectsVFX : public BaseFX {
  ENG_TYPE(BaseGameObjectsVFX, BaseFX)

 public:
  bool DebugLog_BaseGameObjectsVFX = false;
  std::vector<eng::Ref<eng::GameObject>> GameObjects;

  static void Reflect(eng::TypeBuilder<BaseGameObjectsVFX>& t);

  void StartEffect() override;
  void StopEffect() override;
  void ActivateFX() override;
  void DeactivateFX() override;
};

// Runs from its first frame on. Its start and stop are the base ones: whether the area's start should
// reset the radius and its end stop the particles is left open, so neither calls the activation.
class AreaVFX : public BaseFX {
  ENG_TYPE(AreaVFX, BaseFX)

 public:
  bool DebugLog_AreaVFX = false;
  std::vector<eng::Ref<eng::GameObject>> GameObjects;  // holding the particle systems
  eng::Vector3 ScaleMultiplier{1, 1, 1};  // a 0 component gives a scale of 1 on that axis
  eng::Ref<eng::SphereCollider> SampleCollider;  // followed when set
  float MinRadius = 1;
  float MaxRadius = 1;
  float GrowPerSecond = 0;
  bool StartFromMin = true;

  static void Reflect(eng::TypeBuilder<AreaVFX>& t);

  void Start() override;
  void FixedUpdate() override;
  void ActivateFX() override;
  void DeactivateFX() override;

  float CurrentRadius() const { return currRadius; }
  void ApplyRadius(float r);

 private:
  std::vector<eng::Ref<eng::ParticleSystem>> particleSystems;
  float defaultRadius = 0;
  float currRadius = 0;
};

}  // namespace Game::Effects
