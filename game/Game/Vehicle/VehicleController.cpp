/*
 * Holds the setup, teardown and per-step work that vehicle controllers share. Init binds the
 * controller to one vehicle: it attaches the pooled model data, then sets up controls, camera,
 * centre of mass and engine sound, and raises IsInitialized last. FixedUpdate ticks the driver's
 * stamina and health and switches between Drowning and EnableEngine by water depth. DeInit undoes
 * the binding and runs the caller's callback at the very end.
 */
#include "Game/Vehicle/VehicleController.h"

#include "Game/Character/CameraManager.h"
#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/Modes/CameraMode.h"
#include "Game/Character/PlayerInteractionsManager.h"
#include "Game/Character/WaterSensor.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "Game/GlobalComponent/RadioManager.h"
#include "Game/UI/Controls.h"
#include "Game/UI/DangerIndicator.h"
#include "Game/Vehicle/CarSpecific.h"
#include "Game/Vehicle/DrivableVehicle.h"
#include "Game/Vehicle/VehicleSound.h"
#include "Game/Vehicle/VehicleSpecific.h"
#include "eng/audio/AudioSource.h"
#include "eng/core/Fields.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/physics/Rigidbody.h"

namespace Game::Vehicle {

// These fields are registered by name for configuration; the runtime references that Init fills
// are not among them.
void VehicleController::Reflect(eng::TypeBuilder<VehicleController>& t) {
  t.Field("CameraModeType", &VehicleController::CameraModeType)
      .Field("ConfigName", &VehicleController::ConfigName)
      .Field("VehicleType", &VehicleController::VehicleType)
      .Field("EngineAudioSource", &VehicleController::EngineAudioSource)
      .Field("BrakeAudioSource", &VehicleController::BrakeAudioSource);
}

void VehicleController::Init(Vehicle::DrivableVehicle* v) {
  if (v->VehicleSpecificPrefab) {
    auto& pools = GlobalComponent::PoolManager::Instance();
    Vehicle::VehicleSpecific* s = pools.GetFromPool<Vehicle::VehicleSpecific>(v->VehicleSpecificPrefab.get());
    if (s) {
      s->transform()->SetParent(transform(), false);
      s->transform()->SetLocalPosition(eng::Vector3::zero());
      s->transform()->SetLocalRotation(eng::Quaternion::identity());
    }
    VehicleSpecific = s;
  }
  MainRigidbody = v->MainRigidbody();
  // Read before ApplyCenterOfMass below, so this keeps the body's own value and not the vehicle's
  // adjusted one.
  if (MainRigidbody) primordialCenterOfMass = MainRigidbody->centerOfMass();
  DrivableVehicle = v;
  // GetVehicleType is virtual, so a derived controller such as the tank's selects its own control
  // set here.
  UI::Controls::SetControlsByVehicle(GetVehicleType());
  SetCameraFollowTarget(v);
  auto* interactions = Character::PlayerInteractionsManager::Instance();
  player = interactions ? interactions->Player() : nullptr;
  v->ApplyCenterOfMass(v->VehiclePoints.CenterOfMass.get());
  StartEngineSound(v);
  IsInitialized = true;
}

void VehicleController::StartEngineSound(Vehicle::DrivableVehicle* v) {
  eng::AudioSource* engine = EngineAudioSource.get();
  VehicleSound* set = v->SoundsPrefab.get();
  // The sound set acts as a gate even when the car's clip is the one played: without a first clip
  // in the set, the engine source is not started.
  if (!engine || !set || set->EngineSounds.empty() || !set->EngineSounds.front()) return;
  // The engine clip is the car model's; a sound set on any other model data plays its own first clip.
  auto* car = dynamic_cast<CarSpecific*>(v->VehicleSpecificPrefab.get());
  if (car && !car->EngineSounds.empty() && car->EngineSounds.front()) {
    engine->SetClip(car->EngineSounds.front());
  } else {
    if (!engineClipLogged) {
      engineClipLogged = true;
      eng::Log::Warning(v->gameObject()->name() + ": engine clips without car model data, the sound set's first plays");
    }
    engine->SetClip(set->EngineSounds.front());
  }
  engine->Play();
}

// The references are cleared before the callback runs, so the callback must not expect this
// controller to still know its vehicle or body.
void VehicleController::DeInit(std::function<void()> callbackAfterDeInit) {
  IsInitialized = false;
  if (eng::AudioSource* engine = EngineAudioSource.get()) {
    engine->Stop();
    engine->SetClip(nullptr);
  }
  MainRigidbody.Reset();
  DrivableVehicle.Reset();
  if (Vehicle::VehicleSpecific* s = VehicleSpecific.get()) {
    // With no pool manager present the return is skipped and only the reference is dropped.
    if (auto* pools = GlobalComponent::PoolManager::InstanceOrNull()) pools->ReturnToPool(s);
  }
  VehicleSpecific.Reset();
  if (callbackAfterDeInit) callbackAfterDeInit();
}

void VehicleController::SetCameraFollowTarget(Vehicle::DrivableVehicle* v) {
  Character::CameraManager* camera = Character::CameraManager::Instance();
  if (!camera || !v) return;
  camera->SetCameraTarget(v->transform());
  // The target is already set at this point, so a camera lacking this mode still follows the
  // vehicle, in whatever mode it had.
  if (!camera->GetCameraModeByType(CameraModeType)) return;
  camera->SetMode(CameraModeType, false);
  if (Character::Modes::CameraMode* mode = camera->GetCurrentCameraMode()) mode->SetCameraConfigMode(ConfigName);
}

float VehicleController::SpeedKmh() const {
  eng::Rigidbody* body = MainRigidbody.get();
  if (!body) return 0;
  // The dot product keeps only the motion along the nose, and 3.6 turns m/s into km/h. Moving at
  // 10 m/s gives 36 forwards, -36 backwards and 0 straight sideways.
  return eng::Vector3::Dot(body->velocity(), body->rotation() * eng::Vector3::forward()) * 3.6f;
}

void VehicleController::FixedUpdate() {
  if (auto* p = player.get()) {
    p->stats.stamina.DoFixedUpdate();
    p->Health.DoFixedUpdate();
  }
  Vehicle::DrivableVehicle* v = DrivableVehicle.get();
  Character::WaterSensor* sensor = v ? v->WaterSensor.get() : nullptr;
  // Touching water is not enough: the vehicle must also be flagged as deep in it. The engine
  // reacts with or without a player, who matters only for the warning and the radio. One branch or
  // the other runs on every physics step, so Drowning and EnableEngine are called repeatedly, not
  // just when the state changes.
  if (sensor && sensor->InWater() && v->DeepInWater) {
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
}

}  // namespace Game::Vehicle
