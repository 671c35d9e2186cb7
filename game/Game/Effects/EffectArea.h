#pragma once
// Trigger-volume areas: an area tracks the colliders inside it while active (for EffectDuration seconds, or
// for as long as it is enabled when the duration is 0); a growing area changes its sphere's radius over
// time; a damage area hurts every entity inside it once per tick. Left by effect-area projectiles, or
// standing in the city as permanent zones.
#include <limits>
#include <utility>
#include <vector>

#include "Game/Character/CharacterController/DamageType.h"
#include "eng/core/Engine.h"
#include "eng/core/Layers.h"

namespace eng {
class Collider;
class SphereCollider;
}
namespace Game::Character::CharacterController {
class HitEntity;
}

class EffectArea : public eng::Behaviour {
  ENG_TYPE(EffectArea, eng::Behaviour)

 public:
  using HitEntity = Game::Character::CharacterController::HitEntity;
  static constexpr float PermanentBelow = 0.001f;

  bool DebugLog = false;
  eng::Ref<eng::Collider> TriggerCollider;  // the object's own collider when unset
  float EffectDuration = 0;                 // below 0.001: permanent while enabled
  eng::LayerMask AffectedLayers;

  static void Reflect(eng::TypeBuilder<EffectArea>& t);

  virtual void Activate();
  virtual void Activate(HitEntity* initiator);
  virtual void Deactivate();
  bool IsActive() const { return effectIsActive; }
  void SetIgnorable(std::vector<eng::Collider*> colliders);
  const std::vector<eng::Ref<eng::Collider>>& AffectedColliders() const { return affectedColliders; }
  HitEntity* Initiator() const { return areaInitiator.get(); }
  bool Permanent() const { return EffectDuration < PermanentBelow; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  void OnTriggerEnter(eng::Collider* other) override;
  void OnTriggerExit(eng::Collider* other) override;

 protected:
  virtual void StartEffect();
  virtual void StopEffect() {}
  // The colliders on the affected layers that overlap the volume now.
  virtual std::vector<eng::Collider*> CheckTrigger(eng::Collider* volume);
  // The entering and leaving rules; true when the collider was added or removed.
  bool AddCollider(eng::Collider* c);
  bool RemoveCollider(eng::Collider* c);
  bool OnAffectedLayer(const eng::Collider* c) const;

  std::vector<eng::Ref<eng::Collider>> affectedColliders;
  bool effectIsActive = false;
  std::vector<eng::Ref<eng::Collider>> ignoreColliders;
  float activationTime = 0;
  eng::Ref<HitEntity> areaInitiator;
};

class EffectGrowingArea : public EffectArea {
  ENG_TYPE(EffectGrowingArea, EffectArea)

 public:
  bool DebugLog_EGArea = false;
  float MinRadius = 1;
  float MaxRadius = 1;
  float GrowPerSecond = 0;  // negative shrinks
  bool StartFromMin = true;

  static void Reflect(eng::TypeBuilder<EffectGrowingArea>& t);

  using EffectArea::Activate;
  void Activate() override;
  void SetAreaRadius(float radius);
  float CurrentRadius() const { return currRadius; }

  void Awake() override;
  void FixedUpdate() override;

 protected:
  void Grow();

  float defaultRadius = 1;
  float currRadius = 1;
  eng::Ref<eng::SphereCollider> sphereTriggerCollider;
};

class DamageOverTimeArea : public EffectGrowingArea {
  ENG_TYPE(DamageOverTimeArea, EffectGrowingArea)

 public:
  bool DebugLog_DoTArea = false;
  float TicPeriod = 1;
  float DamagePerTic = 100;
  Game::Character::CharacterController::DamageType DamageType = Game::Character::CharacterController::DamageType::Instant;

  static void Reflect(eng::TypeBuilder<DamageOverTimeArea>& t);

  using EffectArea::Activate;
  void Activate() override;
  void Deactivate() override;
  void SetIgnorable(std::vector<HitEntity*> entities);
  const std::vector<eng::Ref<HitEntity>>& AffectedHitEntities() const { return affectedHitEntities; }

  void FixedUpdate() override;
  void OnTriggerEnter(eng::Collider* other) override;
  void OnTriggerExit(eng::Collider* other) override;

 protected:
  void StartEffect() override {}

 private:
  void Tick();
  // Adds the collider's entity (a body part stands for its owner); an entity stays while any of its
  // colliders is inside.
  void EntityEntered(eng::Collider* c);
  void EntityLeft(eng::Collider* c);
  static HitEntity* EntityOf(const eng::Collider* c);

  std::vector<eng::Ref<HitEntity>> affectedHitEntities;
  std::vector<std::pair<eng::Ref<eng::Collider>, eng::Ref<HitEntity>>> entityColliders;
  std::vector<eng::Ref<HitEntity>> ignoreHitEntities;
  // A fresh area ticks at its first step.
  float lastTicTime = -std::numeric_limits<float>::infinity();
};
