#pragma once
// Drives a vehicle without a player: police cars chase the player, robot cars chase and turn into robots
// beside the player, race opponents lap a course of checkpoints. It pushes the body and sets the wheels
// itself, plans with a navigation agent while the target is far, avoids obstacles with five box sensors
// whose length grows with speed, and backs out after being slow for too long.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "Game/GlobalComponent/SlowUpdateProc.h"
#include "eng/core/Component.h"
#include "eng/core/Layers.h"
#include "eng/math/Vector3.h"

namespace eng {
class AudioSource;
class BoxCollider;
class Collider;
class NavMeshAgent;
class Rigidbody;
class WheelCollider;
}  // namespace eng

namespace Game::Character::CharacterController {
class HitEntity;
}
namespace Game::Race {
class Racer;
}

namespace Game::Vehicle {

class Autopilot;
class DrivableVehicle;
class SteeringWheels;

// One sensor box of an autopilot; reports what stays inside it.
class CollisionTrigger : public eng::Behaviour {
  ENG_TYPE(CollisionTrigger, eng::Behaviour)

 public:
  enum class Sensor : int { Front = 0, Right = 1, Left = 2, RightBlocking = 3, LeftBlocking = 4 };

  Sensor SensorType = Sensor::Front;

  static void Reflect(eng::TypeBuilder<CollisionTrigger>& t);

  Autopilot* Owner() const { return autopilot.get(); }

  void Awake() override;
  void Update() override;
  void OnTriggerStay(eng::Collider* other) override;

 private:
  eng::Ref<Autopilot> autopilot;
};

class Autopilot : public eng::Behaviour {
  ENG_TYPE(Autopilot, eng::Behaviour)

 public:
  using Sensor = CollisionTrigger::Sensor;
  using HitEntity = Character::CharacterController::HitEntity;

  enum class Tactic : int { Chase = 0, WaypointTour = 1, Race = 2 };

  static constexpr const char* WaterAreaName = "Water";
  static constexpr float SteerMaxAngle = 60;
  static constexpr float RotateForce = 10000;
  static constexpr float PullForce = 300000;
  static constexpr float EngineTorque = 10000;
  static constexpr float BrakeTorque = 10.0f;
  static constexpr float OnBrakeForceMultiplier = 3.0f;
  static constexpr float StabilizationForce = 1000000;
  static constexpr float CheckDistance = 30.0f;
  static constexpr float SpeedLimit = 100.0f;
  static constexpr float SpeedAccuracy = 5.0f;
  static constexpr float CheckChaseDistance = 2.0f;
  static constexpr float NavigatorToUseDistance = 30.0f;
  static constexpr float TargetForwardShift = 5.0f;
  static constexpr float SensorSizeVelocityFactor = 0.6f;
  static constexpr float MaxSensorVelocity = 50.0f;
  static constexpr float StackVelocity = 3.0f;
  static constexpr float StackTimeToAction = 3.0f;
  static constexpr float OneWayTime = 1.0f;
  static constexpr float MaxTargetVelocityToDrop = 5.0f;
  static constexpr float ExitBlockedCheckFreq = 2.0f;
  static constexpr float SensorUpdatePeriod = 0.5f;
  static constexpr float DropLookAhead = 50.0f;  // metres of path the drop checks for water
  static constexpr float MinSensorLength = 0.01f;

  // Length factor and added length (metres) per sensor kind, indexed by Sensor.
  static constexpr std::array<float, 5> SensorsExpanders{2, 1, 1, 1, 1};
  static constexpr std::array<float, 5> SensorsShift{0, 0, 0, 3, 3};

  // Scene data.
  eng::Ref<eng::GameObject> Triggers;
  eng::Ref<eng::NavMeshAgent> Agent;  // on a child object; found below on waking when unset
  eng::LayerMask DropPassengersBlockingLayer;
  float MaxDistanceToDrop = 20;

  bool DriverExit = false;
  bool DriverWasKilled = false;

  static void Reflect(eng::TypeBuilder<Autopilot>& t);

  void InitChase(eng::Rigidbody* vehicleBody);
  void InitRace(std::vector<eng::Ref<eng::Transform>> waypoints, std::shared_ptr<Race::Racer> racer, int rounds);
  void InitWaypointTour(std::vector<eng::Ref<eng::Transform>> waypoints, eng::Rigidbody* vehicleBody);
  void DeInit();
  void OnSensorStay(eng::Collider* otherCollider, Sensor sensor);

