#pragma once
// A vehicle's seated computer driver (a traffic, police or race car's): a posed, non-simulated copy of a
// character model with a small seat health entity on its hips. The real NPC is made from the pool only when
// the driver leaves: it takes the seat's health, plays the get-out and then fights, walks or falls.
#include "Core/Multicast.h"
#include "eng/core/Component.h"
#include "eng/core/Routine.h"
#include "eng/math/Vector3.h"

namespace eng {
class Transform;
}

namespace Game::Character::CharacterController {
class HitEntity;
}

namespace Game::Enemy {
class BaseNPC;
class DriverStatus;
class HumanoidStatusNPC;
}  // namespace Game::Enemy

namespace Game::Vehicle {

class DrivableVehicle;

class DummyDriver : public eng::Behaviour {
  ENG_TYPE(DummyDriver, eng::Behaviour)

 public:
  using HitEntity = Character::CharacterController::HitEntity;
  using DummyEvent = Multicast<>;

  static constexpr float CorpseFallAnimationLength = 1.7f;  // seconds the exit waits for a dead driver
  static constexpr float DropForce = 20000.0f;              // on the ragdoll's hips when thrown out

  eng::Ref<eng::GameObject> DriverModel;            // template of the seated model
  eng::Ref<eng::GameObject> DriverNPC;              // template of the NPC that leaves (a smart fighter)
  eng::Ref<eng::GameObject> DriverVehStatusPrefab;  // template of the seat health object
  float forceGetOutAnimationLength = 3;  // kept for data; the forced exit reads the vehicle model's value
  float getOutAnimationLength = 2.8f;
  bool DriverDead = false;
  eng::Ref<Enemy::DriverStatus> DriverStatus_;  // `DriverStatus` in data
  DummyEvent DummyExitEvent;

  static void Reflect(eng::TypeBuilder<DummyDriver>& t);

  // Seats a model from the pool in the vehicle and makes its seat entity the vehicle's driver.
  void InitDriver(DrivableVehicle* drivableVehicle);
  // Gives back the model and the seat object.
  void DeInitDriver();
  bool HaveDriver() const { return static_cast<bool>(initedDriverModel); }
  Enemy::HumanoidStatusNPC* InitedStatusNPC() const { return initedStatusNpc.get(); }
  eng::GameObject* InitedDriverModel() const { return initedDriverModel.get(); }
  bool DriverOnVehicle() const { return driverOnVehicle; }
  // The seat entity died: dead pose, the car stops, an autopilot lets the body out.
  void DriverDie();
  // The get-out: at once the NPC is made, after the frame it stands on its exit point (2 forced, 4 dead,
  // else 0), after the get-out time it acts.
  void InitOutOfVehicle(bool force, HitEntity* disturber, bool isReplaceOnRagdoll);
  // Thrown out at once as a ragdoll pushed along the direction.
  void DropRagdoll(HitEntity* disturber, const eng::Vector3& direction, bool canWakeUp, bool isOnWater,
                   float waterHight);

  // Poses the model's transform and its same-named children from the ideal's.
  static void CopyTransformRecurse(const eng::Transform* ideal, eng::Transform* model);

 private:
  eng::Routine ExitRoutine(bool force, eng::Ref<HitEntity> disturber, bool isReplaceOnRagdoll);
  // The driver NPC from the pool, given the seat's health; nullptr (logged) when the template is unusable.
  Enemy::BaseNPC* TakeDriverNpc();
  void TakePedestrianSlot(Enemy::BaseNPC& npc);
  // The car stops, its lane driver goes, this driver goes back to its pool.
  void FinishLeaving();
  // True when the NPC template fights as a smart fighter; logs once per seating when not.
  bool CheckDriverNpc();

  eng::Ref<eng::Transform> driverIdeal;
  eng::Ref<eng::GameObject> initedDriverModel;
  eng::Ref<eng::GameObject> driverStatusGO;
  eng::Ref<DrivableVehicle> localDrivableVehicle;
  eng::Ref<Enemy::HumanoidStatusNPC> initedStatusNpc;
  bool driverOnVehicle = false;
  bool npcUsable = false;
};

}  // namespace Game::Vehicle
