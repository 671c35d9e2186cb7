/*
 * Flies a helicopter during one drive by moving its rigidbody from the input axes on each physics
 * step. Init starts a delayed routine, and until that sets IsInitialized, FixedUpdate handles
 * nothing but water. A flight step then runs in a fixed order: rotor speed, ground test, gravity,
 * lift, tilt and yaw, the later ones relying on what the earlier ones stored. DeInit stops the
 * routines and finishes through calls invoked by name, one for the tilt of a helicopter left in
 * the air and one for the base class's end. Rotor speed lives on the helicopter, so it outlasts
 * the drive.
 */
#include "Game/Vehicle/HelicopterController.h"

#include <algorithm>
#include <cmath>

#include "Game/Character/CameraManager.h"
#include "Game/Character/WaterSensor.h"
#include "Game/UI/Controls.h"
#include "Game/Vehicle/DrivableHelicopter.h"
#include "Game/Vehicle/HelicopterSpecific.h"
#include "eng/anim/Animator.h"
#include "eng/audio/AudioFields.h"
#include "eng/core/Fields.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"
#include "eng/physics/Physics.h"
#include "eng/physics/Rigidbody.h"
#include "eng/render/Camera.h"

namespace Game::Vehicle {

namespace {
// The integer sign: 0 for 0.
int Sign(float v) { return (v > 0) - (v < 0); }
}  // namespace

void HelicopterController::Reflect(eng::TypeBuilder<HelicopterController>& t) {
  // The two methods are registered under the names that Invoke and CancelInvoke use as strings; a
  // rename has to change both places.
  t.Field("TiltAngleSpeed", &HelicopterController::TiltAngleSpeed)
      .Field("MaxTiltAngle", &HelicopterController::MaxTiltAngle)
      .Field("VerticalMovementVelocity", &HelicopterController::VerticalMovementVelocity)
      .Field("MaxVerticalVelocity", &HelicopterController::MaxVerticalVelocity)
      .Field("VerticalMovementBrakeForce", &HelicopterController::VerticalMovementBrakeForce)
      .Field("SideMovementForce", &HelicopterController::SideMovementForce)
      .Field("MaximumSideForce", &HelicopterController::MaximumSideForce)
      .Field("TorqueForce", &HelicopterController::TorqueForce)
      .Field("MaxBladesRotateSpeed", &HelicopterController::MaxBladesRotateSpeed)
      .Field("AvaibleToFlyBladesRotateSpeed", &HelicopterController::AvaibleToFlyBladesRotateSpeed)
      .Field("MaximumHelicopterY", &HelicopterController::MaximumHelicopterY)
      .Field("RigidbodyAngularDrag", &HelicopterController::RigidbodyAngularDrag)
      .Field("GroundLayerMask", &HelicopterController::GroundLayerMask)
      .Field("OpenCabineSound", &HelicopterController::OpenCabineSound)
      .Method("EvacuationTilt", &HelicopterController::EvacuationTilt)
      .Method("DeferredDeInit", &HelicopterController::DeferredDeInit);
}

void HelicopterController::Init(Vehicle::DrivableVehicle* v) {
  // Taken again before the last exit's tilt: that tilt belongs to a drive that is over.
  CancelInvoke("EvacuationTilt");
  evacuationBody.Reset();
  evacuationHelicopter.Reset();
  VehicleController::Init(v);
  IsInitialized = false;
  currentHelicopter = dynamic_cast<DrivableHelicopter*>(v);
  auto* camera = Character::CameraManager::Instance();
  eng::Camera* view = camera && camera->ViewCamera ? camera->ViewCamera.get() : eng::Camera::main();
  cameraTransform = view ? view->transform() : nullptr;
  OpenCabine(true);
  enterRoutine = StartRoutine(EnterIn());
}

eng::Routine HelicopterController::EnterIn() {
  co_await eng::WaitForSeconds{EnterInAnimationLength};
  IsInitialized = true;
  if (eng::Rigidbody* body = MainRigidbody.get()) body->SetAngularDrag(RigidbodyAngularDrag);
}

void HelicopterController::SetCameraFollowTarget(Vehicle::DrivableVehicle* v) {
  followRoutine = StartRoutine(FollowAfterEnter(eng::Ref<Vehicle::DrivableVehicle>(v)));
}

eng::Routine HelicopterController::FollowAfterEnter(eng::Ref<Vehicle::DrivableVehicle> vehicle) {
  co_await eng::WaitForSeconds{EnterInAnimationLength};
  if (Vehicle::DrivableVehicle* v = vehicle.get()) VehicleController::SetCameraFollowTarget(v);
}

void HelicopterController::OpenCabine(bool getIn) {
  auto* model = dynamic_cast<HelicopterSpecific*>(VehicleSpecific.get());
  eng::Animator* cabin = model ? model->CabinAnimator.get() : nullptr;
  Vehicle::DrivableVehicle* v = DrivableVehicle.get();
  if (!cabin || !v || !v->AnimateGetInOut) return;
  cabin->SetBool(HelicopterSpecific::EnterAnimatorBool, getIn);
  cabin->SetTrigger(HelicopterSpecific::OpenCabineTrigger);
}

void HelicopterController::FixedUpdate() {
  Vehicle::DrivableVehicle* v = DrivableVehicle.get();
  Character::WaterSensor* sensor = v ? v->WaterSensor.get() : nullptr;
  // Runs before the IsInitialized test, so a helicopter in water keeps sinking after Drowning has
  // cleared that flag.
  if (sensor && sensor->InWater()) Drowning();
  if (!IsInitialized) return;
  VehicleController::FixedUpdate();
  if (!IsInitialized) return;  // the deep-water step may have ended the flight
  xAccelerationInput = UI::Controls::GetAxis(XAccelerationAxisName);
  // Negated so that tilt and push agree: a "Horizontal" input of 1 gives z = -1, which lowers
  // zTiltAngle by 1 and raises xForce by 0.5 per step with the default values.
  zAccelerationInput = -UI::Controls::GetAxis(ZAccelerationAxisName);
  verticalMovementInput = UI::Controls::GetAxis(VerticalMovementAxisName);
  const float dt = eng::Time::deltaTime();
  BladesControl(dt);
  GroundCheck();
  eng::Rigidbody* body = MainRigidbody.get();
  if (!body) return;
  body->SetUseGravity(!avaibleToFly);
  if (!avaibleToFly) return;
  // Lift acts on the ground too, otherwise the helicopter could not take off; the grounded return
  // below withholds only tilt, push and yaw.
  VerticalControl(dt);
  if (isGrounded) {
    zForce = xForce = xTiltAngle = zTiltAngle = 0;
    return;
  }
  TiltControl(dt);
  HorizontralRotateControl();
}

void HelicopterController::BladesControl(float dt) {
  DrivableHelicopter* heli = currentHelicopter.get();
  if (!heli) return;
  // The step is plain dt, so with the defaults a still rotor reaches the flying speed of 10 after
  // 10 seconds and its cap of 20 after 20.
  const float speed = std::clamp(heli->CurrentBladesRotateSpeed() + dt, 0.0f, MaxBladesRotateSpeed);
  heli->SetCurrentBladesRotateSpeed(speed);
  avaibleToFly = speed >= AvaibleToFlyBladesRotateSpeed;
}

void HelicopterController::GroundCheck() {
  eng::Rigidbody* body = MainRigidbody.get();
  if (!body) return;
  const eng::Vector3 up = body->rotation() * eng::Vector3::up();
  // The ray starts 0.2 above the body's position and is 1 long, so ground counts down to 0.8 below
  // that position, measured along the body's own down axis.
  isGrounded = eng::Physics::Raycast(body->position() + up * 0.2f, -up, GroundCheckRayDistance, GroundLayerMask.value,
                                     eng::QueryTriggerInteraction::Ignore);
}

void HelicopterController::VerticalControl(float dt) {
  const int v = Sign(verticalMovementInput);
  float& f = verticalForce;
  // Input in the direction of the current lift, or with lift near zero, adds to it: 0.2 per step
  // at full input. Opposing input brakes first, for example from 20 to 17.6 in a step of 0.02 s
  // (20 - 20 * 0.02 * 6). The rounding lets a reversal begin once lift is under about 0.05; the
  // Lerp alone approaches zero without changing sign.
  if (v != 0 && (v == Sign(f) || std::round(f * 10) == 0)) f += VerticalMovementVelocity * verticalMovementInput;
  else if (v == 0) f = eng::Mathf::Lerp(f, 0, dt);
  else f = eng::Mathf::Lerp(f, 0, dt * VerticalMovementBrakeForce);
  f = std::clamp(f, -MaxVerticalVelocity, MaxVerticalVelocity);
  eng::Rigidbody* body = MainRigidbody.get();
  if (!body) return;
  // The ceiling overwrites the stored lift, so the downward value persists below it again and
  // climb input must first brake it away.
  if (body->position().y >= MaximumHelicopterY) f = -MaxVerticalVelocity;
  body->AddForce(body->rotation() * eng::Vector3::up() * f, eng::ForceMode::Acceleration);
}

void HelicopterController::TiltControl(float dt) {
  const float x = xAccelerationInput, z = zAccelerationInput;
  xTiltAngle = std::clamp(xTiltAngle + TiltAngleSpeed * x, -MaxTiltAngle, MaxTiltAngle);
  zTiltAngle = std::clamp(zTiltAngle + TiltAngleSpeed * z, -MaxTiltAngle, MaxTiltAngle);
  zForce = std::clamp(zForce + SideMovementForce * x, -MaximumSideForce, MaximumSideForce);
  xForce = std::clamp(xForce - SideMovementForce * z, -MaximumSideForce, MaximumSideForce);
  // Without input both values ease back towards zero. With input they grow by a set amount per
  // step, not per second: by default 30 steps to full tilt and 50 to full push.
  if (x == 0) {
    xTiltAngle = eng::Mathf::LerpAngle(xTiltAngle, 0, dt);
    zForce = eng::Mathf::Lerp(zForce, 0, dt);
  }
  if (z == 0) {
    zTiltAngle = eng::Mathf::LerpAngle(zTiltAngle, 0, dt);
    xForce = eng::Mathf::Lerp(xForce, 0, dt);
  }
  eng::Rigidbody* body = MainRigidbody.get();
  if (!body) return;
  const float yaw = body->rotation().eulerAngles().y;
  // Yaw is read back from the body while pitch and roll are replaced by the stored angles, so only
  // yaw is left to physics.
  body->SetRotation(eng::Quaternion::Euler(xTiltAngle, yaw, zTiltAngle));
  eng::Vector3 push = body->rotation() * eng::Vector3(xForce, 0, zForce);
  push.y = 0;
  body->AddForce(push, eng::ForceMode::Acceleration);
}

void HelicopterController::HorizontralRotateControl() {
  eng::Transform* view = cameraTransform.get();
  eng::Rigidbody* body = MainRigidbody.get();
  if (!view || !body) return;
  const eng::Vector3 ahead = view->position() + view->forward() * 100;
  const eng::Vector3 local = eng::Quaternion::Inverse(body->rotation()) * (ahead - body->position());
  const float distance = local.magnitude();
  if (distance <= 0) return;
  // local.x / distance is the share of the target that lies to the side, from -1 to 1. A level
  // target 30 degrees to the right gives 0.5, half of TorqueForce, and the torque fades as the
  // nose comes round.
  body->AddRelativeTorque(eng::Vector3(0, TorqueForce * local.x / distance, 0), eng::ForceMode::Force);
}

// Only lowers the speed: with the defaults 20 becomes 10 and 4 stays 4. A helicopter left at the
// threshold can lift off on the first flight step of the next drive.
void HelicopterController::CapRotor() {
  if (DrivableHelicopter* heli = currentHelicopter.get())
    heli->SetCurrentBladesRotateSpeed(std::min(heli->CurrentBladesRotateSpeed(), AvaibleToFlyBladesRotateSpeed));
}

void HelicopterController::StopVehicle(bool) {
  IsInitialized = false;
  CapRotor();
}

void HelicopterController::DeInit(std::function<void()> callbackAfterDeInit) {
  // Neither the start-up nor the late camera switch may outlive the drive.
  StopRoutine(enterRoutine);
  StopRoutine(followRoutine);
  eng::Rigidbody* body = MainRigidbody.get();
  if (isGrounded) {
    if (body) {
      body->SetUseGravity(true);
      body->SetAngularDrag(0.05f);
    }
    CapRotor();
  } else {
    // The tilt comes after the controller may have gone back: it keeps hold of this body.
    evacuationBody = body;
    evacuationHelicopter = currentHelicopter;
    evacuationPooledEnds = currentHelicopter ? currentHelicopter->PooledEnds() : 0;
    Invoke("EvacuationTilt", JumpOutFromHelicopterAnimationLenght);
  }
  IsInitialized = false;
  zForce = xForce = xTiltAngle = zTiltAngle = 0;
  OpenCabine(false);
  deInitAction = std::move(callbackAfterDeInit);
  if (auto* model = dynamic_cast<HelicopterSpecific*>(VehicleSpecific.get())) {
    Invoke("DeferredDeInit", model->GetOutAnimationTime);
    return;
  }
  Vehicle::DrivableVehicle* v = DrivableVehicle.get();
  eng::Log::Error((v ? v->gameObject()->name() : gameObject()->name()) +
                  ": the helicopter's model data is not HelicopterSpecific; the controller ends at once");
  DeferredDeInit();
}

void HelicopterController::DeferredDeInit() {
  // Moved out and cleared before the base end runs, so a callback that starts another exit can
  // store its own action without it being wiped here.
  std::function<void()> action = std::move(deInitAction);
  deInitAction = nullptr;
  currentHelicopter.Reset();
  VehicleController::DeInit(std::move(action));
}

void HelicopterController::EvacuationTilt() {
  eng::Rigidbody* body = evacuationBody.get();
  DrivableHelicopter* heli = evacuationHelicopter.get();
  evacuationBody.Reset();
  evacuationHelicopter.Reset();
  // Pooled since the exit, or flown again: the tilt belonged to the drive that ended.
  if (!body || !heli || heli->PooledEnds() != evacuationPooledEnds || heli->controller) return;
  body->SetUseGravity(true);
  body->SetAngularDrag(0.05f);
  body->AddForce(body->rotation() * eng::Vector3::right() * EvacuationForce, eng::ForceMode::VelocityChange);
  body->AddTorque(body->rotation() * eng::Vector3::back() * 2, eng::ForceMode::Acceleration);
}

void HelicopterController::Drowning() {
  DisableEngine();
  IsInitialized = false;
  const float dt = eng::Time::deltaTime();
  if (DrivableHelicopter* heli = currentHelicopter.get()) {
    float speed = std::min(heli->CurrentBladesRotateSpeed(), AvaibleToFlyBladesRotateSpeed);
    if (speed > 0) speed = std::max(0.0f, speed - dt);
    heli->SetCurrentBladesRotateSpeed(speed);
  }
  xAccelerationInput = zAccelerationInput = 0;
  TiltControl(dt);
  // A faked full-down input reuses the lift law: an existing climb is braked first, then the sink
  // builds up to -MaxVerticalVelocity.
  verticalMovementInput = -1;
  VerticalControl(dt);
}

}  // namespace Game::Vehicle
