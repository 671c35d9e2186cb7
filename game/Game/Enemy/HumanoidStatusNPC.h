#pragma once
// The health entity of a humanoid NPC: the player's attacks and kills are crimes, it drowns, and it is
// swapped for a pooled physics ragdoll when knocked over or killed; a ragdoll that may wake gets a get-up
// controller that holds the NPC's health meanwhile.
#include "Game/Enemy/BaseStatusNPC.h"

namespace Game::Character {
class CharacterWaterSensor;
}

namespace Game::Enemy {

class RagdollWakeUper;

class HumanoidStatusNPC : public BaseStatusNPC {
  ENG_TYPE(HumanoidStatusNPC, BaseStatusNPC)

 public:
  static constexpr float DeductedHpForDrowning = 12.0f;
  static constexpr float VelocityTreshold = 30.0f;  // cap of the damage that sets the ragdoll's start speed
  static constexpr float VelocityReduction = 5.0f;
  static constexpr const char* HipsPath = "metarig/hips";

  static inline int SmallDynamicLayerNumber = -1;

  eng::Ref<Character::CharacterWaterSensor> WaterSensor;
  bool Ragdollable = true;             // collisions and speed may knock it over
  eng::Ref<eng::GameObject> Ragdoll;   // without it the NPC never becomes a ragdoll
  float RagdollDestroyTime = 0;        // seconds a dead ragdoll stays; 0 or less keeps it
  eng::Ref<eng::GameObject> RagdollWakeUper;  // get-up controller template
  bool IsTransformer = false;          // a robot: never a damage-specific death ragdoll
  float LastWaterHeight = 0;

  static void Reflect(eng::TypeBuilder<HumanoidStatusNPC>& t);

  void Init() override;
  void DeInit() override;

  void OnHit(DamageType damageType, HitEntity* owner, float damage, const eng::Vector3& hitPos,
             const eng::Vector3& hitVector, float defenceReduction) override;
  void Drowning(float waterHight, float drowningDamageCounter) override;

  // The swap for a ragdoll: nothing without a template or while a ragdoll stands in. The force form pushes
  // the ragdoll's hips; the health form may wake when health is left; the out forms hand the ragdoll out.
  void ReplaceOnRagdoll(bool canWakeUp);
  void ReplaceOnRagdoll(bool canWakeUp, const eng::Vector3& forceVector);
  void ReplaceOnRagdoll(float health, eng::GameObject*& initedRagdoll);
  void ReplaceOnRagdoll(bool canWakeUp, eng::GameObject*& initedRagdoll);

  eng::Transform* GetRagdollHips() const;
  eng::GameObject* CurrentRagdoll() const { return currentRagdoll.get(); }
  Enemy::RagdollWakeUper* CurrentWakeUper() const { return currentWakeUper.get(); }
  eng::Vector3 RagdollStartVelocity() const { return ragdollStartVelocity; }

  void Awake() override;

 protected:
  void OnDie() override;
  void OnCollisionSpecific(const eng::Collision* col) override;

 private:
  void CopyTransformRecurse(eng::Transform* mainModelTransform, eng::Transform* ragdoll);
  void AttachWakeUper(eng::GameObject& ragdoll);

  eng::Ref<eng::GameObject> currentRagdoll;
  eng::Ref<Enemy::RagdollWakeUper> currentWakeUper;
  eng::Vector3 ragdollStartVelocity;
  bool poseProblemLogged = false;
};

}  // namespace Game::Enemy
