/*
 * Drives a car by itself to chase the player, tour waypoints or race. An Init method sets the
 * tactic and binds the vehicle's body, wheels and sensors; FixedUpdate then turns a wanted
 * direction into throttle and steering, corrects both for obstacles and for being stuck, and
 * applies them as forces and wheel torques. The navigation agent only supplies the path, since the
 * car is moved by physics. Sensor triggers raise flags that last for one step. DeInit undoes the
 * binding and must run before the autopilot is used again.
 */
#include "Game/Vehicle/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/CharacterController/PlayerManager.h"
#include "Game/Character/PlayerInteractionsManager.h"
#include "Game/Character/Transformer.h"
#include "Game/Character/WaterSensor.h"
#include "Game/Enemy/BaseNPC.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "Game/Race/RacePositionController.h"
#include "Game/Race/Racer.h"
#include "Game/Traffic/TrafficManager.h"
#include "Game/Vehicle/CarSpecific.h"
#include "Game/Vehicle/DrivableVehicle.h"
#include "Game/Vehicle/DummyDriver.h"
#include "Game/Vehicle/SteeringWheels.h"
#include "Game/Enemy/DriverStatus.h"
#include "Game/Enemy/HumanoidStatusNPC.h"
#include "eng/audio/AudioSource.h"
#include "eng/core/Fields.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/Random.h"
#include "eng/core/Time.h"
#include "eng/nav/NavMeshAgent.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Physics.h"
#include "eng/physics/Rigidbody.h"
#include "eng/physics/WheelCollider.h"

namespace Game::Vehicle {

namespace {

// Zero counts as positive, so the result is never 0 and can be used as a factor for a car at rest.
float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }

// Drops the height, so distances between flattened points are measured on the ground plane.
eng::Vector3 Flat(eng::Vector3 v) {
  v.y = 0;
  return v;
}

// Gives nullptr while there is no player manager, so callers must check.
Character::CharacterController::Player* ThePlayer() {
  auto* players = Character::CharacterController::PlayerManager::Instance();
  return players ? players->Player.get() : nullptr;
}

}  // namespace

// ---- CollisionTrigger ----

void CollisionTrigger::Reflect(eng::TypeBuilder<CollisionTrigger>& t) { t.Field("SensorType", &CollisionTrigger::SensorType); }

void CollisionTrigger::Awake() { autopilot = GetComponentInParent<Autopilot>(); }

void CollisionTrigger::Update() {
  // Tries again while no owner is known, for a sensor that woke before it was placed under its
  // autopilot.
  if (!autopilot) autopilot = GetComponentInParent<Autopilot>();
}

void CollisionTrigger::OnTriggerStay(eng::Collider* other) {
  // Passes its own kind along, so that one handler can serve all the sensors.
  if (Autopilot* a = autopilot.get()) a->OnSensorStay(other, SensorType);
}

// ---- Autopilot ----

void Autopilot::Reflect(eng::TypeBuilder<Autopilot>& t) {
  t.Field("Triggers", &Autopilot::Triggers)
      .Field("Agent", &Autopilot::Agent)
      .Field("DropPassengersBlockingLayer", &Autopilot::DropPassengersBlockingLayer)
      .Field("MaxDistanceToDrop", &Autopilot::MaxDistanceToDrop);
}

void Autopilot::Awake() {
  int area = eng::NavMesh::GetAreaFromName(WaterAreaName);
  // Turns the area's index into its mask bit, area 3 giving 8. The & 31 keeps the shift within the
  // width of the integer.
  waterMask = static_cast<int>(1u << (static_cast<unsigned>(area) & 31u));
  if (!Agent) Agent = GetComponentInChildren<eng::NavMeshAgent>(true);
  if (!Agent) eng::Log::Error("Autopilot " + gameObject()->name() + ": navigation agent not found");
  engineAudioSource = GetComponent<eng::AudioSource>();
  // The sensor boxes are resized through this timer, not in every physics step.
  slowUpdateProc.emplace([this] { UpdateSensors(); }, SensorUpdatePeriod);
  sensors.clear();
  if (eng::GameObject* root = Triggers.get()) {
    for (CollisionTrigger* trigger : root->GetComponentsInChildren<CollisionTrigger>(true)) {
      auto* box = trigger->GetComponent<eng::BoxCollider>();
      // A trigger without a box is stored with an empty reference, which is why the loops over
      // sensors test each box.
      if (!sensors.emplace(trigger->SensorType, eng::Ref<eng::BoxCollider>(box)).second)
        eng::Log::Error("Autopilot " + gameObject()->name() + ": a second sensor of kind " +
                        std::to_string(static_cast<int>(trigger->SensorType)) + " (" + trigger->gameObject()->name() +
                        "); the first is kept");
    }
  }
}

// Gives nullptr both for a kind that has no trigger and for a trigger that has no box.
eng::BoxCollider* Autopilot::SensorBox(Sensor s) const {
  auto it = sensors.find(s);
  return it == sensors.end() ? nullptr : it->second.get();
}

