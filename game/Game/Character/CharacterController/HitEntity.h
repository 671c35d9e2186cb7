#pragma once
// Base of everything that can be hurt and can die. OnHit is the one damage entry of the game.
#include <memory>

#include "Core/Multicast.h"
#include "Game/Character/CharacterController/DamageType.h"
#include "Game/Character/CharacterController/Defence.h"
#include "Game/Character/CharacterController/Faction.h"
#include "Game/Character/Stats/CharacterStat.h"
#include "Game/Shop/WeaponNameList.h"
#include "eng/core/Component.h"
#include "eng/core/Transform.h"

namespace Game::Character::CharacterController {

class HitEntity : public eng::Behaviour {
  ENG_TYPE(HitEntity, eng::Behaviour)

 public:
  using ApplyDamage = Multicast<float, HitEntity*>;
  using HealthChagedEvent = Multicast<HitEntity*>;
  using AliveStateChagedEvent = Multicast<>;

  HitEntity();

  Faction Faction_ = Faction::NoneFaction;  // `Faction` in data
  eng::Ref<eng::Collider> MainCollider;
  HitEffectType HitEffect = HitEffectType::Blood;
  bool Immortal = false;
  eng::Vector3 LastHitVector;
  float LastDamage = 0;
  eng::Ref<HitEntity> LastHitOwner;
  DamageType LastDamageType = DamageType::Instant;
  bool IsInWater = false;
  Stats::CharacterStat Health;
  Shop::WeaponNameList KilledByAbillity = Shop::WeaponNameList::None;
  std::shared_ptr<Defence> Defence_;  // `Defence` in data; replaced as a whole by buffs
  float ExperienceForAKill = 100;
  HealthChagedEvent OnHitEvent;
  AliveStateChagedEvent DiedEvent;
  AliveStateChagedEvent ResurrectedEvent;
  bool IsDebug = false;

  static void Reflect(eng::TypeBuilder<HitEntity>& t);

  void Awake() override;
  void Start() override {}

  virtual void Initialization(bool setUpHealth);
  virtual void Drowning(float waterHeight, float drowningDamageCounter) {}
  virtual void Resurrect();
  virtual void Die();
  virtual void Die(HitEntity* lastHitOwner);
  virtual void OnHit(DamageType damageType, HitEntity* owner, float damage, const eng::Vector3& hitPos,
                     const eng::Vector3& hitVector, float defenceReduction);
  virtual bool OnHealthPickUp(float hp);
  virtual void OnDieEventCaller() { OnDie(); }

  bool IsDead() const { return Dead; }
  bool DeadByDamage(float damage) const { return damage >= Health.Current; }
  eng::Vector3 NPCShootVectorOffset() const;
  void SetNPCShootVectorOffset(const eng::Vector3& v) { NpcShootVectorOffset = v; }
  int AddDamageListener(ApplyDamage::Handler h) { return DamageEvent.Add(std::move(h)); }
  void RemoveDamageListener(int token) { DamageEvent.Remove(token); }

 protected:
  virtual void SpecifficEffect(const eng::Vector3& hitPos);
  virtual void OnDie();
  // For an entity that passes its hits on to another: its own listeners still hear of each one.
  void RaiseDamageEvent(float damage, HitEntity* owner) {
    if (DamageEvent.HasListeners()) DamageEvent(damage, owner);
  }
  bool Dead = false;

 private:
  ApplyDamage DamageEvent;
  eng::Vector3 NpcShootVectorOffset;
  bool dieHit_ = false;  // the current hit is Die's: it ignores defence
  bool nanDamageLogged_ = false;
};

}  // namespace Game::Character::CharacterController
