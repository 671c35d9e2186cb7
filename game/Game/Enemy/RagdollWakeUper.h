#pragma once
// Takes over a knocked-down character's ragdoll, bound to the hips: lets the body come to rest, then hands
// the character back where the body lies with the health the ragdoll kept, or ends it dead.
#include <cstdint>
#include <memory>

#include "Game/Character/CharacterController/Defence.h"
#include "Game/Character/CharacterController/Faction.h"
#include "eng/core/Engine.h"
#include "eng/core/Layers.h"
#include "eng/math/Math.h"

namespace Game::Character::CharacterController {
class HitEntity;
class Human;
}  // namespace Game::Character::CharacterController

namespace Game::Enemy {

class RagdollStatus;

enum class RagdollState : int32_t { Animated = 0, Ragdolled = 1, BlendToAnim = 2 };

class RagdollWakeUper : public eng::Behaviour {
  ENG_TYPE(RagdollWakeUper, eng::Behaviour)

 public:
  using HitEntity = Character::CharacterController::HitEntity;
  using Human = Character::CharacterController::Human;

  static inline int BigDynamicLayerNumber = -1;

  eng::LayerMask RayLayerMask = eng::LayerMask(eng::LayerMask::kDefaultRaycastLayers);  // ground under the body
  RagdollState CurrentState = RagdollState::Ragdolled;

  static void Reflect(eng::TypeBuilder<RagdollWakeUper>& t);

  void Init(eng::GameObject* rootObject, float maxHp, float currentHp,
            std::shared_ptr<Character::CharacterController::Defence> newDefence,
            Character::CharacterController::Faction newFaction);
  // true: the body lies still, the character gets up; false: a character getting up goes limp again.
  void SetRagdollWakeUpStatus(bool wakeUp);
  // Ends the ragdoll: the character dead (optionally raising its death) or alive in the body's place.
  // Does nothing once it has ended.
  void DeInitRagdoll(bool mainObjectDead, bool callOnDieEvent, bool instantly);

  bool IsPlayer() const { return mainHuman.get() != nullptr; }
  HitEntity* OriginHitEntity() const { return mainHitEntity.get(); }
  eng::GameObject* MainObject() const { return mainObject.get(); }

  void Awake() override;

 private:
  eng::Transform* RagdollHips() const;
  eng::Vector3 StandingPoint(const eng::Transform& hips) const;

  eng::Ref<eng::Transform> rootTransform;
  eng::Ref<eng::GameObject> mainObject;
  eng::Ref<HitEntity> mainHitEntity;
  eng::Ref<Human> mainHuman;
  eng::Ref<RagdollStatus> rdStatus;
  float ragDollDestroyTime = 0;
  float knockdownTime = 0;
};

}  // namespace Game::Enemy
