/*
 * Drives a tank on two rows of wheel colliders, steering by giving the rows different torque. Init
 * copies the parts from the DrivableTank, takes smoke from the pool and starts the sound; DeInit
 * returns the smoke and stops the sound. The fixed step turns input into torque, brakes, sound and
 * smoke, while Update places the wheels and track bones and scrolls the tracks. Both use the spin
 * arrays: Update adds to them, and a row's middle entry sets the angle shown for that whole row.
 * Clearing engineEnabled stops this class's fixed-step work but not Update's.
 */
#include "Game/Vehicle/TankController.h"

#include <algorithm>
#include <cmath>

#include "Game/Character/CharacterController/Player.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "Game/Managers/SoundManager.h"
#include "Game/UI/Controls.h"
#include "Game/Vehicle/DrivableTank.h"
#include "eng/audio/AudioFields.h"
#include "eng/audio/AudioSource.h"
#include "eng/core/Fields.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"
#include "eng/physics/Rigidbody.h"
#include "eng/physics/WheelCollider.h"
#include "eng/render/Material.h"
#include "eng/render/Renderers.h"

namespace Game::Vehicle {

using eng::Mathf;

void TankController::Reflect(eng::TypeBuilder<TankController>& t) {
  t.Field("EngineTorque", &TankController::EngineTorque)
      .Field("BrakeTorque", &TankController::BrakeTorque)
      .Field("MinEngineRPM", &TankController::MinEngineRPM)
      .Field("MaxEngineRPM", &TankController::MaxEngineRPM)
      .Field("MaxSpeed", &TankController::MaxSpeed)
      .Field("SteerTorque", &TankController::SteerTorque)
      .Field("TrackScrollSpeedMultipler", &TankController::TrackScrollSpeedMultipler)
      .Field("TrackOffset", &TankController::TrackOffset)
      .Field("EngineTorqueCurve", &TankController::EngineTorqueCurve)
      .Field("EngineRunningAudioSource", &TankController::EngineRunningAudioSource)
      .Field("EngineRunningAudioClip", &TankController::EngineRunningAudioClip)
      .Field("WheelSlipPrefab", &TankController::WheelSlipPrefab)
      .Field("NormalExhaustGas", &TankController::NormalExhaustGas)
      .Field("HeavyExhaustGas", &TankController::HeavyExhaustGas);
}

void TankController::Init(Vehicle::DrivableVehicle* v) {
  engineEnabled = true;
  VehicleController::Init(v);
  auto& sound = Managers::SoundManager::Instance();
  currentVolume = sound.GetSoundValue();
  // Drops a subscription left from an earlier drive, so that a repeated Init does not listen
  // twice.
  StopGameSound();
  eng::Ref<TankController> self(this);
  gameSoundToken = sound.GameSoundChanged.Add([self](float value) {
    if (TankController* c = self.get()) c->currentVolume = Managers::SoundManager::Instance().GetSoundValue() * value;
  });
  if (eng::AudioSource* engine = EngineRunningAudioSource.get()) {
    engine->SetClip(EngineRunningAudioClip);
    engine->SetLoop(true);
    engine->SetVolume(currentVolume);
    engine->Play();
  }
  // The parts must be copied before SmokeSetUp, which gathers allWheelColliders from them, and
  // before the spin arrays are sized to the rows.
  CopyTankParts(v);
  float stat = 1;
  if (auto* p = player.get()) {
    const auto s = Character::Stats::StatsList::DrivingMaxSpeed;
    if (p->stats.HasStat(s)) stat = p->stats.GetPlayerStat(s);
  }
  // Worked out from the vehicle's own value, so the driver's stat does not pile up over several
  // drives. A vehicle speed of 40 with a stat of 1.2 gives 48; without a player or the stat the
  // factor is 1.
  MaxSpeed = v->MaxSpeed * stat;
  SmokeSetUp();
  if (eng::Rigidbody* body = MainRigidbody.get()) body->SetMaxAngularVelocity(MaxAngularVelocity);
  rotationValueLeft.assign(WheelCollidersLeft.size(), 0);
  rotationValueRight.assign(WheelCollidersRight.size(), 0);
}

void TankController::CopyTankParts(Vehicle::DrivableVehicle* v) {
  auto* tank = dynamic_cast<DrivableTank*>(v);
  if (!tank) return;
  WheelTransformLeft = tank->WheelTransformLeft;
  WheelTransformsRight = tank->WheelTransformsRight;
  WheelCollidersLeft = tank->WheelCollidersLeft;
  WheelCollidersRight = tank->WheelCollidersRight;
  UselessGearTransformsLeft = tank->UselessGearTransformsLeft;
  UselessGearTransformsRight = tank->UselessGearTransformsRight;
  TrackBoneTransformsLeft = tank->TrackBoneTransformsLeft;
  TrackBoneTransformsRight = tank->TrackBoneTransformsRight;
  TrackObjectLeft = tank->TrackObjectLeft;
  TrackObjectRight = tank->TrackObjectRight;
  ExhaustGasPoint = tank->ExhaustGasPoint;
  CheckTankParts(v);
}

void TankController::CheckTankParts(Vehicle::DrivableVehicle* v) {
  // Missing parts are skipped by the per-step loops; the data fault is told once a drive.
  auto side = [&](const char* name, size_t colliders, size_t wheels, size_t bones, size_t gears) {
    std::string fault;
    // EngineLaw looks at the third wheel of a row to decide whether the hull may be turned, hence
    // the minimum of three.
    if (colliders < 3) fault += " fewer than three wheel colliders;";
    // Only a wheel that has both a collider and a model gets a bone placed: six colliders with
    // five models need five bones.
    if (bones < std::min(colliders, wheels)) fault += " fewer track bones than wheels;";
    if (gears > colliders) fault += " more gears than wheel colliders;";
    if (!fault.empty()) eng::Log::Error(v->gameObject()->name() + ": the " + name + " track has" + fault + " the missing parts are skipped");
  };
  side("left", WheelCollidersLeft.size(), WheelTransformLeft.size(), TrackBoneTransformsLeft.size(), UselessGearTransformsLeft.size());
  side("right", WheelCollidersRight.size(), WheelTransformsRight.size(), TrackBoneTransformsRight.size(),
       UselessGearTransformsRight.size());
}

// One wheel stands for its row, so that wheels, gears and track texture move together even when
// single wheels slip. Rows of four and of five both use index 2, and an empty row gives 0.
float TankController::MiddleSpin(const std::vector<float>& spin) { return spin.empty() ? 0 : spin[spin.size() / 2]; }

// SmokeSetUp lists the left row first, so this is the first left wheel that exists, or a right one
// when the left row has none.
float TankController::FirstWheelRpm() const { return allWheelColliders.empty() ? 0 : allWheelColliders.front()->rpm(); }

void TankController::Update() {
  if (!IsInitialized) return;
  // Placing the wheels also advances the spin, so it comes before ScrollTrack reads it.
  PlaceWheels(WheelCollidersRight, WheelTransformsRight, TrackBoneTransformsRight, rotationValueRight);
  PlaceWheels(WheelCollidersLeft, WheelTransformLeft, TrackBoneTransformsLeft, rotationValueLeft);
  ScrollTrack(TrackObjectLeft.get(), rotationValueLeft);
  ScrollTrack(TrackObjectRight.get(), rotationValueRight);
}

void TankController::PlaceWheels(const std::vector<eng::Ref<eng::WheelCollider>>& colliders,
                                 const std::vector<eng::Ref<eng::Transform>>& wheels,
                                 const std::vector<eng::Ref<eng::Transform>>& bones, std::vector<float>& spin) {
  Vehicle::DrivableVehicle* v = DrivableVehicle.get();
  if (!v) return;
  const float scale = v->transform()->localScale().y;
  // Read before the loop changes the array, so that the whole row is drawn at one angle; the spin
  // added in this call shows in the next.
  const float middle = MiddleSpin(spin);
  const size_t n = std::min({colliders.size(), wheels.size(), spin.size()});
  for (size_t i = 0; i < n; ++i) {
    eng::WheelCollider* c = colliders[i].get();
    eng::Transform* wheel = wheels[i].get();
    if (!c || !wheel) continue;
    eng::Transform* ct = c->transform();
    const eng::Vector3 origin = ct->TransformPoint(c->center);
    const eng::Vector3 up = ct->up();
    eng::Transform* bone = i < bones.size() ? bones[i].get() : nullptr;
    eng::WheelHit hit;
    // The wheel's own ground contact stands in for a ray along its travel.
    if (c->isGrounded() && c->GetGroundHit(hit)) {
      // The wheel's centre sits one radius above the contact: with a radius of 0.5 and a scale of
      // 1, half a unit along the collider's up.
      wheel->SetPosition(hit.point + up * (c->radius * scale));
      if (bone) bone->SetPosition(hit.point + up * (TrackOffset * scale));
    } else {
      wheel->SetPosition(origin - up * (c->suspensionDistance * scale));
      // In the air the wheel hangs at full suspension travel and the bone stays near its lower
      // edge. With a travel of 0.3, a radius of 0.5 and a TrackOffset of 0.1, the bone is 0.7
      // below the origin, which is 0.1 above the wheel's bottom, as it is above the contact on the
      // ground.
      if (bone) bone->SetPosition(origin - up * ((c->suspensionDistance + c->radius - TrackOffset) * scale));
    }
    wheel->SetRotation(ct->rotation() * eng::Quaternion::Euler(middle, 0, 0));
    spin[i] += c->rpm() * RpmMultipler * eng::Time::deltaTime();
  }
}

void TankController::ScrollTrack(eng::Renderer* track, const std::vector<float>& spin) {
  if (!track) return;
  eng::Material* m = track->material();
  if (!m) return;
  // Both textures take the same offset, so the surface detail stays in line with the picture.
  const eng::Vector2 offset(MiddleSpin(spin) / OffsetReducer * TrackScrollSpeedMultipler, 0);
  m->SetTextureOffset("_MainTex", offset);
  m->SetTextureOffset("_BumpMap", offset);
}

void TankController::TurnGears(const std::vector<eng::Ref<eng::Transform>>& gears,
                               const std::vector<eng::Ref<eng::WheelCollider>>& colliders, const std::vector<float>& spin) {
  const float middle = MiddleSpin(spin);
  const size_t n = std::min(gears.size(), colliders.size());
  for (size_t i = 0; i < n; ++i) {
    eng::WheelCollider* c = colliders[i].get();
    if (!c || !gears[i]) continue;
    // A gear has no collider of its own and borrows the heading and steer angle of the one at its
    // index; gears beyond the last collider are left still.
    gears[i]->SetRotation(c->transform()->rotation() * eng::Quaternion::Euler(middle, c->steerAngle(), 0));
  }
}

void TankController::FixedUpdate() {
  VehicleController::FixedUpdate();
  if (!IsInitialized || !engineEnabled) return;
  TurnGears(UselessGearTransformsRight, WheelCollidersRight, rotationValueRight);
  TurnGears(UselessGearTransformsLeft, WheelCollidersLeft, rotationValueLeft);
  // Torque and brakes come before ReadInputs, so they work with the input, speed and reversing
  // state of the previous step, while sound and smoke below use the new values.
  EngineLaw();
  Braking();
  ReadInputs();
  EngineSound();
  Emitters();
}

// Sets the torque on both rows, then turns the hull itself. Going forward, steering is added on
// the left and subtracted on the right: throttle 0.5 with steer 0.4 gives 0.9 and 0.1 of the
// torque, and full steer without throttle gives 1 and -1, a turn on the spot. In reverse both rows
// get the same torque, so turning is left to the hull torque. Above MaxSpeed the wheels get none.
void TankController::EngineLaw() {
  eng::Rigidbody* body = MainRigidbody.get();
  auto track = [&](const std::vector<eng::Ref<eng::WheelCollider>>& colliders, float side) {
    for (const auto& ref : colliders) {
      eng::WheelCollider* w = ref.get();
      if (!w) continue;
      float torque = 0;
      if (speed > MaxSpeed) torque = 0;
      else if (reversing) torque = speed < ReverseSpeedLimit ? EngineTorque * motorInput : 0;
      else if (w->isGrounded() && std::fabs(w->rpm()) < MaxWheelRpm)
        torque = EngineTorque * Mathf::Clamp(Mathf::Clamp01(motorInput) + Mathf::Clamp(side * steerInput, -1.0f, 1.0f), -1.0f, 1.0f) *
                 EngineTorqueCurve.Evaluate(speed);
      w->SetMotorTorque(torque);
    }
  };
  track(WheelCollidersLeft, 1);
  track(WheelCollidersRight, -1);
  auto middleGrounded = [](const std::vector<eng::Ref<eng::WheelCollider>>& colliders) {
    return colliders.size() > 2 && colliders[2] && colliders[2]->isGrounded();
  };
  // The hull is turned only while the third wheel of at least one row touches the ground, so
  // steering adds no spin in the air.
  if (!body || !(middleGrounded(WheelCollidersLeft) || middleGrounded(WheelCollidersRight))) return;
  // Limits the help: once the hull turns at a rate of 1 or more about the vertical, no more torque
  // is added.
  if (std::fabs(body->angularVelocity().y) >= 1) return;
  const eng::Vector3 axis = body->rotation() * (reversing ? eng::Vector3::down() : eng::Vector3::up());
  body->AddTorque(axis * (steerInput * SteerTorque), eng::ForceMode::Acceleration);
}

// Picks one brake torque for the whole tank. Without throttle it is a light brake when the tank is
// slow and not steered, and otherwise 0, so it rolls on. Pulling back while the first wheel still
// turns forward faster than MinSpeedToHardBrake brakes in proportion: input -0.5 gives half of
// BrakeTorque. The value is written even when it is 0, which releases an earlier brake.
void TankController::Braking() {
  float brake = 0;
  if (motorInput == 0) brake = speed < SmoothBrakeSpeed && std::fabs(steerInput) < InputDeadZone ? BrakeTorque / SmoothBrakeTorqueReducer : 0;
  else if (motorInput < -InputDeadZone && FirstWheelRpm() > MinSpeedToHardBrake) brake = BrakeTorque * std::fabs(motorInput);
  for (eng::WheelCollider* w : allWheelColliders) w->SetBrakeTorque(brake);
}

void TankController::ReadInputs() {
  motorInput = UI::Controls::GetAxis(ThrottleAxeName);
  steerInput = UI::Controls::GetAxis(SteerAxeName);
  // Pulling back counts as reverse only once the first wheel is below SpeedToReversing; until then
  // Braking treats it as a brake.
  reversing = motorInput < 0 && FirstWheelRpm() < SpeedToReversing;
  auto firstRpm = [](const std::vector<eng::Ref<eng::WheelCollider>>& colliders) {
    return colliders.empty() || !colliders.front() ? 0.0f : colliders.front()->rpm();
  };
  const float left = firstRpm(WheelCollidersLeft), right = firstRpm(WheelCollidersRight);
  // When both front wheels turn below MoveDownRpm without reverse being chosen, the steering is
  // mirrored. This relies on reversing having been updated just above.
  if (left < MoveDownRpm && right < MoveDownRpm && !reversing) steerInput = -steerInput;
  eng::Rigidbody* body = MainRigidbody.get();
  if (!body) return;
  const eng::Vector3 velocity = body->velocity();
  speed = velocity.magnitude() * ToShowSpeedMultipler;
  // The inverse rotation brings the velocity into the hull's own frame, where z is the speed along
  // its nose, negative when moving backwards.
  const float forward = (eng::Quaternion::Inverse(body->rotation()) * velocity).z;
  const float dt = eng::Time::deltaTime();
  acceleration = dt > 0 ? (forward - lastVelocity) / dt : 0;
  lastVelocity = forward;
  // Drag grows with forward acceleration up to 1. Slowing down gives a negative value, which the
  // clamp turns into no drag.
  body->SetDrag(Mathf::Clamp(acceleration / AccelerationReducer, 0.0f, 1.0f));
  // The signed wheel speeds are added before the absolute value, so a turn on the spot with 100
  // and -100 gives 0 and the engine stays at MinEngineRPM.
  engineRPM = Mathf::Clamp(std::fabs(left + right) * EngineRpmMultipler + MinEngineRPM, MinEngineRPM, MaxEngineRPM);
}

void TankController::EngineSound() {
  eng::AudioSource* engine = EngineRunningAudioSource.get();
  if (!engine) return;
  const float dt = eng::Time::deltaTime();
  // Adds an engine speed part to an input part held between 0.35 and 0.85. At rest with limits of
  // 1000 and 3000 this is about 0.083 + 0.35 = 0.433, which maps to a pitch of about 0.66.
  const float share = (engineRPM - MinEngineRPM / 1.5f) / (MinEngineRPM + MaxEngineRPM) +
                      Mathf::Clamp(Mathf::Clamp01(motorInput) + Mathf::Clamp(std::fabs(steerInput), 0.0f, 0.5f), 0.35f, 0.85f);
  engine->SetPitch(Mathf::Lerp(engine->pitch(), Mathf::Lerp(0.4f, 1, share), 2 * dt));
  // The lower bound keeps an idling engine audible at 0.35 of the current volume.
  const float volume =
      Mathf::Clamp(Mathf::Clamp01(std::fabs(motorInput)) + Mathf::Clamp01(std::fabs(steerInput)), 0.35f, 0.85f) * currentVolume;
  engine->SetVolume(Mathf::Lerp(engine->volume(), volume, 2 * dt));
}

namespace {
void Emit(eng::ParticleSystem* p, bool on) {
  if (!p) return;
  // Play and Stop are called only on a change, so a running effect is not started again on each
  // step.
  if (on && !p->isEmitting()) p->Play();
  else if (!on && p->isEmitting()) p->Stop();
}
}  // namespace

void TankController::Emitters() {
  if (WheelSlipPrefab) {
    const size_t n = std::min(wheelParticles.size(), allWheelColliders.size());
    for (size_t i = 0; i < n; ++i) Emit(wheelParticles[i].get(), speed > SmokeInitMinSpeed && allWheelColliders[i]->isGrounded());
  }
  // Light exhaust shows at low speed and heavy exhaust whenever throttle or steering is in use, so
  // both can run together.
  Emit(initedNormalExhaustGas.get(), speed < NormalExhaustMaxSpeed);
  Emit(initedHeavyExhaustGas.get(), std::fabs(motorInput) > InputDeadZone || std::fabs(steerInput) > InputDeadZone);
}

void TankController::SmokeSetUp() {
  auto& pools = GlobalComponent::PoolManager::Instance();
  if (eng::Transform* point = ExhaustGasPoint.get()) {
    auto mount = [&](eng::ParticleSystem* tpl) -> eng::ParticleSystem* {
      if (!tpl) return nullptr;
      eng::ParticleSystem* p = pools.GetFromPool<eng::ParticleSystem>(tpl);
      if (!p) return nullptr;
      p->transform()->SetParent(point, false);
      p->transform()->SetLocalPosition(eng::Vector3::zero());
      p->transform()->SetLocalRotation(eng::Quaternion::identity());
      return p;
    };
    initedHeavyExhaustGas = mount(HeavyExhaustGas.get());
    initedNormalExhaustGas = mount(NormalExhaustGas.get());
  }
  // Braking, BrakeAll and FirstWheelRpm need this list too, so it is rebuilt before the early
  // return for a tank without wheel dust. It only borrows the colliders; the vehicle's parts keep
  // them.
  allWheelColliders.clear();
  for (const auto* side : {&WheelCollidersLeft, &WheelCollidersRight})
    for (const auto& w : *side)
      if (w) allWheelColliders.push_back(w.get());
  if (!WheelSlipPrefab) return;
  const eng::Quaternion rotation = MainRigidbody ? MainRigidbody->rotation() : eng::Quaternion::identity();
  for (eng::WheelCollider* w : allWheelColliders) {
    eng::GameObject* dust = pools.GetFromPool(WheelSlipPrefab.get(), w->transform()->position(), rotation);
    if (!dust) continue;
    // The dust was placed in the world already, and true keeps that position when it is attached
    // to the wheel.
    dust->transform()->SetParent(w->transform(), true);
    wheelParticles.push_back(dust->GetComponentInChildren<eng::ParticleSystem>());
  }
}

// Gives the effects back and empties the references, so a second call, as when DeInit follows
// DisableEngine, returns nothing twice. Without a pool manager the references are just dropped.
void TankController::SmokeCleanUp() {
  auto* pools = GlobalComponent::PoolManager::InstanceOrNull();
  auto back = [pools](eng::Ref<eng::ParticleSystem>& p) {
    if (pools && p) pools->ReturnToPool(p.get());
    p.Reset();
  };
  back(initedNormalExhaustGas);
  back(initedHeavyExhaustGas);
  for (auto& p : wheelParticles) back(p);
  wheelParticles.clear();
}

void TankController::BrakeAll(float torque) {
  for (eng::WheelCollider* w : allWheelColliders) w->SetBrakeTorque(torque);
}

void TankController::StopGameSound() {
  // A token of -1 means there is no subscription, so repeated calls do nothing.
  if (gameSoundToken >= 0) Managers::SoundManager::Instance().GameSoundChanged.Remove(gameSoundToken);
  gameSoundToken = -1;
}

void TankController::DisableEngine() {
  engineEnabled = false;
  SmokeCleanUp();
  if (eng::AudioSource* engine = EngineRunningAudioSource.get()) engine->Stop();
}

void TankController::Drowning() {
  DisableEngine();
  // With the engine disabled Braking no longer runs, so this torque is not overwritten on the next
  // step.
  BrakeAll(BrakeTorque);
}

void TankController::DeInit(std::function<void()> callbackAfterDeInit) {
  engineEnabled = false;
  StopGameSound();
  VehicleController::DeInit(std::move(callbackAfterDeInit));
  if (eng::AudioSource* engine = EngineRunningAudioSource.get()) engine->Stop();
  SmokeCleanUp();
  // The wheel list is still filled here, since only SmokeSetUp clears it, and the brake stays on
  // the tank after the driver has left.
  BrakeAll(BrakeTorque * DeInitBrakeMultipler);
}

// Covers a controller destroyed without DeInit, whose subscription would otherwise stay with the
// sound manager.
void TankController::OnDestroy() { StopGameSound(); }

}  // namespace Game::Vehicle
