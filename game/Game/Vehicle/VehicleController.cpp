#include "Game/Vehicle/VehicleController.h"

#include <cmath>

#include "Game/Character/CameraManager.h"
#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/Modes/CameraMode.h"
#include "Game/Character/PlayerInteractionsManager.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "Game/GlobalComponent/RadioManager.h"
#include "Game/UI/Controls.h"
#include "Game/UI/DangerIndicator.h"
#include "Game/Vehicle/DrivableVehicle.h"
#include "Game/Vehicle/VehicleSpecific.h"
#include "eng/core/Fields.h"
#include "eng/audio/AudioSource.h"
#include "eng/core/GameObject.h"
#include "eng/core/Time.h"
#include "eng/math/Mathf.h"
#include "eng/physics/Rigidbody.h"
#include "eng/physics/WheelCollider.h"

namespace Game::Vehicle {

void VehicleController::Reflect(eng::TypeBuilder<VehicleController>& t) {
  t.Field("CameraModeType", &VehicleController::CameraModeType)
      .Field("ConfigName", &VehicleController::ConfigName)
      .Field("VehicleType", &VehicleController::VehicleType)
      .Field("EngineAudioSource", &VehicleController::EngineAudioSource)
      .Field("MotorTorque", &VehicleController::MotorTorque)
      .Field("PullForce", &VehicleController::PullForce)
      .Field("BrakingTorque", &VehicleController::BrakingTorque)
      .Field("SteerAngle", &VehicleController::SteerAngle)
      .Field("YawTorque", &VehicleController::YawTorque)
      .Field("AntiRollForce", &VehicleController::AntiRollForce);
}

void VehicleController::Init(Vehicle::DrivableVehicle* v) {
  auto& pools = GlobalComponent::PoolManager::Instance();
  if (v->VehicleSpecificPrefab) {
    Vehicle::VehicleSpecific* s = pools.GetFromPool<Vehicle::VehicleSpecific>(v->VehicleSpecificPrefab.get());
    if (s) {
      s->transform()->SetParent(transform(), false);
      s->transform()->SetLocalPosition(eng::Vector3::zero());
      s->transform()->SetLocalRotation(eng::Quaternion::identity());
    }
    VehicleSpecific = s;
  }
  MainRigidbody = v->MainRigidbody();
  if (MainRigidbody) primordialCenterOfMass = MainRigidbody->centerOfMass();
  DrivableVehicle = v;
  UI::Controls::SetControlsByVehicle(GetVehicleType());
  SetCameraFollowTarget(v);
  auto* interactions = Character::PlayerInteractionsManager::Instance();
  player = interactions ? interactions->Player() : nullptr;
  v->ApplyCenterOfMass(v->VehiclePoints.CenterOfMass.get());
  if (eng::AudioSource* engine = EngineAudioSource.get(); engine && engine->clip()) engine->Play();
  // Front wheels steer; a two-wheeler drives its rear wheel, a car all four.
  wheels = v->WheelColliders();
  steerWheels.clear();
  motorWheels.clear();
  for (eng::WheelCollider* w : wheels) {
    float z = v->transform()->InverseTransformPoint(w->transform()->position()).z;
    if (z > 0) steerWheels.push_back(w);
    if (!TwoWheeler() || z <= 0) motorWheels.push_back(w);
  }
  IsInitialized = true;
}

void VehicleController::DeInit(std::function<void()> callbackAfterDeInit) {
  IsInitialized = false;
  if (eng::AudioSource* engine = EngineAudioSource.get()) engine->Stop();
  for (eng::WheelCollider* w : wheels) w->SetMotorTorque(0);
  wheels.clear();
  steerWheels.clear();
  motorWheels.clear();
  MainRigidbody.Reset();
  DrivableVehicle.Reset();
  if (Vehicle::VehicleSpecific* s = VehicleSpecific.get()) {
    if (auto* pools = GlobalComponent::PoolManager::InstanceOrNull()) pools->ReturnToPool(s);
  }
  VehicleSpecific.Reset();
  if (callbackAfterDeInit) callbackAfterDeInit();
}

void VehicleController::StopVehicle(bool inMoment) {
  for (eng::WheelCollider* w : wheels) {
    w->SetMotorTorque(0);
    w->SetBrakeTorque(BrakingTorque);
  }
  if (inMoment && MainRigidbody) {
    MainRigidbody->SetVelocity(eng::Vector3::zero());
    MainRigidbody->SetAngularVelocity(eng::Vector3::zero());
  }
}

bool VehicleController::EnabledToExit() {
  if (wheels.empty()) return true;
  for (eng::WheelCollider* w : wheels)
    if (w->isGrounded()) return true;
  return false;
}

void VehicleController::SetCameraFollowTarget(Vehicle::DrivableVehicle* v) {
  Character::CameraManager* camera = Character::CameraManager::Instance();
  if (!camera || !v) return;
  camera->SetCameraTarget(v->transform());
  if (!camera->GetCameraModeByType(CameraModeType)) return;
  camera->SetMode(CameraModeType, false);
  if (Character::Modes::CameraMode* mode = camera->GetCurrentCameraMode()) mode->SetCameraConfigMode(ConfigName);
}

float VehicleController::SpeedKmh() const {
  eng::Rigidbody* body = MainRigidbody.get();
  if (!body) return 0;
  return eng::Vector3::Dot(body->velocity(), body->rotation() * eng::Vector3::forward()) * 3.6f;
}

bool VehicleController::TwoWheeler() const {
  return GetVehicleType() == Vehicle::VehicleType::Motorbike || GetVehicleType() == Vehicle::VehicleType::Bicycle;
}

void VehicleController::FixedUpdate() {
  if (!IsInitialized || !DrivableVehicle || !MainRigidbody) return;
  if (auto* p = player.get()) {
    p->stats.stamina.DoFixedUpdate();
    p->Health.DoFixedUpdate();
  }
  if (DrivableVehicle->DeepInWater) {
    Drowning();
    if (player) {
      if (auto* danger = UI::DangerIndicator::Instance()) danger->Activate("You are drowning.");
      if (auto* radio = GlobalComponent::RadioManager::Instance()) radio->DisableRadio();
    }
  } else {
    EnableEngine();
    if (player)
      if (auto* danger = UI::DangerIndicator::Instance()) danger->Deactivate();
  }
  float throttle = engineEnabled ? UI::Controls::GetAxis("Vertical") : 0.0f;
  DriveStep(throttle, UI::Controls::GetAxis("Horizontal"));
}

void VehicleController::DriveStep(float throttle, float steer) {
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
void VehicleController::KeepUpright() {
  eng::Rigidbody* body = MainRigidbody.get();
  eng::Quaternion rotation = body->rotation();
  eng::Vector3 forward = rotation * eng::Vector3::forward();
  body->SetRotation(eng::Quaternion::LookRotation(forward, eng::Vector3::up()));
  eng::Vector3 w = body->angularVelocity();
  body->SetAngularVelocity(w - forward * eng::Vector3::Dot(w, forward));
}

// Anti-roll: how far each grounded wheel hangs out, weighed by its side of the centre of mass.
void VehicleController::Stabilize() {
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