void Autopilot::SetBrakes(float torque) {
  for (auto& w : wheels)
    if (w) w->SetBrakeTorque(torque);
}

// The start shared by all tactics. It may be given no body: the vehicle, wheels and steering then
// stay empty and FixedUpdate does no driving. The stuck state and timers are not reset here but in
// DeInit.
void Autopilot::Init(Tactic newTactic, eng::Rigidbody* vehicleBody) {
  tactic = newTactic;
  rootBody = vehicleBody;
  eng::GameObject* body = vehicleBody ? vehicleBody->gameObject() : nullptr;
  drivableVehicle = body ? body->GetComponent<DrivableVehicle>() : nullptr;
  steeringWheels = body ? body->GetComponent<SteeringWheels>() : nullptr;
  // Emptied first, or the wheels of the previous car would be driven along with the new ones.
  wheels.clear();
  if (body)
    for (eng::WheelCollider* w : body->GetComponentsInChildren<eng::WheelCollider>(true)) wheels.emplace_back(w);
  eng::AudioSource* audio = engineAudioSource.get();
  DrivableVehicle* vehicle = drivableVehicle.get();
  if (audio && vehicle)
    if (auto* car = dynamic_cast<CarSpecific*>(vehicle->VehicleSpecificPrefab.get()); car && !car->EngineSounds.empty()) {
      audio->SetClip(car->EngineSounds.front());
      audio->Play();
    }
  // Parked cars rest on their substrate box; the autopilot drives on the wheels.
  if (DrivableVehicle* v = drivableVehicle.get()) v->ChangeSubstrate(false);
  // Releases the brakes that StopCar or DropPassangers may have left on.
  SetBrakes(0);
  // Needs drivableVehicle, since the boxes are sized from the vehicle's width and height.
  InitSensors();
  // A car just taken from its pool had its inertia set before the physics knew its colliders (no bounds, no
  // inertia: it could not turn); set it again now that they are in.
  if (DrivableVehicle* v = drivableVehicle.get()) {
    eng::Physics::SyncTransforms();
    v->ApplyCenterOfMass(v->VehiclePoints.CenterOfMass.get());
  }
  if (eng::NavMeshAgent* agent = Agent.get()) {
    // Placed first: waking, the agent finds its mesh where it stands.
    agent->transform()->SetPosition(transform()->position());
    agent->gameObject()->SetActive(true);
    agent->Resume();
  }
  // Drops obstacles noted during an earlier run, so they cannot affect the first step.
  flags.fill(false);
  isWorking = true;
}

void Autopilot::InitChase(eng::Rigidbody* vehicleBody) {
  Init(Tactic::Chase, vehicleBody);
  cruiseVel = drivableVehicle ? drivableVehicle->MaxSpeed : cruiseVel;
  // Speeds are kept in km/h and the body wants m/s, hence 3.6: a cruise speed of 72 below the
  // limit starts the car at 20 m/s.
  if (vehicleBody) vehicleBody->SetVelocity(Forward() * (std::min(cruiseVel, SpeedLimit) / 3.6f));
}

void Autopilot::InitRace(std::vector<eng::Ref<eng::Transform>> points, std::shared_ptr<Race::Racer> newRacer, int rounds) {
  DrivableVehicle* vehicle = newRacer ? newRacer->GetDrivableVehicle() : nullptr;
  Init(Tactic::Race, vehicle ? vehicle->MainRigidbody() : nullptr);
  // Set after Init, which does not touch the course, and before the length check, which reads it.
  waypoints = std::move(points);
  laps = rounds;
  lapIndex = 0;
  racer = newRacer;
  if (waypoints.size() < 2) {
    // An old index of a pooled autopilot would read past a short course.
    eng::Log::Error("Autopilot: the course of racer " + (racer ? racer->GetRacerName() : std::string("(none)")) +
                    " has fewer than two points; it does not drive");
    waypoints.clear();
    waypointIndex = 0;
    isWorking = false;
    return;
  }
  waypointIndex = 0;
  // Goes straight to the agent, so the waiting time in SetDestination cannot hold back the first
  // point.
  if (Agent && Agent->isOnNavMesh() && waypoints[0]) Agent->SetDestination(waypoints[0]->position());
  cruiseVel = drivableVehicle ? drivableVehicle->MaxSpeed : cruiseVel;
  // Reached only with a usable course, so a racer that does not drive is not added to the
  // standings from here.
  if (auto* standings = Race::RacePositionController::Instance()) standings->AddItem(racer, false);
}

