#pragma once
// The health entity of a vehicle's seat, standing for its driver: a seated computer driver or the player. It
// takes the driver's health, defence and faction when the driver sits down; hits on it reach the player when
// the player drives (the seat's own health stays), or wear down the seat of a computer driver. Armoured
// vehicles keep all but instant hits out.
#include "Game/Character/CharacterController/HitEntity.h"

namespace Game::Character::CharacterController {
class Player;
}

namespace Game::Vehicle {
class DummyDriver;
}

namespace Game::Enemy {

class DriverStatus : public Character::CharacterController::HitEntity {
  ENG_TYPE(DriverStatus, Character::CharacterController::HitEntity)

 public:
  using HitEntity = Character::CharacterController::HitEntity;
  using DamageType = Character::CharacterController::DamageType;

  static void Reflect(eng::TypeBuilder<DriverStatus>&) {}

  // From the driver's object: a seated computer driver's (DummyDriver: its NPC template, else its seated
  // model) or the player's. Defence is shared with the source.
  void Init(eng::GameObject* originalDriverGO, bool vulnerable);
  bool IsPlayer() const { return isPlayer; }
  bool InArmoredVehicle() const { return inArmoredVehicle; }
  Character::CharacterController::Player* PlayerScript() const { return playerScript.get(); }

  void OnHit(DamageType damageType, HitEntity* owner, float damage, const eng::Vector3& hitPos,
             const eng::Vector3& hitVector, float defenceReduction) override;

 protected:
  void OnDie() override;

 private:
  bool isPlayer = false;
  bool inArmoredVehicle = false;
  eng::Ref<Vehicle::DummyDriver> dummyDriver;
  eng::Ref<Character::CharacterController::Player> playerScript;
};

}  // namespace Game::Enemy
