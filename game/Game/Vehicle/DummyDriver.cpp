#include "Game/Vehicle/DummyDriver.h"

#include "Game/Character/CharacterController/AnimationController.h"
#include "Game/Character/CharacterController/Human.h"
#include "Game/Enemy/DriverStatus.h"
#include "Game/Vehicle/DrivableVehicle.h"
#include "eng/core/Fields.h"
#include "eng/core/GameObject.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Rigidbody.h"

namespace Game::Vehicle {

namespace {

// A seated driver's body neither simulates nor collides, and nothing moves it but the vehicle.
void SetSeated(Character::CharacterController::Human& human, bool seated) {
  if (auto* body = human.GetComponent<eng::Rigidbody>()) body->SetIsKinematic(seated);
  if (auto* collider = human.GetComponent<eng::Collider>()) collider->SetEnabled(!seated);
  if (auto* controller = human.GetAnimationController()) controller->SetEnabled(!seated);
}

}  // namespace

void DummyDriver::Reflect(eng::TypeBuilder<DummyDriver>& t) {
  t.Field("DriverModel", &DummyDriver::DriverModel)
      .Field("DriverNPC", &DummyDriver::DriverNPC)
      .Field("DriverDead", &DummyDriver::DriverDead)
      .Field("DriverStatus", &DummyDriver::DriverStatus_);
}

void DummyDriver::InitDriver(DrivableVehicle* vehicle) {
  Character::CharacterController::Human* model = DriverModel.get();
  if (!model || !vehicle) return;
  localDrivableVehicle = vehicle;
  initedDriverModel = model;
  eng::Transform* seat = vehicle->VehiclePoints.DriverPosition ? vehicle->VehiclePoints.DriverPosition.get()
                                                                 : vehicle->transform();
  model->transform()->SetParent(seat, false);
  model->transform()->SetLocalPosition(eng::Vector3::zero());
  model->transform()->SetLocalRotation(eng::Quaternion::identity());
  SetSeated(*model, true);
  driverOnVehicle = true;
  DriverDead = false;
  if (Enemy::DriverStatus* status = DriverStatus_.get()) status->Init(gameObject(), vehicle->DriverIsVulnerable());
  vehicle->SetDummyDriver(this);
}

void DummyDriver::Unseat(size_t exitPoint) {
  Character::CharacterController::Human* model = initedDriverModel.get();
  DrivableVehicle* vehicle = localDrivableVehicle.get();
  driverOnVehicle = false;
  if (!model) return;
  model->transform()->SetParent(nullptr);
  if (vehicle) {
    eng::Transform* at = vehicle->EnterPoint(exitPoint);
    model->transform()->SetPositionAndRotation(at->position(), at->rotation());
  }
  SetSeated(*model, false);
  if (DummyExitEvent.HasListeners()) DummyExitEvent();
}

void DummyDriver::InitOutOfVehicle(bool force, HitEntity*, bool isReplaceOnRagdoll) {
  if (!HaveDriver()) return;
  Character::CharacterController::Human* model = initedDriverModel.get();
  Unseat(force ? 2 : 0);
  if (isReplaceOnRagdoll && model) model->ReplaceOnRagdoll(!DriverDead);
}

void DummyDriver::DropRagdoll(HitEntity*, const eng::Vector3& direction, bool canWakeUp, bool, float) {
  if (!HaveDriver()) return;
  Character::CharacterController::Human* model = initedDriverModel.get();
  if (DrivableVehicle* vehicle = localDrivableVehicle.get()) vehicle->StopVehicle();
  Unseat(0);
  if (model) model->ReplaceOnRagdoll(canWakeUp, direction);
}

}  // namespace Game::Vehicle
