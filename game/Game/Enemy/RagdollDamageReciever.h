#pragma once
// A ragdoll bone's health entity: its hits go to the ragdoll's own health entity with the bone's factor and
// push the whole body along the hit; hard impacts become collision damage.
#include "Game/Character/CharacterController/HitEntity.h"
#include "eng/physics/Collider.h"
#include "eng/physics/PhysicsTypes.h"
#include "eng/physics/Rigidbody.h"

namespace Game::Enemy {

class RagdollStatus;

class RagdollDamageReciever : public Character::CharacterController::HitEntity {
  ENG_TYPE(RagdollDamageReciever, Character::CharacterController::HitEntity)

 public:
  using DamageType = Character::CharacterController::DamageType;
  static constexpr float OnCollisionKnockingTreshold = 6.0f;
  static constexpr float MaxVelocityCounter = 15.0f;

  static inline int terrainLayerNumber = -1;
  static inline int staticObjectLayerNumber = -1;
  static inline int complexStaticObjectLayerNumber = -1;
  static inline int WaterLayerNumber = -1;
  static inline float AppliedForceReducer = 20;

  eng::Ref<RagdollStatus> RdStatus;
  eng::Ref<eng::GameObject> RecieverSensor;  // the chest's sensor, lent by the pool for one knock-down
  eng::Ref<eng::Transform> rootParent;       // the ragdoll's root
  float DamageMultiplier = 1;

  static void Reflect(eng::TypeBuilder<RagdollDamageReciever>& t);

  void Awake() override;
  void OnEnable() override;
  void OnHit(DamageType damageType, HitEntity* owner, float damage, const eng::Vector3& hitPos,
             const eng::Vector3& hitVector, float defenceReduction) override;
  void OnCollisionEnter(const eng::Collision& col) override;
  // Gives the chest's sensor back to the pool.
  void DeInit();

  // Whom a blow on this part hurts: the ragdoll's status (none before a knock-down sets it up).
  HitEntity* RagdollEntity() const;
  float Magnitude();
  eng::Rigidbody* BodyPartRigidbody() const { return rigidBody.get(); }

 protected:
  void OnDie() override {}

 private:
  eng::Ref<eng::Rigidbody> rigidBody;
};

}  // namespace Game::Enemy