void Autopilot::InitWaypointTour(std::vector<eng::Ref<eng::Transform>> points, eng::Rigidbody* vehicleBody) {
  Init(Tactic::WaypointTour, vehicleBody);
  waypoints = std::move(points);
  if (waypoints.size() >= 2 && rootBody) {
    // Looks for the waypoint nearest to the car, so the tour joins its loop there instead of
    // driving back to point 0. Empty entries are skipped.
    float best = 1e30f;
    for (size_t i = 0; i < waypoints.size(); ++i) {
      if (!waypoints[i]) continue;
      float d = eng::Vector3::Distance(waypoints[i]->position(), rootBody->position());
      if (d < best) {
        best = d;
        waypointIndex = static_cast<int>(i);
      }
    }
    if (Agent && Agent->isOnNavMesh()) Agent->SetDestination(waypoints[static_cast<size_t>(waypointIndex)]->position());
  } else {
    waypointIndex = 0;
  }
  float maxSpeed = drivableVehicle ? drivableVehicle->MaxSpeed : cruiseVel;
  // Each tour draws its own share of the top speed: a car of 200 km/h with a draw of 35 cruises at
  // 70, if SpeedLimit allows it.
  cruiseVel = std::min(maxSpeed * static_cast<float>(eng::Random::Range(20, 70)) / 100.0f, SpeedLimit);
}

// Fits the sensor boxes to the car's size. Widths come first because the centres are worked out
// from them.
void Autopilot::InitSensors() {
  DrivableVehicle* vehicle = drivableVehicle.get();
  VehicleSpecific* spec = vehicle ? vehicle->VehicleSpecificPrefab.get() : nullptr;
  float w = spec ? spec->MaxWidth : 2.5f;
  float h = spec ? spec->MaxHeight : 2.0f;
  auto width = [&](Sensor s, float value) {
    if (eng::BoxCollider* b = SensorBox(s)) b->SetSize({value, b->size().y, b->size().z});
  };
  auto sizeX = [&](Sensor s) { eng::BoxCollider* b = SensorBox(s); return b ? b->size().x : 0.0f; };
  auto centerX = [&](Sensor s, float x) {
    if (eng::BoxCollider* b = SensorBox(s)) b->SetCenter({x, b->center().y, b->center().z});
  };
  width(Sensor::Front, w * 0.5f);
  width(Sensor::Left, w * 0.25f);
  width(Sensor::Right, w * 0.25f);
  // Puts the side boxes edge to edge with the front one. For a width of 2.5 the front box is 1.25
  // and spans -0.625 to 0.625; the right one is 0.625 wide, centred at 0.9375, and ends at 1.25,
  // the car's flank.
  float c = (sizeX(Sensor::Front) + sizeX(Sensor::Right)) / 2;
  centerX(Sensor::Right, c);
  centerX(Sensor::Left, -c);
  // Sets the blocking boxes just outside the flanks: half the car's width plus half the box's own.
  // The left box's width is used for both sides.
  float a = (w + sizeX(Sensor::LeftBlocking)) / 2;
  centerX(Sensor::RightBlocking, a);
  centerX(Sensor::LeftBlocking, -a);
  for (auto& [kind, box] : sensors) {
    if (!box) continue;
    box->SetSize({box->size().x, h, box->size().z});
    // A centre at half the height puts the bottom of the box at the sensor's origin.
    box->SetCenter({box->center().x, h / 2, box->center().z});
  }
  // Sets the lengths, which the steps above left alone; it changes only z, so the widths and
  // heights stay.
  UpdateSensors();
}

void Autopilot::UpdateSensors() {
  // The absolute value makes the boxes grow with speed in reverse as well, up to the cap.
  float v = std::min(std::fabs(speed), MaxSensorVelocity);
  for (auto& [kind, box] : sensors) {
    if (!box) continue;
    size_t k = static_cast<size_t>(kind);
    // A box of no length is a millimetre to the physics (with a warning each time): keep a centimetre.
    float length = std::max(v * SensorSizeVelocityFactor * SensorsExpanders[k] + SensorsShift[k], MinSensorLength);
    box->SetSize({box->size().x, box->size().y, length});
    // Centred at half its length, the box keeps its near face at the sensor's origin and grows
    // only outward.
    box->SetCenter({box->center().x, box->center().y, length / 2});
  }
}

// Notes an obstacle for the next driving step. A collider without a rigidbody, such as a wall,
// counts at once; bodies must also pass the approach test.
void Autopilot::OnSensorStay(eng::Collider* other, Sensor sensor) {
  if (!other || !isWorking || !rootBody) return;
  // Other cars' sensors and source boxes are no obstacles; the sensor layer's collisions pick the rest.
  if (other->isTrigger()) return;
  if (eng::Rigidbody* body = other->attachedRigidbody()) {
    // The car's own colliders lie near its sensors and must not count as obstacles.
    if (body == rootBody.get()) return;
    // Along Forward this is negative while the gap closes. At 15 m the limit is 5 - 15 = -10:
    // closing at 8 m/s is ignored, at 12 it counts. Nearer than 5 m the limit is positive, so even
    // a body moving at the same speed counts.
    eng::Vector3 r = body->velocity() - rootBody->velocity();
    float d = eng::Vector3::Distance(rootBody->position(), body->position());
    // A moving body counts only while it closes in fast enough for its distance.
    if (eng::Vector3::Dot(Forward(), r) > 5 - d) return;
  }
  flags[static_cast<size_t>(sensor)] = true;
}

