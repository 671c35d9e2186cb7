#pragma once
// A pooled explosion that does all its work inside one Init call: every damageable entity within its range
// is hit once, the damage falling off linearly with the distance, and the explosion goes back to its pool.
// Pushes, knock-downs and the visual join with the rest of combat.
#include <vector>

#include "Game/Character/CharacterController/DamageType.h"
#include "Game/Effects/Effect.h"
#include "eng/core/Layers.h"
#include "eng/math/Math.h"

namespace Game::Character::CharacterController {
class HitEntity;
}

namespace Game::Effects {

class Explosion : public Effect {
  ENG_TYPE(Explosion, Effect)

 public:
  using HitEntity = Character::CharacterController::HitEntity;
  static constexpr float MinMassToBeExploded = 4.5f;

  eng::LayerMask AffectedLayerMask;
  eng::LayerMask ExplosionBlockerLayerMask;
  eng::Ref<eng::GameObject> ExplosionFxPrefab;
  float ExplosionRange = 10;
  float MaxDamage = 100;
  Character::CharacterController::DamageType DamageType = Character::CharacterController::DamageType::Explosion;
  bool ChangeHumanOnRagdoll = false;
  float MaxForce = 1000;

  static void Reflect(eng::TypeBuilder<Explosion>& t);

  using Effect::Init;
  // Detonates here with the explosion's own damage and range; the ignored objects and everything below
  // them are left alone.
  void Init(HitEntity* initiator, const std::vector<eng::GameObject*>& ignored = {});
  // The values given stay with this pooled copy for its later detonations.
  void Init(HitEntity* initiator, float maxDamage, float explosionRange, const std::vector<eng::GameObject*>& ignored = {});
  void Init(HitEntity* initiator, float maxDamage, float explosionRange, float explosionForce,
            const std::vector<eng::GameObject*>& ignored = {});

 private:
  void Detonate(const std::vector<eng::GameObject*>& ignored);
  void ExplosionProcess(const std::vector<eng::GameObject*>& ignored);
  void ExplodeHitEntity(HitEntity* entity);
  bool TargetIsBlocked(const eng::Vector3& targetPos) const;
  static bool OneOfThem(const eng::GameObject* go, const std::vector<eng::GameObject*>& ignored);

  eng::Ref<HitEntity> explosionInitiator;
  eng::Vector3 currentTargetPos;
  eng::Vector3 currentDirection;
  float currentMaxDamage = 0;
  float currentForce = 0;
  float currentDistance = 0;
  float currentDamage = 0;
  std::vector<HitEntity*> explodedEntities;
};

}  // namespace Game::Effects
