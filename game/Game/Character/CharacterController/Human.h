#pragma once
// The humanoid layer over the health entity: swimming and drowning, collision damage and the knock-down
// speed test, footsteps, the weapon hooks and the per-step attack state, the death with its drops, and the
// swap between the animated body and a physics ragdoll.
#include <optional>
#include <vector>

#include "Game/Character/CharacterController/AttackState.h"
#include "Game/Character/CharacterController/HitEntity.h"
#include "Game/GlobalComponent/IInitable.h"
#include "Game/GlobalComponent/SlowUpdateProc.h"
#include "Game/Weapons/WeaponTypes.h"
#include "eng/audio/AudioSource.h"
#include "eng/physics/Rigidbody.h"
#include "eng/render/Renderers.h"

namespace Game::Character {
class Transformer;
}
namespace Game::Enemy {
class RagdollDrowning;
}
namespace Game::Weapons {
class WeaponController;
}

namespace Game::Character::CharacterController {

class AnimationController;

class Human : public HitEntity, public GlobalComponent::IInitable {
  ENG_TYPE(Human, HitEntity)

 public:
  static constexpr float OnBackCollisionRelativeForceCouter = 2;
  static constexpr float OnBigDynamicCollisionForceCounter = 3;
  static constexpr float OnCollisionDamageCounter = 1;
  static constexpr float VelocityReduction = 5;
  static constexpr float VelocityTreshold = 35;
  static constexpr float AlarmShoutRange = 20;
  static constexpr float MinVelocityToFall = 22;
  static constexpr float CheckSpeedTime = 2;
  static constexpr float lowInputMultiplier = 4;
  static constexpr float MinPlayerHealthToHealthPack = 50;

  static inline int chatacterLayerNumber = -1;
  static inline int bigDynamicLayerNumber = -1;

  bool Remote = false;  // not steered by the local player
  eng::Ref<eng::AudioSource> AudioSource;
  std::vector<eng::AudioClipPtr> footsteps;
  bool IsSwiming = false;
  bool IsDrowning = false;
  std::vector<eng::AudioClipPtr> SwimSplashes;
  float SwimOffset = -1.6f;  // height of the body below the surface while swimming
  float SwimLerpMult = 5;
  float DamagePerDrow = 10;  // water damage per second of drowning
  eng::Ref<eng::ParticleSystem> WaterEffect;
  eng::Ref<eng::GameObject> Ragdoll;          // this character's ragdoll template
  eng::Ref<eng::GameObject> RagdollWakeUper;  // wake-up template; without it collisions never knock down
  float DestroyTime = 0;                      // seconds a dead ragdoll stays
  int LayerNumber = 12;                       // layer of the ragdoll's bones
  eng::Ref<eng::GameObject> rootModel;        // the visible model with the skeleton
  bool IsTransformer = false;
  eng::Ref<Character::Transformer> Transformer_;  // `Transformer` in data
  float OnCollisionKnockingTreshold = 10;
  float DestroyRagdollTime = 0;  // game time at which a dead ragdoll is cleared; 0 = none

  static void Reflect(eng::TypeBuilder<Human>& t);

  // The damage-specific ragdoll template whose pooled copy stands in now, or nullptr.
  eng::GameObject* specificRagdoll() const { return specificRagdoll_.get(); }

  // ---- health entity ----
  void Initialization(bool setUpHealth) override;
  void Drowning(float waterHight, float drowningDamageMult) override;
  void OnHit(DamageType damageType, HitEntity* owner, float damage, const eng::Vector3& hitPos,
             const eng::Vector3& hitVector, float defenceReduction) override;

  // ---- pooled start and stop ----
  void Init() override;
  void DeInit() override;

  virtual eng::Rigidbody* MainRigidbody();
  virtual void Footsteps();