eng::Vector3 Autopilot::Forward() const {
  return rootBody ? rootBody->rotation() * eng::Vector3::forward() : transform()->forward();
}

void Autopilot::FixedUpdate() {
  if (!isWorking) return;
  DrivableVehicle* vehicle = drivableVehicle.get();
  // Checked before any driving, so no force is applied to a car deep in water.
  if (vehicle && vehicle->DeepInWater) {
    Drowning();
    return;
  }
  float dt = eng::Time::fixedDeltaTime();
  if (slowUpdateProc) slowUpdateProc->ProceedOnFixedUpdate();
  eng::Rigidbody* body = rootBody.get();
  if (!body) return;
  // Velocity in the car's own frame, of which z is the forward part in m/s: negative means rolling
  // backwards.
  speed = (eng::Quaternion::Inverse(body->rotation()) * body->velocity()).z;
  // Slow steps add up in stackTimer until the car counts as stuck; ProceedStack then counts the
  // same timer down, so it must not grow while isStacked is set.
  if (body->velocity().magnitude() * 3.6f < StackVelocity && !isStacked) {
    stackTimer += dt;
    if (stackTimer > StackTimeToAction) isStacked = true;
  }
  switch (tactic) {
    case Tactic::Chase: ChaseFixedUpdate(dt); break;
    case Tactic::WaypointTour: WaypointTourFixedUpdate(dt); break;
    case Tactic::Race: RaceFixedUpdate(dt); break;
    default: throw std::out_of_range("Autopilot: unknown tactic");
  }
  if (DrivableVehicle* v = drivableVehicle.get()) v->ApplyStabilization(dt * StabilizationForce);
  // Cleared after use, so an obstacle acts on later steps only if its sensor reports it again.
  flags.fill(false);
}

void Autopilot::Update() {
  if (!isWorking) return;
  // Keeps the agent at the car, so that its desired velocity is the way to go from where the car
  // really is.
  if (eng::NavMeshAgent* agent = Agent.get()) agent->transform()->SetPosition(transform()->position());
}

// Gives the sideways part of the direction in the car's frame, from -1 for left to 1 for right: 30
// degrees to the right gives 0.5. A point behind gives full lock, to the right when it lies
// exactly behind. Needs rootBody and a direction that is not zero; the callers check both.
float Autopilot::SteerToward(const eng::Vector3& direction) const {
  eng::Vector3 n = direction.normalized();
  eng::Vector3 local = (eng::Quaternion::Inverse(rootBody->rotation()) * n).normalized();
  float steer = local.x;
  if (eng::Vector3::Dot(Forward(), n) < 0) steer = Sign(steer);
  return steer;
}

void Autopilot::ChaseFixedUpdate(float dt) {
  float throttle = 0, steer = 0;
  auto* interactions = Character::PlayerInteractionsManager::Instance();
  eng::Rigidbody* aimBody = nullptr;
  // While the player drives, the chase follows the vehicle's body, not the player's own.
  if (interactions && interactions->IsDrivingAVehicle()) aimBody = interactions->LastDrivableVehicle->MainRigidbody();
  else if (auto* player = ThePlayer()) aimBody = player->MainRigidbody();
  target = aimBody;
  eng::Rigidbody* body = rootBody.get();
  if (aimBody) {
    eng::Vector3 carPos = body->position();
    eng::Vector3 targetPos = aimBody->position();
    eng::Vector3 targetForward = aimBody->rotation() * eng::Vector3::forward();
    // Measured without height, so a target on a slope or a bridge is not judged farther away for
    // that.
    float dh = eng::Vector3::Distance(Flat(carPos), Flat(targetPos));
    if (dh < MaxDistanceToDrop && aimBody->velocity().magnitude() < MaxTargetVelocityToDrop / 3.6f) {
      // Beside a still target: stop, facing the way it faces, and try to let the driver out.
      steer = (eng::Quaternion::Inverse(body->rotation()) * targetForward).x;
      // A wanted speed of 0 gives a throttle against the present motion, which brakes the car.
      ProceedSensors(throttle, steer, 0);
      if (speed < 5 && exitBlockTime <= 0) {
        // Set before the checks, so a blocked door or a wet path is not tested again until the
        // wait is over.
        exitBlockTime = ExitBlockedCheckFreq;
        DrivableVehicle* vehicle = drivableVehicle.get();
        eng::Vector3 offset;
        bool doorFree = vehicle && !vehicle->IsDoorBlockedOffset(DropPassengersBlockingLayer, body->transform(), offset, true);
        bool pathDry = true;
        if (eng::NavMeshAgent* agent = Agent.get()) {
          eng::NavMeshHit hit;
          // The path ahead counts as dry only if the sample did not stop early and did not end in
          // a water area. Without an agent the path does not stand in the way.
          bool stoppedShort = agent->SamplePathPosition(eng::nav::NavWorld::AllAreas, DropLookAhead, hit);
          pathDry = !stoppedShort && (hit.mask & waterMask) == 0;
        }
        if (doorFree && vehicle && !vehicle->DeepInWater && pathDry) {
          isWorking = false;
          DropPassangers();
        }
      }
    } else {
      // Aims ahead of the target rather than at it, so the car comes to rest in front.
      eng::Vector3 aim = targetPos + targetForward * TargetForwardShift;
      eng::Vector3 direction = aim - carPos;
      // Far off the car follows the agent's path around obstacles; nearer, or without an agent, it
      // heads straight for the aim.
      if (dh > NavigatorToUseDistance && Agent) {
        SetDestination(aim, 1);
        direction = Agent->desiredVelocity();
      }
      float wanted = cruiseVel;
      if (direction.sqrMagnitude() > 1e-8f) {
        steer = SteerToward(direction);
        // With the aim behind it the car turns at a tenth of its speed: 10 km/h instead of 100.
        if (eng::Vector3::Dot(Forward(), direction.normalized()) < 0) wanted = cruiseVel * 0.1f;
      }
      // Comes after the turning speed because reaching the aim must win over it.
      if (eng::Vector3::Distance(Flat(carPos), Flat(aim)) < CheckChaseDistance) wanted = 0;
      ProceedSensors(throttle, steer, wanted);
      // Must follow ProceedSensors, which sets the throttle to 0 for a stuck car; the manoeuvre
      // would be lost in the other order.
      ProceedStack(throttle, steer, dt);
    }
  }
  // Also runs without a target, with both inputs at 0, so the wheels do not keep their last torque
  // and angle.
  ThrottleFixedUpdate(throttle, dt);
  SteeringFixedUpdate(steer, dt);
  if (exitBlockTime > 0) exitBlockTime -= dt;
}

