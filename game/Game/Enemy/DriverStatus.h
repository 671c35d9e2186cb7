#pragma once
// The health entity in the seat of a vehicle, standing for its driver: a seated NPC driver or the player.
// Hits on the seat reach the player's own health; an armoured vehicle keeps everything but Instant damage out.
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
  using DamageType = Character::CharacterController::DamageType;

  static void Reflect(eng::TypeBuilder<DriverStatus>&) {}

  // Takes health, defence (shared) and faction from the seated NPC driver's NPC template or the player.
  void Init(eng::GameObject* originalDriverGO, bool Vulnerable);

  void OnHit(DamageType damageType, HitEntity* owner, float damage, const eng::Vector3& hitPos,
             const eng::Vector3& hitVector, float defenceReduction) override;

  bool IsPlayer() const { return isPlayer; }
  bool InArmoredVehicle() const { return inArmoredVehicle; }

 protected:
  void OnDie() override;

 private:
  bool isPlayer = false;
  bool inArmoredVehicle = false;
  eng::Ref<Vehicle::DummyDriver> dummyDriver;
  eng::Ref<Character::CharacterController::Player> playerScript;
};

}  // namespace Game::Enemy
