/*
 * Turns the player's throttle and steer axes into wheel torque, body forces, gears, sound and
 * lights for a car or two-wheeler. Init gathers the wheels, sounds and player stats and derives
 * the gear table. From then on each physics step measures the speed, decides whether the car is
 * braking, updates lights and gear, and then sets pitch and forces from those results, so the
 * order inside FixedUpdate matters. Speed, braking flag, current gear and gear effect are the
 * state these steps share. DeInit brakes the car, empties the wheel lists and hands over to the
 * base class, at once or after the get-out animation.
 */
#include "Game/Vehicle/CarController.h"

#include <cmath>

#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/Extras/HitEffects.h"
#include "Game/GlobalComponent/PointSoundManager.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "Game/UI/Controls.h"
#include "Game/Vehicle/CarSpecific.h"
#include "Game/Vehicle/DrivableVehicle.h"
#include "Game/Vehicle/SteeringWheels.h"
#include "Game/Vehicle/VehicleSound.h"
#include "Game/Vehicle/VehicleStatus.h"
#include "eng/anim/Animator.h"
#include "eng/audio/AudioSource.h"
#include "eng/core/Fields.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"
#include "eng/math/Mathf.h"
#include "eng/physics/Collider.h"
#include "eng/physics/PhysicsFields.h"
#include "eng/physics/Rigidbody.h"
#include "eng/physics/WheelCollider.h"

