#pragma once
// A vehicle's seated computer driver (a traffic or police car's): a humanoid sitting still in the seat with a
// seat health entity that stands for it. Leaving puts it beside the vehicle as a standing humanoid again, or
// throws it out as a ragdoll.
#include "Core/Multicast.h"
#include "eng/core/Component.h"
#include "eng/math/Quaternion.h"
#include "eng/math/Vector3.h"

namespace Game::Character::CharacterController {
class HitEntity;
class Human;
}  // namespace Game::Character::CharacterController

namespace Game::Enemy {
class DriverStatus;
}

namespace Game::Vehicle {

class DrivableVehicle;

class DummyDriver : public eng::Behaviour {
  ENG_TYPE(DummyDriver, eng::Behaviour)

 public:
  using HitEntity = Character::CharacterController::HitEntity;
  using DummyEvent = Multicast<>;

  // The seated model: a humanoid of the scene, seated by InitDriver.
  eng::Ref<Character::CharacterController::Human> DriverModel;
  // The NPC template that would replace it (a BaseNPC and a HumanoidStatusNPC); the seat copies its status.
  eng::Ref<eng::GameObject> DriverNPC;
  bool DriverDead = false;
  eng::Ref<Enemy::DriverStatus> DriverStatus_;  // `DriverStatus` in data
  DummyEvent DummyExitEvent;

  static void Reflect(eng::TypeBuilder<DummyDriver>& t);

  // Seats the model in the vehicle and makes it the vehicle's driver.
  void InitDriver(DrivableVehicle* drivableVehicle);
  bool HaveDriver() const { return initedDriverModel && driverOnVehicle; }
  // The seat's health entity died.
  void DriverDie() { DriverDead = true; }
  // The driver leaves: beside the vehicle on its forced-exit point (2) when forced, else its door (0);
  // as a ragdoll when asked.
  void InitOutOfVehicle(bool force, HitEntity* disturber, bool isReplaceOnRagdoll);
  // Thrown out as a ragdoll pushed along the direction.
  void DropRagdoll(HitEntity* disturber, const eng::Vector3& direction, bool canWakeUp, bool isOnWater,
                   float waterHight);

 private:
  void Unseat(size_t exitPoint);

  eng::Ref<Character::CharacterController::Human> initedDriverModel;
  eng::Ref<DrivableVehicle> localDrivableVehicle;
  bool driverOnVehicle = false;
};

}  // namespace Game::Vehicle
