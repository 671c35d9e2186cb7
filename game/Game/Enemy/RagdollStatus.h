#pragma once
// The health entity of a lying ragdoll, on its get-up object: it holds the character's health while the
// ragdoll stands in, gives the main bones damage receivers, decides when the body lies still enough to get
// up, and passes a death on to the character.
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "Game/Character/CharacterController/HitEntity.h"
#include "eng/core/Routine.h"
#include "eng/physics/Rigidbody.h"

namespace Game::Character {
class CharacterWaterSensor;
}

namespace Game::Enemy {

class RagdollWakeUper;
class RagdollDamageReciever;

class RagdollStatus : public Character::CharacterController::HitEntity {
  ENG_TYPE(RagdollStatus, Character::CharacterController::HitEntity)

 public:
  using Defence = Character::CharacterController::Defence;
  using Faction = Character::CharacterController::Faction;
  using DamageType = Character::CharacterController::DamageType;

  static constexpr float CanNotWakeUpSpeedPlayer = 0.3f;
  static constexpr float CanNotWakeUpSpeedNpc = 0.1f;
  static constexpr float BeginCheckWakeUpAbilityTime = 1.0f;
  static constexpr float CheckWakeUpAbilityPeriod = 1.0f;
  static constexpr float HeadDamageMultiplier = 5.0f;
  static constexpr float DefaultDamageMultiplier = 1.0f;
  static constexpr std::string_view HeadName = "head";
  static constexpr std::string_view ChestName = "chest";
  static constexpr float ToSpecificBodyForceCounter = 1.5f;
  static constexpr std::array<std::string_view, 7> SourcedBonesNames = {
      "hips", "head", "chest", "upper_arm.L", "upper_arm.R", "shin.L", "shin.R"};

  eng::Ref<eng::GameObject> BoneSource;  // the sensor fixed to the chest of each ragdoll
  eng::Ref<Character::CharacterWaterSensor> WaterSensor;

  static void Reflect(eng::TypeBuilder<RagdollStatus>& t);

  void Init(float maxHp, float currentHp, std::shared_ptr<Defence> newDefence, eng::GameObject* rootObject,
            Faction newFaction);
  // Starts the once-a-second stillness check of the bones with receivers.
  void CheckWakeUpAbility();
  // A velocity change for every body of the ragdoll, half as much again for the one that was hit.
  void ApplyForce(eng::Rigidbody* appliedBodyPart, const eng::Vector3& force);
  void DeInit();
  RagdollWakeUper* WakeUper() const { return wakeUper.get(); }
  const std::vector<eng::Ref<RagdollDamageReciever>>& DamageRecievers() const { return damageRecievers; }

  void Start() override {}
  void Drowning(float waterDepth, float drowningDamageCounter) override;
  void OnHit(DamageType damageType, HitEntity* owner, float damage, const eng::Vector3& hitPos,
             const eng::Vector3& hitVector, float defenceReduction) override;

 protected:
  void OnDie() override;

 private:
  eng::Routine WakeUpCheck();
  void CacheBodies(eng::GameObject& root);

  eng::Ref<RagdollWakeUper> wakeUper;
  std::vector<eng::Ref<RagdollDamageReciever>> damageRecievers;
  float canNotWakeUpSpeed = CanNotWakeUpSpeedNpc;
  eng::Ref<eng::GameObject> mainRootObject;
  std::vector<eng::Ref<eng::Rigidbody>> rigidbodies;
  bool rigidbodiesCached = false;
  bool noSensorLogged = false;
};

}  // namespace Game::Enemy