void Autopilot::WaypointTourFixedUpdate(float dt) {
  if (waypoints.empty()) return;
  eng::Transform* point = waypoints[static_cast<size_t>(waypointIndex)].get();
  if (point && eng::Vector3::Distance(rootBody->position(), point->position()) < CheckDistance) {
    // Wraps round at the end of the list, so the tour is an endless loop.
    waypointIndex = (waypointIndex + 1) % static_cast<int>(waypoints.size());
    if (eng::Transform* next = waypoints[static_cast<size_t>(waypointIndex)].get()) SetDestination(next->position(), 1);
  }
  float throttle = 0, steer = 0;
  eng::Vector3 direction = Agent ? Agent->desiredVelocity() : eng::Vector3::zero();
  // With no path to follow the steering stays straight, as a zero direction has no heading to
  // normalise.
  if (direction.sqrMagnitude() > 1e-8f) steer = SteerToward(direction);
  ProceedSensors(throttle, steer, cruiseVel);
  ProceedStack(throttle, steer, dt);
  ThrottleFixedUpdate(throttle, dt);
  SteeringFixedUpdate(steer, dt);
}

void Autopilot::RaceFixedUpdate(float dt) {
  DrivableVehicle* vehicle = drivableVehicle.get();
  // When the player takes the driver's seat the autopilot ends, though the rest of this step still
  // runs.
  if (vehicle && vehicle->CurrentDriver)
    if (auto* seat = dynamic_cast<Enemy::DriverStatus*>(vehicle->CurrentDriver.get()); seat && seat->IsPlayer())
      isWorking = false;
  if (waypoints.empty()) {
    isWorking = false;
    return;
  }
  eng::Transform* point = waypoints[static_cast<size_t>(waypointIndex)].get();
  distanceToPoint = point ? eng::Vector3::Distance(rootBody->position(), point->position()) : 0;
  // The racer gets its progress before the waypoint moves on, so lap, index and distance all
  // belong to the same point.
  if (racer) {
    racer->SetLap(lapIndex);
    racer->SetWaypointIndex(waypointIndex);
    racer->SetDistanceToPoint(distanceToPoint);
  }
  if (distanceToPoint < CheckDistance) {
    if (racer) eng::Log::Info("Race: " + racer->GetRacerName() + " passes checkpoint " + std::to_string(waypointIndex + 1));
    waypointIndex = (waypointIndex + 1) % static_cast<int>(waypoints.size());
    // A lap is complete when the index wraps, that is, after the last point and not on reaching
    // point 0. With 4 points and 2 laps, the fourth checkpoint makes lapIndex 1 and the eighth
    // makes it 2, which ends the race.
    if (waypointIndex == 0) {
      ++lapIndex;
      if (lapIndex == laps) Finish();
    }
    if (eng::Transform* next = waypoints[static_cast<size_t>(waypointIndex)].get()) SetDestination(next->position(), 1);
  }
  float throttle = 0, steer = 0;
  eng::Vector3 direction = Agent ? Agent->desiredVelocity() : eng::Vector3::zero();
  if (direction.sqrMagnitude() > 1e-8f) steer = SteerToward(direction);
  ProceedSensors(throttle, steer, cruiseVel);
  ProceedStack(throttle, steer, dt);
  ThrottleFixedUpdate(throttle, dt);
  SteeringFixedUpdate(steer, dt);
}