  // Knock-downs and deaths swap the body for a ragdoll. A transformer is ragdolled only to die, never in car
  // form; the second form also pushes the ragdoll's hips; the third does the swap and hands the ragdoll out.
  virtual void ReplaceOnRagdoll(bool canWakeUp, bool isDrowning = false);
  virtual void ReplaceOnRagdoll(bool canWakeUp, const eng::Vector3& forceVector, bool isDrowning = false);
  virtual void ReplaceOnRagdoll(bool canWakeUp, eng::GameObject*& initRagdoll, bool isDrowning = false);

  void InitializationWithoutHPAndAnimator() { ScriptsInitialization(); }
  void AudioInitialize();
  void SetRootModel(eng::GameObject* newRootModel) { rootModel = newRootModel; }
  Weapons::WeaponArchetype GetWeaponType() const;
  Weapons::RangedWeaponType GetRangedWeaponType() const;
  bool ChangeTypeOfWeapon(Weapons::WeaponArchetype weapArchetype);
  bool CheckWeaponAmmoExist() const;
  void Aim(bool status);
  void Attack();
  void Attack(HitEntity* victim);
  void Attack(const eng::Vector3& direction);
  AttackState& UpdateAttackState(bool attack);
  void CheckReloadOnWakeUp();

  // ---- skeleton and ragdoll ----
  eng::Transform* GetHips();
  eng::Transform* GetMetarig();
  eng::Transform* GetRagdollHips() const;
  eng::GameObject* GetCurrentRagdoll() const { return currentRagdoll.get(); }
  eng::GameObject* CurrentRagdoll() const { return currentRagdoll.get(); }
  void ClearCurrentRagdoll();

  // Counted protections: each true adds a source, each false takes one away (never below none).
  bool RDCollInvul() const { return rdCollInvul; }
  void SetRDCollInvul(bool value);
  bool RDExpInvul() const { return rdExpInvul; }
  void SetRDExpInvul(bool value);
  bool RDFullInvul() const { return rdExpInvul && rdCollInvul; }
  void SetRDFullInvul(bool value);

  // ---- engine hooks ----
  void Awake() override;
  void OnEnable() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const eng::Collision& col) override;

  AnimationController* GetAnimationController() const { return animController.get(); }
  Weapons::WeaponController* GetWeaponController() const { return weaponController.get(); }

 protected:
  void OnDie() override;
  virtual void Swim();
  virtual void OnDieSpecific();
  virtual void DropPickup();
  virtual void OnCollisionSpecific(const eng::Collision& col);
  virtual void VelocityCheck();
  bool IsPlayer() const;
  void SetSpecificRagdoll(eng::GameObject* value) { specificRagdoll_ = value; }

  eng::Ref<eng::GameObject> currentRagdoll;
  eng::Ref<Enemy::RagdollDrowning> ragdollDrowning;
  eng::Ref<AnimationController> animController;
  eng::Ref<Weapons::WeaponController> weaponController;
  bool rdCollInvul = false;
  int rdCollInvulCount = 0;
  float timeToClipEnd = 0;
  bool rdExpInvul = false;
  int rdExpInvulCount = 0;

 private:
  void ScriptsInitialization();
  void CopyTransformRecurse(eng::Transform* mainModelTransform, eng::Transform* ragdoll);
  eng::GameObject* ChooseRagdoll(bool canWakeUp);
  void WakeUpOnRagdoll(eng::GameObject& ragdoll);
  void SwapProblem(const std::string& what);
  static void StepProtection(bool value, bool& flag, int& count);

  eng::Ref<eng::GameObject> specificRagdoll_;
  int footstepIndex = 0;
  int SplashIndex = 0;
  std::optional<GlobalComponent::SlowUpdateProc> slowUpdateProc;
  eng::Vector3 lastPosition;
  eng::Vector3 velocityDamage;
  float checkSpeedTimer = CheckSpeedTime;
  eng::Ref<eng::Rigidbody> mainRigidbody;
  eng::Ref<eng::Transform> metarig;
  eng::Ref<eng::Transform> hips;
  AttackState attackState;
  bool swapProblemLogged = false;
};

}  // namespace Game::Character::CharacterController
