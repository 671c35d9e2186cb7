#pragma once
// The health entity of a pooled NPC: hits alarm the neighbourhood before they hurt, collisions hurt, being
// carried too fast is noticed, and a death drops a pickup and gives the NPC back to its pool.
#include <optional>

#include "Game/Character/CharacterController/HitEntity.h"
#include "Game/GlobalComponent/IInitable.h"
#include "Game/GlobalComponent/SlowUpdateProc.h"

namespace eng {
struct Collision;
}

namespace Game::Enemy {

class BaseNPC;

class BaseStatusNPC : public Character::CharacterController::HitEntity, public GlobalComponent::IInitable {
  ENG_TYPE(BaseStatusNPC, Character::CharacterController::HitEntity)

 public:
  using HitEntity = Character::CharacterController::HitEntity;
  using DamageType = Character::CharacterController::DamageType;

  static constexpr float AlarmShoutRange = 20.0f;
  static constexpr float OnBackCollisionRelativeForceCouter = 2.0f;
  static constexpr float OnBigDynamicCollisionForceCounter = 3.0f;
  static constexpr float OnCollisionKnockingTreshold = 10.0f;
  static constexpr float MinVelocityToFall = 8.0f;  // metres per second, horizontal
  static constexpr float CheckSpeedTime = 2.0f;     // seconds after enabling without the speed check
  static constexpr float MinPlayerHealthProcentForHealthPack = 0.25f;

  static inline int bigDynamicLayerNumber = -1;

  eng::Ref<BaseNPC> BaseNPC_;  // the NPC root beside it, fetched on waking

  static void Reflect(eng::TypeBuilder<BaseStatusNPC>&) {}

  // Taken from the pool: alive, full health, registered.
  void Init() override;
  void DeInit() override {}

  void OnHit(DamageType damageType, HitEntity* owner, float damage, const eng::Vector3& hitPos,
             const eng::Vector3& hitVector, float defenceReduction) override;
  // The registry's alarm reaches the NPC root.
  void OnStatusAlarm(HitEntity* disturber);

  void Awake() override;
  void OnEnable() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const eng::Collision& col) override;

  bool IsTransformerNpc() const { return isTransformer; }

 protected:
  void OnDie() override;
  // After a hurting collision, and from the speed check with no collision.
  virtual void OnCollisionSpecific(const eng::Collision* col) { (void)col; }
  virtual void DropPickup();
  void VelocityCheck();

 private:
  bool isTransformer = false;
  std::optional<GlobalComponent::SlowUpdateProc> slowUpdateProc;
  eng::Vector3 lastPosition;
  float checkSpeedTimer = CheckSpeedTime;
};

}  // namespace Game::Enemy
