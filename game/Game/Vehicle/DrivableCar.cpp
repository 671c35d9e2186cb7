/*
 * Adds to the base vehicle the car's door animation, wheel contact test and anti-roll torque.
 * OpenVehicleDoor swaps the simple model for a pooled one that plays the door, and a routine gives
 * it back after the animation. Drive and DeInit may end that earlier through the same
 * ReturnDoorModel. The callback registered with the pool undoes the swap, while vehicleSpecific
 * marks that a door model is out.
 */
#include "Game/Vehicle/DrivableCar.h"

#include "Game/GlobalComponent/PoolManager.h"
#include "Game/Vehicle/CarSpecific.h"
#include "Game/Vehicle/SteeringWheels.h"
#include "eng/anim/Animator.h"
#include "eng/core/Fields.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/physics/Rigidbody.h"
#include "eng/physics/WheelCollider.h"

namespace Game::Vehicle {

void DrivableCar::Reflect(eng::TypeBuilder<DrivableCar>& t) {
  t.Field("HasEnterAnim", &DrivableCar::HasEnterAnim).Field("HasExitAnim", &DrivableCar::HasExitAnim);
}

void DrivableCar::Awake() {
  DrivableVehicle::Awake();
  steeringWheels = GetComponent<SteeringWheels>();
  if (!steeringWheels) eng::Log::Warning("Drivable car without steeringWheels");
  // The wheel list is taken once here, and both the ground test and the stabilization walk it.
  wheels_ = WheelColliders();
}

bool DrivableCar::IsAbleToEnter() { return !whileDoorOpenLock && DrivableVehicle::IsAbleToEnter() && !DeepInWater; }

void DrivableCar::CheckLocationOnGround() {
  OnGround = false;
  for (eng::WheelCollider* w : wheels_) OnGround = OnGround || w->isGrounded();
}

// Each wheel adds its hang, as a share of the suspension travel, times its sideways distance from
// the centre of mass. A left wheel 0.8 from the centre hanging 0.1 of 0.2 gives 0.5 * 0.8 = 0.4; a
// right one hanging 0.05 gives 0.25 * -0.8 = -0.2. The sum 0.2 times the force is the torque about
// the car's forward axis. Equal hang on both sides cancels out. OnGround must be up to date, since
// an airborne car gets no torque.
void DrivableCar::ApplyStabilization(float force) {
  eng::Rigidbody* body = MainRigidbody();
  if (!OnGround || !body) return;
  eng::Transform* com = VehiclePoints.CenterOfMass.get();
  // Without a centre of mass point the body's own position is the reference.
  const eng::Vector3 c = com ? com->position() : body->position();
  const eng::Vector3 right = body->rotation() * eng::Vector3::right();
  float sum = 0;
  for (eng::WheelCollider* w : wheels_) {
    // No travel, no measure: a zero suspension never divides.
    if (w->suspensionDistance <= 0) continue;
    eng::Vector3 pos;
    eng::Quaternion rot;
    w->GetWorldPose(pos, rot);
    const eng::Vector3 at = w->transform()->position();
    sum += eng::Vector3::Distance(pos, at) / w->suspensionDistance * eng::Vector3::Dot(c - at, right);
  }
  body->AddRelativeTorque(eng::Vector3::forward() * (sum * force));
}

void DrivableCar::ReturnDoorModel() {
  if (Vehicle::VehicleSpecific* s = vehicleSpecific.get())
    if (auto* pools = GlobalComponent::PoolManager::InstanceOrNull()) pools->ReturnToPool(s);
  vehicleSpecific.Reset();
}

// The door model goes back before the base takes the driver, while the controller of a parked car
// is still unset; the pool callback shows the simple model only in that state.
void DrivableCar::Drive(Player* driver) {
  ReturnDoorModel();
  DrivableVehicle::Drive(driver);
}

void DrivableCar::DeInit() {
  ReturnDoorModel();
  DrivableVehicle::DeInit();
}

void DrivableCar::OpenVehicleDoor(VehicleDoor door, bool isGettingIn) {
  // One door model at a time, and none while a controller is attached.
  if (controller || vehicleSpecific || !VehicleSpecificPrefab) return;
  auto* pools = GlobalComponent::PoolManager::InstanceOrNull();
  if (!pools) return;
  Vehicle::VehicleSpecific* s = pools->GetFromPool<Vehicle::VehicleSpecific>(VehicleSpecificPrefab.get());
  if (!s) return;
  vehicleSpecific = s;
  whileDoorOpenLock = true;
  // The callback holds a reference it checks first, because the car may be gone by the time the
  // model is returned.
  eng::Ref<DrivableCar> self(this);
  pools->AddBeforeReturnEvent(s, [self](eng::GameObject*) {
    DrivableCar* car = self.get();
    if (!car) return;
    car->vehicleSpecific.Reset();
    car->whileDoorOpenLock = false;
    if (car->SimpleModel && !car->controller) car->SimpleModel->SetActive(true);
  });
  if (SimpleModel) SimpleModel->SetActive(false);
  eng::Transform* parent = MainRigidbody() ? MainRigidbody()->transform() : transform();
  s->transform()->SetParent(parent, false);
  s->transform()->SetLocalPosition(eng::Vector3::zero());
  s->transform()->SetLocalRotation(eng::Quaternion::identity());
  auto* car = dynamic_cast<CarSpecific*>(s);
  if (car && car->CarAnimator) {
    car->CarAnimator->SetBool(CarSpecific::EnterInCarAnimatorBool, isGettingIn);
    car->CarAnimator->SetTrigger(door == VehicleDoor::RightDoor ? CarSpecific::RightDoorOpenTrigger
                                                                : CarSpecific::LeftDoorOpenTrigger);
  }
  StartRoutine(ReturnToPoolVehicleSpecific(car ? car->GetOutAnimationTime : 1.0f));
}

// With a delay of 3, entering is allowed again after 1.5 seconds and the model goes back after 3.
eng::Routine DrivableCar::ReturnToPoolVehicleSpecific(float timeDelay) {
  eng::Ref<Vehicle::VehicleSpecific> mine = vehicleSpecific;
  co_await eng::WaitForSeconds{timeDelay / 2};
  whileDoorOpenLock = false;
  co_await eng::WaitForSeconds{timeDelay / 2};
  // Only the door model this routine opened: a drive may have taken it back already.
  if (mine && vehicleSpecific.get() == mine.get()) ReturnDoorModel();
}

}  // namespace Game::Vehicle