namespace Game::Vehicle {

void CarController::Reflect(eng::TypeBuilder<CarController>& t) {
  // The method name registered here must match the string DeInit passes to Invoke.
  t.Field("MotorTorque", &CarController::MotorTorque)
      .Field("PullForce", &CarController::PullForce)
      .Field("BrakingTorque", &CarController::BrakingTorque)
      .Field("SteerAngle", &CarController::SteerAngle)
      .Field("YawTorque", &CarController::YawTorque)
      .Field("AntiRollForce", &CarController::AntiRollForce)
      .Field("ScratchParticles", &CarController::ScratchParticles)
      .Field("standartFrictionMaterial", &CarController::standartFrictionMaterial)
      .Method("DeferredDeInit", &CarController::DeferredDeInit);
}

// Without a player the factor is a neutral 1, but a player lacking the stat gives 0, which makes
// the top speed or the pull 0.
float CarController::PlayerStat(int stat, const char* name) const {
  auto* p = player.get();
  if (!p) return 1;
  auto s = static_cast<Character::Stats::StatsList>(stat);
  if (!p->stats.HasStat(s)) {
    // One bit per stat keeps the error from repeating at every Init. The mask keeps the shift
    // inside 32 bits, so stats 3 and 35 would share bit 3.
    const unsigned bit = 1u << (stat & 31);
    if (!(statLogged & bit)) eng::Log::Error(std::string("Player stats have no ") + name + ": the car gets 0 of it");
    statLogged |= bit;
    return 0;
  }
  return p->stats.GetPlayerStat(s);
}

void CarController::Init(Vehicle::DrivableVehicle* v) {
  VehicleController::Init(v);
  wheels = v->WheelColliders();
  steerWheels.clear();
  motorWheels.clear();
  if (SteeringWheels* s = v->GetComponentInChildren<SteeringWheels>())
    for (auto& w : s->Wheels)
      if (w) steerWheels.push_back(w.get());
  // A two-wheeler drives its rear wheel, a car every wheel.
  for (eng::WheelCollider* w : wheels) {
    w->SetBrakeTorque(0);
    // In the vehicle's own space a positive z lies ahead of its origin, so on a two-wheeler a
    // wheel at 0.6 is left out and one at -0.7 is driven.
    float z = v->transform()->InverseTransformPoint(w->transform()->position()).z;
    if (!TwoWheeler() || z <= 0) motorWheels.push_back(w);
  }
  carSpecific = dynamic_cast<CarSpecific*>(VehicleSpecific.get());
  vehicleStatus = v->GetVehicleStatus();
  if (CarSpecific* car = carSpecific.get()) {
    vehicleSound = v->SoundsPrefab;
    if (VehicleSound* set = vehicleSound.get()) {
      // The car's own clips replace those of the sound set only where it has some.
      if (!car->EngineSounds.empty()) set->EngineSounds = car->EngineSounds;
      if (car->GearShiftSound) set->GearShiftSound = car->GearShiftSound;
    }
    if (car->BrakeSound && BrakeAudioSource) {
      BrakeAudioSource->SetClip(car->BrakeSound);
      BrakeAudioSource->SetLoop(true);
    }
    if (EngineAudioSource) EngineAudioSource->SetPitch(StartPitch);
  }
  // The stat has to be read before CalcMaxSpeed below, which multiplies by it.
  maxSpeedStat = PlayerStat(static_cast<int>(Character::Stats::StatsList::DrivingMaxSpeed), "DrivingMaxSpeed");
  accelerationStat = PlayerStat(static_cast<int>(Character::Stats::StatsList::CarAcceleration), "CarAcceleration");
  // Five spans of 14 % of the top speed below the last 30 %, which the top gear covers. A top speed of 0
  // leaves the gear table empty: no shifts, and the pause keeps its last value.
  const float top = CalcMaxSpeed(false);
  // With a top speed of 200 km/h a span is 200 * 0.7 / 5 = 28 km/h, and the pause is 200 / (28 *
  // 6), about 1.19 s. The top speed cancels out, so the pause is the same for fast and slow cars.
  speedToNextGear = top * (1 - lastGearOverallPercentage) / (GearsCount - 1);
  if (speedToNextGear > 0) shiftGearTimeOut = top / (speedToNextGear * GearsCount);
  inited = true;
}

// Reverse gets half the forward limit: a MaxSpeed of 180 with a stat of 1.1 gives 198 forward and
// 99 in reverse. Without a vehicle the limit is 0.
float CarController::CalcMaxSpeed(bool isReverse) const {
  const Vehicle::DrivableVehicle* v = DrivableVehicle.get();
  if (!v) return 0;
  return (isReverse ? v->MaxSpeed / 2 : v->MaxSpeed) * maxSpeedStat;
}

// Needs all wheels down, unlike EnabledToExit, which is content with one. With an empty wheel list
// this returns true and EnabledToExit false.
bool CarController::OnGround() const {
  for (eng::WheelCollider* w : wheels)
    if (!w->isGrounded()) return false;
  return true;
}

void CarController::Animate(Vehicle::DrivableVehicle* v) {
  // Looked up again here so that the animation does not depend on Init having run first.
  carSpecific = dynamic_cast<CarSpecific*>(VehicleSpecific.get());
  CarSpecific* car = carSpecific.get();
  if (!car || !car->CarAnimator || !v || !v->AnimateGetInOut) return;
  car->CarAnimator->SetBool(CarSpecific::EnterInCarAnimatorBool, true);
  car->CarAnimator->SetTrigger(CarSpecific::LeftDoorOpenTrigger);
}

void CarController::DeInit(std::function<void()> callbackAfterDeInit) {
  // Has to come before the wheel lists are cleared, since it brakes the wheels through them.
  StopVehicle(false);
  if (EngineAudioSource) EngineAudioSource->Stop();
  if (BrakeAudioSource) BrakeAudioSource->Stop();
  // Stops input and driving at once, even while the get-out animation still delays the base
  // DeInit.
  IsInitialized = false;
  wheels.clear();
  steerWheels.clear();
  motorWheels.clear();
  engineEnabled = true;
  inited = false;
  CarSpecific* car = carSpecific.get();
  Vehicle::DrivableVehicle* v = DrivableVehicle.get();
  if (car && car->CarAnimator && v && v->AnimateGetInOut) {
    car->CarAnimator->SetBool(CarSpecific::EnterInCarAnimatorBool, false);
    car->CarAnimator->SetTrigger(CarSpecific::LeftDoorOpenTrigger);
    // The callback waits here until DeferredDeInit passes it on; the early return keeps the base
    // DeInit from running twice.
    deInitAction = std::move(callbackAfterDeInit);
    Invoke("DeferredDeInit", car->GetOutAnimationTime);
    return;
  }
  VehicleController::DeInit(std::move(callbackAfterDeInit));
}

void CarController::DeferredDeInit() {
  // The member is emptied before the base call, so a callback that starts another DeInit can store
  // a new action without it being wiped afterwards.
  std::function<void()> action = std::move(deInitAction);
  deInitAction = nullptr;
  VehicleController::DeInit(std::move(action));
}

bool CarController::EnabledToExit() {
  for (eng::WheelCollider* w : wheels)
    if (w->isGrounded()) return true;
  return false;
}

void CarController::Drowning() {
  if (!inited) return;
  DisableEngine();
  if (EngineAudioSource) EngineAudioSource->Stop();
  for (eng::WheelCollider* w : wheels) w->SetBrakeTorque(BrakeTorque);
}

void CarController::Update() {
  if (!IsInitialized) return;
  for (eng::WheelCollider* w : steerWheels) w->SetSteerAngle(UI::Controls::GetAxis(SteerAxeName) * SteerAngle);
}

void CarController::FixedUpdate() {
  VehicleController::FixedUpdate();
  if (!IsInitialized || !DrivableVehicle) return;
  speed = CalcSpeedKmh();
  float throttle = UI::Controls::GetAxis(ThrottleAxeName);
  float steer = UI::Controls::GetAxis(SteerAxeName);
  // Below 1 km/h the car never counts as braking.
  isBraking = throttle * std::trunc(speed) < 0;
  BrakeEffect();
  // Cut only after isBraking was taken from the raw axis, so brakes and taillights still answer
  // with the engine off.
  if (!engineEnabled) throttle = 0;
  // Runs before DriveStep, which scales the pull by the gear effect set here.
  ShiftGears(throttle);
  ProceedEnginePitchSound(throttle);
  if (MainRigidbody) DriveStep(throttle, steer);
}

void CarController::StopVehicle(bool inMoment) {
  // Without inMoment the car keeps its momentum and is slowed by the wheel brakes.
  if (inMoment && MainRigidbody) {
    MainRigidbody->SetVelocity(eng::Vector3::zero());
    MainRigidbody->SetAngularVelocity(eng::Vector3::zero());
  }
  // The motor torque goes too, or the idle brake would not hold a car left in drive.
  for (eng::WheelCollider* w : wheels) {
    w->SetMotorTorque(0);
    w->SetBrakeTorque(BrakeTorque);
  }
  if (VehicleStatus* status = vehicleStatus.get())
    if (eng::Collider* c = status->MainCollider.get(); c && standartFrictionMaterial) c->SetMaterial(*standartFrictionMaterial);
}

bool CarController::TwoWheeler() const {
  return GetVehicleType() == Vehicle::VehicleType::Motorbike || GetVehicleType() == Vehicle::VehicleType::Bicycle;
}

void CarController::DriveStep(float throttle, float steer) {
  throttle = eng::Mathf::Clamp(throttle, -1.0f, 1.0f);
  steer = eng::Mathf::Clamp(steer, -1.0f, 1.0f);
  const float dt = eng::Time::fixedDeltaTime();
  Vehicle::DrivableVehicle* v = DrivableVehicle.get();
  for (eng::WheelCollider* w : steerWheels) w->SetSteerAngle(steer * SteerAngle);
  const float limit = CalcMaxSpeed(speed < 0);
  if (!(limit > 0)) {
    // A top speed of 0 (a stat of 0 or missing): the car stands rather than creeping on a kept torque.
    for (eng::WheelCollider* w : motorWheels) w->SetMotorTorque(0);
  } else if (std::fabs(speed) < limit || (throttle < 0 && speed > 0) || (throttle > 0 && speed < 0)) {
    // The body is pulled only with all wheels down, so the throttle can't propel a car in the air.
    if (OnGround())
      MainRigidbody->AddRelativeForce(eng::Vector3::forward() *
                                      (throttle * PullForce * dt * gearEffect * v->Acceleration * accelerationStat));
    // MotorTorque is a total for the vehicle: four driven wheels get a quarter each, a single rear
    // wheel gets all of it.
    const float share = motorWheels.empty() ? 0 : 1.0f / static_cast<float>(motorWheels.size());
    for (eng::WheelCollider* w : wheels) w->SetBrakeTorque(isBraking ? BrakingTorque : 0);
    for (eng::WheelCollider* w : motorWheels) w->SetMotorTorque(isBraking ? 0 : dt * throttle * MotorTorque * share);
  }
  // The sign flips in reverse because the same wheel angle turns a car the other way when it rolls
  // backwards.
  MainRigidbody->AddRelativeTorque(eng::Vector3::up() * ((speed < 0 ? -1.0f : 1.0f) * steer * YawTorque * dt));
  if (TwoWheeler()) KeepUpright();
  else v->ApplyStabilization(dt * AntiRollForce);
}

void CarController::ShiftGears(float t) {
  const float dt = eng::Time::fixedDeltaTime();
  shiftGearTimer -= dt;
  // Returning here also freezes gearEffect, so the halved pull after an upshift lasts through the
  // whole pause before it starts to recover.
  if (shiftGearTimer > 0) return;
  const float w = speedToNextGear;
  const float u = speed;
  if (w <= 0 || std::fabs(u) < 0.1f || std::fabs(t) < 0.2f) return;
  const int g = currGear;
  // Recovery rate of gearEffect, lower in high gears and near the end of a span. In gear 2 with w
  // = 20 and u = 30 it is 1 - 0.5 * (2/6 + 0.5), about 0.58.
  float k = 1 - 0.5f * (static_cast<float>(g) / GearsCount + (u - static_cast<float>(g - 1) * w) / w);
  // Gear 0 serves reverse and the start; a car rolling backwards drops into it from any gear.
  if (g != 0 && u <= 0) {
    currGear = 0;
    k = 1;
    shiftGearTimer = shiftGearTimeOut;
  } else if (u > w && g <= GearsCount - 1 && u > w * static_cast<float>(g)) {
    currGear = g + 1;
    gearEffect = 0.5f;
    shiftGearTimer = shiftGearTimeOut;
  } else if (g >= 2 && u + 0.5f * w < static_cast<float>(g - 1) * w) {
    currGear = g - 1;
    shiftGearTimer = shiftGearTimeOut;
  }
  gearEffect = eng::Mathf::Lerp(gearEffect, 1, std::fabs(k) * dt);
  if (currGear != g) eng::Log::Info(gameObject()->name() + ": gear " + std::to_string(currGear));
}

void CarController::ProceedEnginePitchSound(float t) {
  eng::AudioSource* engine = EngineAudioSource.get();
  CarSpecific* car = carSpecific.get();
  if (!MainRigidbody || !engine || !car) return;
  const float h = eng::Time::fixedDeltaTime();
  const float p = car->PitchOffset;
  const int g = currGear;
  const float w = speedToNextGear;
  // Smoothed over roughly a second, so the pitch glides when the speed jumps.
  averageSpeed = eng::Mathf::Lerp(averageSpeed, speed, h);
  float target, low, high;
  if (g >= 2 && w > 0) {
    // Dividing by the gear's upper speed makes the pitch fall on an upshift: with w = 20 and no
    // offset, 40 km/h gives 1.0 in gear 2 and 0.67 in gear 3.
    target = averageSpeed / (static_cast<float>(g) * w) + p;
    low = p + 0.45f;
    high = p + 2;
  } else {
    low = p + 0.4f;
    // Uses the absolute speed because reverse runs in gear 0. With w = 20, an average of 10 and no
    // offset this is 0.4 * 1.5 = 0.6.
    target = low * (1 + (w > 0 ? std::fabs(averageSpeed) / w : 0) + p);
    high = p + 1.5f;
  }
  bool r = false;
  if (std::fabs(t) < 0.1f) {
    reducePitch = true;
  } else {
    // After coasting or braking the pitch has sunk, so r makes it climb gradually; once within
    // 0.01 of the target the flag clears and the pitch follows the target directly.
    r = reducePitch;
    ProceedEngineSound(g);
  }
  float pitch = engine->pitch();
  if (isBraking) {
    reducePitch = true;
    pitch = eng::Mathf::Lerp(pitch, low, 5 * h);
  } else if (std::fabs(t) >= 0.1f && r) {
    pitch = eng::Mathf::Clamp(eng::Mathf::Lerp(pitch, target, 5 * h), low, high);
    if (std::fabs(pitch - target) <= 0.01f) reducePitch = false;
  } else if (reducePitch) {
    pitch = eng::Mathf::Lerp(pitch, low, 5 * h);
  } else if (OnGround()) {
    pitch = eng::Mathf::Clamp(target, low, high);
  } else {
    // With a wheel off the ground the speed says little about the engine, so the pitch drifts to
    // half the upper bound.
    pitch = eng::Mathf::Lerp(pitch, 0.5f * high, high * h);
  }
  if (std::isfinite(pitch)) engine->SetPitch(pitch);
}

void CarController::ProceedEngineSound(int id) {
  eng::AudioSource* engine = EngineAudioSource.get();
  VehicleSound* set = vehicleSound.get();
  // No engine clips: the engine stays silent.
  if (!engine || !set || set->EngineSounds.empty()) return;
  // The gear picks the clip and higher gears share the last one: with three clips, gear 5 plays
  // index 2.
  const eng::AudioClipPtr& c = set->EngineSounds[static_cast<size_t>(
      eng::Mathf::Clamp(id, 0, static_cast<int>(set->EngineSounds.size()) - 1))];
  if (!c) return;
  if (c != engine->clip()) {
    if (set->GearShiftSound)
      if (auto* sounds = GlobalComponent::PointSoundManager::Instance())
        sounds->PlaySoundAtPoint(transform()->position(), set->GearShiftSound, 1);
    engine->SetClip(c);
  }
  // Also restarts an engine whose clip is unchanged but which was stopped, as DeInit does.
  if (!engine->isPlaying()) engine->Play();
}

void CarController::BrakeEffect() {
  CarSpecific* car = carSpecific.get();
  if (!car || car->Taillights.empty()) return;
  if (eng::AudioSource* brake = BrakeAudioSource.get()) {
    // Acts only when sound and braking disagree, so a running loop isn't restarted each step. It
    // starts only above one gear span but then lasts until braking ends or a wheel leaves the
    // ground.
    if (isBraking != brake->isPlaying()) {
      if (std::fabs(speed) > speedToNextGear && isBraking) brake->Play();
      else brake->Stop();
    }
    if (!OnGround()) brake->Stop();
  }
  eng::GameObject* first = car->Taillights.front().get();
  // The first lamp stands for the whole row, so the lamps are switched only when the braking state
  // changes.
  if (first && isBraking != first->activeSelf())
    for (auto& light : car->Taillights)
      if (eng::GameObject* l = light.get()) l->SetActive(isBraking);
}

void CarController::Particles(const eng::Collision& collision) {
  if (collision.contacts.empty() || !ScratchParticles) return;
  const eng::Vector3 n = collision.contacts.front().normal;
  const eng::Vector3 r = collision.relativeVelocity;
  // The double cross product leaves the part of the velocity that runs along the surface. For
  // normal (0, 1, 0) and velocity (3, -4, 0), d is (1, 0, 0), the sliding speed 3 and the second
  // measure 3/5 = 0.6; both must exceed their thresholds, which filters out slow and steep
  // impacts.
  const eng::Vector3 d = eng::Vector3::Cross(eng::Vector3::Cross(n, r), n).normalized();
  if (std::fabs(eng::Vector3::Dot(d, r)) <= minScratchVelocity || eng::Vector3::Dot(d, r.normalized()) <= normalizedImpactAngle)
    return;
  auto* pools = GlobalComponent::PoolManager::InstanceOrNull();
  if (!pools) return;
  eng::GameObject* scratch = pools->GetFromPool(ScratchParticles.get(), collision.contacts.front().point,
                                                eng::Quaternion::LookRotation(d + r, eng::Vector3::up()));
  if (scratch) pools->ReturnToPoolWithDelay(scratch, 1);
}

void CarController::OnHit(const eng::Vector3& point) {
  if (auto* sounds = GlobalComponent::PointSoundManager::Instance()) sounds->PlaySoundAtPoint(point, std::string("Hit"));
  if (auto* sparks = Character::Extras::SparksHitEffect::Instance()) sparks->Emit(point);
}

// A two-wheeler is held upright by code: the roll is taken out of its pose and its spin.
void CarController::KeepUpright() {
  eng::Rigidbody* body = MainRigidbody.get();
  eng::Quaternion rotation = body->rotation();
  eng::Vector3 forward = rotation * eng::Vector3::forward();
  // Rebuilding the rotation from the forward direction keeps heading and pitch and drops only the
  // roll.
  body->SetRotation(eng::Quaternion::LookRotation(forward, eng::Vector3::up()));
  eng::Vector3 w = body->angularVelocity();
  // Removes the spin about the forward axis, or the roll would return in the next step. With
  // forward (0, 0, 1), a spin of (0, 2, 3) becomes (0, 2, 0).
  body->SetAngularVelocity(w - forward * eng::Vector3::Dot(w, forward));
}

}  // namespace Game::Vehicle