// Corrects the steering for obstacles and turns the wanted speed (km/h) into a throttle. For a
// stuck car it leaves the steering alone, since ProceedStack takes its side from it.
void Autopilot::ProceedSensors(float& throttle, float& steer, float wantedSpeed) const {
  throttle = 0;
  if (isStacked) return;
  auto on = [&](Sensor s) { return flags[static_cast<size_t>(s)]; };
  // Something ahead replaces the wanted speed with 95 % of the present one, so the car slows step
  // by step instead of braking fully: at 100 km/h it wants 95.
  if (on(Sensor::Front)) wantedSpeed = speed * 3.6f * 0.95f;
  // With the right flank blocked only left or straight is allowed, and the other way round below.
  if (on(Sensor::RightBlocking)) steer = std::clamp(steer, -1.0f, 0.0f);
  if (on(Sensor::LeftBlocking)) steer = std::clamp(steer, 0.0f, 1.0f);
  // An obstacle on one side pushes the steering half a lock to the other, unless that side is
  // blocked. With both sides occupied and neither blocked, the left test comes first and the car
  // goes right.
  if (on(Sensor::Left) && !on(Sensor::RightBlocking)) steer += 0.5f;
  else if (on(Sensor::Right) && !on(Sensor::LeftBlocking)) steer -= 0.5f;
  // Proportional within SpeedAccuracy of the wanted speed and full beyond it; a car that is too
  // fast gets a negative throttle.
  throttle = std::clamp((wantedSpeed - speed * 3.6f) / SpeedAccuracy, -1.0f, 1.0f);
  steer = std::clamp(steer, -1.0f, 1.0f);
}

void Autopilot::ProceedStack(float& throttle, float& steer, float dt) {
  if (!isStacked) return;
  if (stackTimer > 0) {
    stackTimer -= dt;
  } else {
    isStacked = false;
    stackSteerSign = 0;
  }
  throttle = -1;
  steer = Sign(steer);
  // Backs off with the wheels turned against the wanted side. The side is picked only while the
  // sign is 0, so a change in the wanted direction does not flip the wheels halfway through.
  if (stackSteerSign == 0) stackSteerSign = static_cast<int>(-steer);
  steer = static_cast<float>(stackSteerSign);
  float t = stackTimer;
  if (t - std::trunc(t / 2) <= OneWayTime) {
    // The forward leg uses the opposite lock. Backing with the wheels left and driving on with
    // them right both swing the nose to the right, so the two legs add up.
    throttle = 1;
    steer = static_cast<float>(-stackSteerSign);
  }
}

// Narrows the steering angle as speed rises. For a top speed of 120 km/h the factor reaches 0 at
// 40 m/s, so at 20 m/s half the angle is left.
float Autopilot::WheelSteerAngle(float steer) const {
  float maxSpeed = drivableVehicle ? drivableVehicle->MaxSpeed : 0;
  // Guards the division below, and covers a missing vehicle too.
  if (maxSpeed <= 0) return 0;
  // Past 120 % of top speed the factor would turn the wheels away from the aim: hold them straight instead.
  float factor = std::max(0.0f, 1 - std::fabs(speed) / (1.2f * maxSpeed / 3.6f));
  return steer * SteerMaxAngle * factor;
}

void Autopilot::ThrottleFixedUpdate(float throttle, float dt) {
  lastThrottle = throttle;
  float force = throttle * PullForce * dt;
  // Throttle against the motion is braking and gets a stronger force. At rest the speed counts as
  // forward, so the first push backwards is strengthened as well.
  if (Sign(throttle) * Sign(speed) < 0) force *= OnBrakeForceMultiplier;
  if (eng::Rigidbody* body = rootBody.get()) body->AddRelativeForce({0, 0, force});
  // The torque below is divided by the number of wheels.
  if (wheels.empty()) return;
  // The engine's torque is shared out equally: with 4 wheels each one gets a quarter.
  float torque = dt * throttle * EngineTorque / static_cast<float>(wheels.size());
  for (auto& w : wheels)
    if (w) w->SetMotorTorque(torque);
}

void Autopilot::SteeringFixedUpdate(float steer, float dt) {
  lastSteer = steer;
  // The sign of the speed reverses the turn when rolling backwards, as steered wheels would.
  if (eng::Rigidbody* body = rootBody.get()) body->AddRelativeTorque({0, Sign(speed) * steer * RotateForce * dt, 0});
  if (SteeringWheels* s = steeringWheels.get()) {
    float angle = WheelSteerAngle(steer);
    for (auto& w : s->Wheels)
      if (w) w->SetSteerAngle(angle);
  }
}

