#pragma once
// A target for tuning weapons: takes no damage and logs the damage it received and the damage per second
// every window from its first hit on.
#include "Game/Character/CharacterController/HitEntity.h"

class DPSMeter : public Game::Character::CharacterController::HitEntity {
  ENG_TYPE(DPSMeter, Game::Character::CharacterController::HitEntity)

 public:
  using HitEntity = Game::Character::CharacterController::HitEntity;
  using DamageType = Game::Character::CharacterController::DamageType;

  float time = 10;  // the measuring window in seconds

  static void Reflect(eng::TypeBuilder<DPSMeter>& t);

  void FixedUpdate() override;
  void OnHit(DamageType damageType, HitEntity* owner, float damage, const eng::Vector3& hitPos, const eng::Vector3& hitVector,
             float defenceReduction) override;

  float CurrentDamage() const { return curDmg; }
  bool TimerStarted() const { return timerStarted; }

 private:
  float curDmg = 0;
  float timer = 0;
  bool timerStarted = false;
  bool badWindowLogged = false;
};
