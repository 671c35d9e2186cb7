#pragma once
// A pooled explosion that does all its work inside one Init call: it shows its effect and sound, hits every
// damageable entity within its range once with a damage falling off linearly with the distance, pushes
// bodies, props, ragdolls and vehicles, knocks characters down and goes back to its pool before Init returns.
#include <vector>

#include "Game/Character/CharacterController/DamageType.h"
#include "Game/Character/ForceMultipliers.h"
#include "Game/Effects/Effect.h"
#include "eng/core/Layers.h"
#include "eng/math/Math.h"

namespace eng {
class Collider;
}
namespace Game::Character::CharacterController {
class HitEntity;
}

namespace Game::Effects {

// What a collider is to an explosion; the classifier never yields Rigidbody.
enum class ExplodableTypes : int32_t { None = 0, Rigidbody = 1, HitEntity = 2, BodyPartDMGReceiver = 3, PDO = 4, Ragdoll = 5 };

class Explosion : public Effect {
  ENG_TYPE(Explosion, Effect)

 public:
  using HitEntity = Character::CharacterController::HitEntity;
  static constexpr float MinMassToBeExploded = 4.5f;

  eng::LayerMask AffectedLayerMask;
  eng::LayerMask ExplosionBlockerLayerMask;
  eng::Ref<eng::GameObject> ExplosionFxPrefab;  // the visual handed to the explosion emitter
  float ExplosionRange = 10;
  float MaxDamage = 100;
  Character::CharacterController::DamageType DamageType = Character::CharacterController::DamageType::Explosion;
  bool ChangeHumanOnRagdoll = false;  // knocks characters down and pushes ragdolls and vehicles
  float MaxForce = 1000;
  Character::ForceMultipliers ForceMultipliers;
  bool DebugLog = false;  // a line per detonation: hits, knock-downs and pushes

  // What the last detonation of this copy did.
  struct Outcome {
    int hits = 0, knockDowns = 0, pushes = 0;
  };
  const Outcome& LastOutcome() const { return outcome; }

  static void Reflect(eng::TypeBuilder<Explosion>& t);

  using Effect::Init;
  // Detonates here with the explosion's own damage and range; the ignored objects and everything below
  // them are left alone.
  void Init(HitEntity* initiator, const std::vector<eng::GameObject*>& ignored = {});
  // The values given stay with this pooled copy for its later detonations.
  void Init(HitEntity* initiator, float maxDamage, float explosionRange, const std::vector<eng::GameObject*>& ignored = {});
  void Init(HitEntity* initiator, float maxDamage, float explosionRange, float explosionForce,
            const std::vector<eng::GameObject*>& ignored = {});

  static ExplodableTypes GetExplodableType(const eng::Collider* collider, eng::Component*& component);

 private:
  void Detonate(const std::vector<eng::GameObject*>& ignored);
  void ExplosionProcess(const std::vector<eng::GameObject*>& ignored);
  void ExplodeHitEntity(eng::Component* component);
  void ExplodeBodyPart(eng::Component* component);
  void ExplodePDO(eng::Component* component);
  void ExplodeRagdoll(eng::Component* component);
  void ExplodeRigidbody(eng::Component* component, float multiplier);
  void ExplodeRigidbody(eng::Component* component, const eng::Vector3& force, const eng::Vector3& torque);
  void ExplodeHuman(HitEntity* human);
  void ExplodeNPC(HitEntity* npc);
  void ExplodeVehicle(HitEntity* status);
  eng::Vector3 KnockDownForce() const;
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
  bool noRangeWarned = false;
  Outcome outcome;
};

}  // namespace Game::Effects