void Autopilot::SetDestination(const eng::Vector3& point, float timeOut) {
  float now = eng::Time::time();
  // Limits how often a new path is asked for. A call within timeOut seconds of the last accepted
  // one is dropped, not queued.
  if (now - lastTimeSetDestination < timeOut) return;
  // Off the car mesh (a car pushed onto the quay) the agent has no path to give: it drives straight.
  if (Agent && Agent->isOnNavMesh()) Agent->SetDestination(point);
  lastTimeSetDestination = now;
}

void Autopilot::Finish() {
  DrivableVehicle* vehicle = drivableVehicle.get();
  // Reads the tag before it is changed below: once the car is "Untagged", another call cannot
  // enter the same result again.
  if (vehicle && vehicle->gameObject()->CompareTag("Racer") && racer)
    Race::UiRaceManager::Instance().AddItemToResultTable(*racer, false);
  isWorking = false;
  if (vehicle) {
    // The car stays on the road after the race, handed over to a traffic driver.
    if (auto* traffic = Traffic::TrafficManager::InstanceOrNull()) traffic->AddTrafficDriverForVehicle(vehicle);
    vehicle->gameObject()->SetTag("Untagged");
  }
}

void Autopilot::StopCar() {
  if (eng::Rigidbody* body = rootBody.get()) body->SetVelocity(eng::Vector3::zero());
  SetBrakes(BrakeTorque);
  // The agent is told to stop only while its object is active, as DeInit switches that object off.
  if (eng::NavMeshAgent* agent = Agent.get(); agent && agent->gameObject()->activeInHierarchy()) agent->Stop();
}

void Autopilot::Drowning() {
  // Makes this happen once, since FixedUpdate returns at its first line from now on.
  isWorking = false;
  StopCar();
}

// Stops the car for good and, unless it is a racer, puts its driver out beside the player. The
// brakes at the end go on in either case.
void Autopilot::DropPassangers() {
  isWorking = false;
  DriverExit = true;
  if (eng::Rigidbody* body = rootBody.get()) body->SetVelocity(eng::Vector3::zero());
  DrivableVehicle* vehicle = drivableVehicle.get();
  DummyDriver* driver = rootBody ? rootBody->gameObject()->GetComponentInChildren<DummyDriver>() : nullptr;
  if (driver && vehicle && !vehicle->gameObject()->CompareTag("Racer")) {
    DriverWasKilled = driver->DriverDead;
    auto* traffic = Traffic::TrafficManager::InstanceOrNull();
    // A dead driver's police slot is freed at once. A living one keeps it until the NPC returns to
    // its pool, in the callback below, so each driver frees the slot in one place only.
    if (DriverWasKilled && traffic) traffic->FreeCopVehicleSlot();
    eng::Log::Info(std::string("Police: the chase ends beside the player, the ") + (DriverWasKilled ? "dead " : "") +
                   "driver of " + vehicle->gameObject()->name() + " is let out");
    driver->InitOutOfVehicle(false, ThePlayer(), false);
    vehicle->OpenVehicleDoor(VehicleDoor::LeftDoor, false);
    instanceDriver = driver->InitedStatusNPC();
    auto* pools = GlobalComponent::PoolManager::InstanceOrNull();
    if (HitEntity* npc = instanceDriver.get()) {
      // The NPC can outlive this autopilot, so the callback holds a reference it checks instead of
      // a bare this.
      eng::Ref<Autopilot> self(this);
      diedToken = npc->DiedEvent.Add([self] {
        if (Autopilot* a = self.get()) a->DropedCopKillEvent();
      });
      if (!DriverWasKilled && pools)
        pools->AddBeforeReturnEvent(npc, [](eng::GameObject*) {
          if (auto* t = Traffic::TrafficManager::InstanceOrNull()) t->FreeCopVehicleSlot();
        });
      if (pools) {
        eng::Ref<HitEntity> npcRef(npc);
        eng::Ref<DrivableVehicle> carRef(vehicle);
        // Takes the driver back along with the car, but only if he is still attached to it and in
        // use; one who has walked off stays in the game. Both are looked up again because the
        // callback runs much later.
        pools->AddBeforeReturnEvent(vehicle, [npcRef, carRef](eng::GameObject*) {
          HitEntity* n = npcRef.get();
          DrivableVehicle* car = carRef.get();
          auto* p = GlobalComponent::PoolManager::InstanceOrNull();
          if (n && car && p && n->transform()->IsChildOf(car->transform()) && p->IsInUse(n->gameObject()))
            p->ReturnToPool(n->gameObject());
        });
      }
    }
  }
  SetBrakes(BrakeTorque);
  if (eng::NavMeshAgent* agent = Agent.get(); agent && agent->gameObject()->activeInHierarchy()) agent->Stop();
}

void Autopilot::DropedCopKillEvent() { DriverWasKilled = true; }

