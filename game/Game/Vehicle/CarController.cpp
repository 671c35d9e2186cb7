#include "Game/Vehicle/CarController.h"

#include <cmath>

#include "Game/UI/Controls.h"
#include "Game/Vehicle/DrivableVehicle.h"
#include "eng/core/Fields.h"
#include "eng/core/GameObject.h"
#include "eng/core/Time.h"
#include "eng/math/Mathf.h"
#include "eng/physics/Rigidbody.h"
#include "eng/physics/WheelCollider.h"

namespace Game::Vehicle {

void CarController::Reflect(eng::TypeBuilder<CarController>& t) {
  t.Field("MotorTorque", &CarController::MotorTorque)
      .Field("PullForce", &CarController::PullForce)
      .Field("BrakingTorque", &CarController::BrakingTorque)
      .Field("SteerAngle", &CarController::SteerAngle)
      .Field("YawTorque", &CarController::YawTorque)
      .Field("AntiRollForce", &CarController::AntiRollForce);
}

void CarController::Init(Vehicle::DrivableVehicle* v) {
  VehicleController::Init(v);
  // Front wheels steer; a two-wheeler drives its rear wheel, a car all four.
  wheels = v->WheelColliders();
  steerWheels.clear();
  motorWheels.clear();
  for (eng::WheelCollider* w : wheels) {
    float z = v->transform()->InverseTransformPoint(w->transform()->position()).z;
    if (z > 0) steerWheels.push_back(w);
    if (!TwoWheeler() || z <= 0) motorWheels.push_back(w);
  }
}

void CarController::DeInit(std::function<void()> callbackAfterDeInit) {
  for (eng::WheelCollider* w : wheels) w->SetMotorTorque(0);
  wheels.clear();
  steerWheels.clear();
  motorWheels.clear();
  VehicleController::DeInit(std::move(callbackAfterDeInit));
}

bool CarController::EnabledToExit() {
  if (wheels.empty()) return true;
  for (eng::WheelCollider* w : wheels)
    if (w->isGrounded()) return true;
  return false;
}

void CarController::FixedUpdate() {
  VehicleController::FixedUpdate();
  if (!IsInitialized || !DrivableVehicle || !MainRigidbody) return;
  float throttle = engineEnabled ? UI::Controls::GetAxis("Vertical") : 0.0f;
  DriveStep(throttle, UI::Controls::GetAxis("Horizontal"));
}

void CarController::StopVehicle(bool inMoment) {
  for (eng::WheelCollider* w : wheels) {
    w->SetMotorTorque(0);
    w->SetBrakeTorque(BrakingTorque);
  }
  if (inMoment && MainRigidbody) {
    MainRigidbody->SetVelocity(eng::Vector3::zero());
    MainRigidbody->SetAngularVelocity(eng::Vector3::zero());
  }
}

bool CarController::TwoWheeler() const {
  return GetVehicleType() == Vehicle::VehicleType::Motorbike || GetVehicleType() == Vehicle::VehicleType::Bicycle;
}

void CarController::DriveStep(float throttle, float steer) {
  throttle = eng::Mathf::Clamp(throttle, -1.0f, 1.0f);
  steer = eng::Mathf::Clamp(steer, -1.0f, 1.0f);
  const float dt = eng::Time::fixedDeltaTime();
  float speed = SpeedKmh();
  float top = DrivableVehicle->MaxSpeed * DrivableVehicle->playerMaxSpeedStatMultiplyer;
  // Throttle against the motion brakes.
  bool braking = throttle * std::trunc(speed) < 0;
  for (eng::WheelCollider* w : steerWheels) w->SetSteerAngle(steer * SteerAngle);
  float limit = speed < 0 ? top / 2 : top;
  bool allGrounded = !wheels.empty();
  for (eng::WheelCollider* w : wheels) allGrounded = allGrounded && w->isGrounded();
  if (std::fabs(speed) < limit || braking) {
    if (allGrounded && !braking)
      MainRigidbody->AddRelativeForce(eng::Vector3::forward() *
                                      (throttle * PullForce * DrivableVehicle->Acceleration *
                                       DrivableVehicle->playerAccelerationStatMultiplyer * dt));
    for (eng::WheelCollider* w : wheels) w->SetBrakeTorque(braking ? BrakingTorque : 0);
    float share = motorWheels.empty() ? 0 : 1.0f / static_cast<float>(motorWheels.size());
    for (eng::WheelCollider* w : motorWheels) w->SetMotorTorque(braking ? 0 : dt * throttle * MotorTorque * share);
  } else {
    for (eng::WheelCollider* w : motorWheels) w->SetMotorTorque(0);
  }
  MainRigidbody->AddRelativeTorque(eng::Vector3::up() * ((speed < 0 ? -1.0f : 1.0f) * steer * YawTorque * dt));
  if (TwoWheeler()) KeepUpright();
  else Stabilize();
}

// A two-wheeler is held upright by code: the roll is taken out of its pose and its spin.
void CarController::KeepUpright() {
  eng::Rigidbody* body = MainRigidbody.get();
  eng::Quaternion rotation = body->rotation();
  eng::Vector3 forward = rotation * eng::Vector3::forward();
  body->SetRotation(eng::Quaternion::LookRotation(forward, eng::Vector3::up()));
  eng::Vector3 w = body->angularVelocity();
  body->SetAngularVelocity(w - forward * eng::Vector3::Dot(w, forward));
}

// Anti-roll: how far each grounded wheel hangs out, weighed by its side of the centre of mass.
void CarController::Stabilize() {
  for (eng::WheelCollider* w : wheels)
    if (!w->isGrounded()) return;
  eng::Rigidbody* body = MainRigidbody.get();
  eng::Vector3 c = body->worldCenterOfMass();
  eng::Vector3 right = body->rotation() * eng::Vector3::right();
  float sum = 0;
  for (eng::WheelCollider* w : wheels) {
    eng::Vector3 pos;
    eng::Quaternion rot;
    w->GetWorldPose(pos, rot);
    eng::Vector3 at = w->transform()->position();
    if (w->suspensionDistance > 0)
      sum += eng::Vector3::Distance(pos, at) / w->suspensionDistance * eng::Vector3::Dot(c - at, right);
  }
  body->AddRelativeTorque(eng::Vector3::forward() * (sum * AntiRollForce * eng::Time::fixedDeltaTime()));
}

}  // namespace Game::Vehicle
