#pragma once
// The health entity of a drivable vehicle, on the child that holds the body box: it names the driver who
// answers for a collision, sparks where it is hit, and while somebody drives it keeps the camera from
// taking the vehicle for an obstacle. Smoke, fire, repair offers and the wreck come with vehicle health.
#include <vector>

#include "Game/Character/CharacterController/HitEntity.h"

namespace Game::Character::CollisionSystem {
class IgnoreCollision;
}

namespace Game::Vehicle {

class VehicleStatus : public Character::CharacterController::HitEntity {
  ENG_TYPE(VehicleStatus, Character::CharacterController::HitEntity)

 public:
  using HitEntity = Character::CharacterController::HitEntity;

  bool IsArmored = false;  // nobody inside can be hit
  // Other colliders of the vehicle the camera must see through too.
  std::vector<eng::Ref<eng::GameObject>> AdditionalColliders;

  static void Reflect(eng::TypeBuilder<VehicleStatus>& t);

  // Full health when asked, alive again, and the collider on this object as the main one.
  void Initialization(bool setUpHealth) override;

  // The health entity of the driver's seat, or nullptr while nobody drives.
  HitEntity* GetVehicleDriver() const { return CurrentDriver.get(); }
  void SetVehicleDriver(HitEntity* driver) { CurrentDriver = driver; }

  // The camera ignores the vehicle in every mode: one ignore marker on the status's object and on each
  // additional collider's, taken away again on the driver's exit or when the vehicle goes back to its pool.
  void SetCameraIgnoreCollision();
  void RemoveCameraIgnoreCollision();
  size_t CameraIgnoreCount() const { return ignoreCollisions.size(); }

 protected:
  // Vehicles always spark, whatever their hit effect.
  void SpecifficEffect(const eng::Vector3& hitPos) override;

 private:
  eng::Ref<HitEntity> CurrentDriver;
  std::vector<eng::Ref<Character::CollisionSystem::IgnoreCollision>> ignoreCollisions;
};

}  // namespace Game::Vehicle