void Autopilot::ChangeDropedCopKillEvent() {
  // A token of -1 means no subscription, so calling this again, or DeInit afterwards, removes
  // nothing twice.
  if (HitEntity* npc = instanceDriver.get(); npc && diedToken >= 0) npc->DiedEvent.Remove(diedToken);
  diedToken = -1;
}

// Returns the autopilot to its unbound state. Wheels, substrate and event are dealt with while
// their references still stand, and those are cleared last.
void Autopilot::DeInit() {
  isWorking = false;
  if (eng::NavMeshAgent* agent = Agent.get()) {
    agent->transform()->SetPosition(transform()->position());
    agent->gameObject()->SetActive(false);
  }
  // Init does not reset these, so without this the next car could start out as stuck.
  speed = stackTimer = exitBlockTime = 0;
  stackSteerSign = 0;
  isStacked = false;
  if (eng::AudioSource* audio = engineAudioSource.get()) {
    audio->Stop();
    audio->SetClip(nullptr);
  }
  // The wheels belong to the car, not to the autopilot, and would keep their last torque and angle
  // under the next driver.
  for (auto& w : wheels)
    if (w) {
      w->SetBrakeTorque(0);
      w->SetMotorTorque(0);
      w->SetSteerAngle(0);
    }
  target.Reset();
  waypoints.clear();
  // Back to the parked form for the car's next use, unless the player sits in it.
  if (DrivableVehicle* v = drivableVehicle.get(); v && !v->controller) v->ChangeSubstrate(true);
  // Must come before instanceDriver is reset, or the NPC could no longer be found to unsubscribe
  // from.
  if (HitEntity* npc = instanceDriver.get(); npc && diedToken >= 0) npc->DiedEvent.Remove(diedToken);
  diedToken = -1;
  instanceDriver.Reset();
  DriverExit = DriverWasKilled = false;
  drivableVehicle.Reset();
  wheels.clear();
  steeringWheels.Reset();
  rootBody.Reset();
}

// ---- TransformerAutopilot ----

void TransformerAutopilot::DropPassangers() {
  // Here the car itself becomes the opponent: a robot from the pool takes its place and the
  // autopilot goes back to its own pool.
  DriverExit = true;
  DrivableVehicle* vehicle = drivableVehicle.get();
  // Done before the checks, so the car is at a halt even when there is no robot to turn into.
  StopCar();
  isWorking = false;
  auto* pools = GlobalComponent::PoolManager::InstanceOrNull();
  auto* carForm = vehicle ? vehicle->GetComponent<Character::CarTransformer>() : nullptr;
  eng::GameObject* robotTemplate = carForm ? carForm->NPCRobotPrefab.get() : nullptr;
  if (!pools || !robotTemplate) {
    eng::Log::Error("TransformerAutopilot: " + (vehicle ? vehicle->gameObject()->name() : std::string("(no car)")) +
                    " has no robot to turn into");
    return;
  }
  eng::Transform* carTransform = vehicle->transform();
  eng::GameObject* robot = pools->GetFromPool(robotTemplate, carTransform->position(), carTransform->rotation());
  if (!robot) return;
  transformer = robot;
  // The counterpart of TakeTransformerVehicleSlot below: the slot is held for as long as the robot
  // is out of its pool.
  pools->AddBeforeReturnEvent(robot, [](eng::GameObject* go) {
    if (auto* t = Traffic::TrafficManager::InstanceOrNull()) t->FreeTransformerVehicleSlot();
    if (auto* tr = go ? go->GetComponent<Character::Transformer>() : nullptr) tr->DeInit();
  });
  if (auto* status = robot->GetComponent<Enemy::HumanoidStatusNPC>()) {
    instanceDriver = status;
    eng::Ref<Autopilot> self(this);
    diedToken = status->DiedEvent.Add([self] {
      if (Autopilot* a = self.get()) a->DropedCopKillEvent();
    });
  }
  // A pooled robot may still carry the water state of its last use.
  if (auto* npc = robot->GetComponent<Enemy::BaseNPC>(); npc && npc->WaterSensor) npc->WaterSensor->Reset();
  if (auto* tr = robot->GetComponent<Character::Transformer>()) {
    // The form is set before the call, so that the change starts from the car whatever form the
    // pooled robot was left in.
    tr->currentForm = Character::TransformerForm::Car;
    tr->Transform(vehicle->gameObject(), ThePlayer());
  }
  if (auto* traffic = Traffic::TrafficManager::InstanceOrNull()) traffic->TakeTransformerVehicleSlot();
  // Left to the end because the steps above still use this autopilot and its vehicle.
  pools->ReturnToPool(gameObject());
}

void TransformerAutopilot::DropedCopKillEvent() { DriverWasKilled = true; }

void TransformerAutopilot::ChangeDropedCopKillEvent() { Autopilot::ChangeDropedCopKillEvent(); }

}  // namespace Game::Vehicle
