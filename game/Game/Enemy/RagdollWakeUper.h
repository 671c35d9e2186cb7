#pragma once
// The get-up controller of a knocked-down character's ragdoll, on its hips: it binds the ragdoll's health to
// the character's, lets physics run until the body lies still, blends the lying pose into a get-up clip
// (from the back or the chest) and hands the character back in its place, or ends the ragdoll dead.
#include <cstdint>
#include <memory>
#include <vector>

#include "Game/Character/CharacterController/Defence.h"
#include "Game/Character/CharacterController/Faction.h"
#include "eng/anim/Animator.h"
#include "eng/core/Engine.h"
#include "eng/core/Layers.h"
#include "eng/core/Routine.h"
#include "eng/math/Math.h"

namespace Game::Character::CharacterController {
class HitEntity;
class Human;
}  // namespace Game::Character::CharacterController

namespace Game::Enemy {

class RagdollStatus;
class HumanoidStatusNPC;

enum class RagdollState : int32_t { Animated = 0, Ragdolled = 1, BlendToAnim = 2 };

class RagdollWakeUper : public eng::Behaviour {
  ENG_TYPE(RagdollWakeUper, eng::Behaviour)

 public:
  using HitEntity = Character::CharacterController::HitEntity;
  using Human = Character::CharacterController::Human;

  struct BodyPart {
    eng::Ref<eng::Transform> Transform;
    eng::Vector3 StoredPosition;
    eng::Quaternion StoredRotation;
  };

  static inline int BigDynamicLayerNumber = -1;
  static constexpr float getUpTransTime = 0.05f;
  static constexpr int ForceWakeupTime = 10;
  static constexpr int PushRigidbodiesRadius = 10;
  static constexpr int PushForce = 500;
  static constexpr int PeriodicDamage = 10;
  static constexpr int ResistTimeout = 3;

  float BlendTime = 0.5f;
  eng::LayerMask RayLayerMask = eng::LayerMask(eng::LayerMask::kDefaultRaycastLayers);  // ground under the body
  eng::Ref<eng::Animator> WakeUpAnimController;  // holds the get-up controller the ragdoll's animator borrows
  float WakeUpFromChestAnimLength = 0;
  float WakeUpFromBackAnimationLength = 0;
  RagdollState CurrentState = RagdollState::Ragdolled;

  static void Reflect(eng::TypeBuilder<RagdollWakeUper>& t);

  void Init(eng::GameObject* rootObject, float maxHp, float currentHp,
            std::shared_ptr<Character::CharacterController::Defence> newDefence,
            Character::CharacterController::Faction newFaction);
  // true: the body lies still, the get-up starts; false: a character playing its get-up goes limp again.
  void SetRagdollWakeUpStatus(bool wakeUp);
  // Ends the ragdoll: the character dead (optionally raising its death) or alive in the body's place.
  // Does nothing once it has ended.
  void DeInitRagdoll(bool mainObjectDead, bool callOnDieEvent, bool instantly);
  void OnHealthChange(float amount);
  // Helps a player's body that will not come to rest.
  void TryWakeup();
  void Drowning(float waterDepth);
  void SetupRagdollMark(eng::GameObject* objectForAttaching);

  bool IsPlayer() const { return mainHuman.get() != nullptr; }
  HitEntity* OriginHitEntity() const { return mainHitEntity.get(); }
  eng::GameObject* MainObject() const { return mainObject.get(); }
  RagdollStatus* Status() const { return rdStatus.get(); }
  // 1 shows the lying pose, 0 the animation.
  float BlendWeight() const { return blendWeight; }

  void Awake() override;
  void LateUpdate() override;

 private:
  eng::Routine ReplaceOnNpcWithDelay(float time);
  eng::Transform* Bone(eng::HumanBodyBones bone) const;
  void PlaceRoot();
  bool BonesMissing() const;

  float rdEndTime = -100;
  eng::Vector3 rdHipPosition;
  eng::Vector3 rdHeadPosition;
  eng::Vector3 rdFeetPosition;
  std::vector<BodyPart> bodyParts;
  eng::Ref<eng::Animator> anim;
  eng::Ref<eng::Transform> rootTransform;
  eng::Ref<eng::GameObject> mainObject;
  eng::Ref<HitEntity> mainHitEntity;
  eng::Ref<Human> mainHuman;
  eng::Ref<HumanoidStatusNPC> humanoidNPC;
  float currentReplaceTime = 0;
  eng::Ref<RagdollStatus> rdStatus;
  float ragDollDestroyTime = 0;
  float knockdownTime = 0;
  float resistTime = 0;
  float blendWeight = 1;
  bool cannotWake = false;  // no animator or no bones to blend: it lies until death or clean-up
};

}  // namespace Game::Enemy