  virtual void DropPassangers();
  virtual void DropedCopKillEvent();
  virtual void ChangeDropedCopKillEvent();

  // Read-outs for the traffic manager, the siren and tests.
  bool IsWorking() const { return isWorking; }
  bool IsStacked() const { return isStacked; }
  float StackTimer() const { return stackTimer; }
  float ForwardSpeed() const { return speed; }
  float CruiseVel() const { return cruiseVel; }
  Tactic CurrentTactic() const { return tactic; }
  int WaypointIndex() const { return waypointIndex; }
  int LapIndex() const { return lapIndex; }
  float ExitBlockTime() const { return exitBlockTime; }
  eng::Rigidbody* Target() const { return target.get(); }
  DrivableVehicle* Vehicle() const { return drivableVehicle.get(); }
  HitEntity* InstanceDriver() const { return instanceDriver.get(); }
  eng::BoxCollider* SensorBox(Sensor s) const;
  bool SensorFlag(Sensor s) const { return flags[static_cast<size_t>(s)]; }
  // The throttle and steer of the last physics step.
  float LastThrottle() const { return lastThrottle; }
  float LastSteer() const { return lastSteer; }

  // The sensor law and the back-out, on their own (the physics step uses them).
  void ProceedSensors(float& throttle, float& steer, float wantedSpeed) const;
  void ProceedStack(float& throttle, float& steer, float dt);
  // Wheel steer angle for a steer in [-1, 1] at the current speed; never past straight, 0 without a top speed.
  float WheelSteerAngle(float steer) const;

  void Awake() override;
  void FixedUpdate() override;
  void Update() override;

 protected:
  void Init(Tactic newTactic, eng::Rigidbody* vehicleBody);
  void StopCar();  // body still, brakes on, agent stopped
  void SetDestination(const eng::Vector3& point, float timeOut);
  void SetBrakes(float torque);

  eng::Ref<eng::Rigidbody> rootBody;
  eng::Ref<DrivableVehicle> drivableVehicle;
  eng::Ref<HitEntity> instanceDriver;
  int diedToken = -1;
  bool isWorking = false;

 private:
  void InitSensors();
  void UpdateSensors();
  void ChaseFixedUpdate(float dt);
  void WaypointTourFixedUpdate(float dt);
  void RaceFixedUpdate(float dt);
  // Steer toward a direction; full lock when it lies behind.
  float SteerToward(const eng::Vector3& direction) const;
  void ThrottleFixedUpdate(float throttle, float dt);
  void SteeringFixedUpdate(float steer, float dt);
  void Drowning();
  void Finish();
  eng::Vector3 Forward() const;

  float lastTimeSetDestination = -1000;
  std::shared_ptr<Race::Racer> racer;
  std::vector<eng::Ref<eng::Transform>> waypoints;
  int waypointIndex = 0;
  float distanceToPoint = 0;
  int laps = 0;
  int lapIndex = 0;
  Tactic tactic = Tactic::Chase;
  eng::Ref<eng::Rigidbody> target;
  int waterMask = 0;
  std::vector<eng::Ref<eng::WheelCollider>> wheels;
  eng::Ref<SteeringWheels> steeringWheels;
  eng::Ref<eng::AudioSource> engineAudioSource;
  float speed = 0;
  std::optional<GlobalComponent::SlowUpdateProc> slowUpdateProc;
  float cruiseVel = 20;
  std::array<bool, 5> flags{};
  float stackTimer = 0;
  bool isStacked = false;
  float exitBlockTime = 0;
  int stackSteerSign = 0;
  std::map<Sensor, eng::Ref<eng::BoxCollider>> sensors;
  float lastThrottle = 0;
  float lastSteer = 0;
};

// The robot car's autopilot: at the end of the chase the car turns into the robot that fights the player.
class TransformerAutopilot : public Autopilot {
  ENG_TYPE(TransformerAutopilot, Autopilot)

 public:
  static void Reflect(eng::TypeBuilder<TransformerAutopilot>&) {}

  void DropPassangers() override;
  void DropedCopKillEvent() override;
  void ChangeDropedCopKillEvent() override;

 private:
  eng::Ref<eng::GameObject> transformer;
};

}  // namespace Game::Vehicle
