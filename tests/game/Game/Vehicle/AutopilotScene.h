#pragma once
// The vehicle test scene with the traffic manager's vehicle side: the shipped police car, its seated officer
// and autopilot, the civilian driver, the racer autopilot and the lane driver, the race standings and the
// aiming manager the officer's fighter needs.
#include <string>

#include "../Character/Vehicles/VehicleScene.h"
#include "Game/Character/CharacterController/TargetManager.h"
#include "Game/Enemy/HumanoidStatusNPC.h"
#include "Game/Race/RacePositionController.h"
#include "Game/Race/Racer.h"
#include "Game/Traffic/TrafficDriver.h"
#include "Game/Traffic/TrafficManager.h"
#include "Game/Vehicle/Autopilot.h"
#include "Game/Vehicle/DummyDriver.h"
#include "Game/Vehicle/PoliceSiren.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"

namespace autopilottest {

using namespace vehicletest;
using Game::Race::Racer;
using Game::Traffic::TrafficManager;
using Game::Vehicle::Autopilot;
using Game::Vehicle::DummyDriver;
using Game::Vehicle::PoliceSiren;
using Sensor = Autopilot::Sensor;

class AutopilotScene : public VehicleScene {
 protected:
  AutopilotScene() {
    auto* aiming = &h.CreateWith<CC::TargetManager>("TargetManager");
    aiming->ShootingLayerMask = eng::LayerMask::GetMask({"Default", "Terrain", "Character", "Player"});
    traffic = &h.CreateWith<TrafficManager>("TrafficManager");
    traffic->CopVehiclePrefab = Load("Vehicles/PoliceCar");
    traffic->CopDriverPrefab = Load("Characters/CopDriver");
    traffic->CopAutopilotPrefab = Load("Vehicles/PoliceAutopilot");
    traffic->RacerAutopilotPrefab = Load("Vehicles/RacerAutopilot");
    traffic->TrafficDriverPrefab = Load("Vehicles/TrafficDriver");
    standings = &h.CreateWith<Game::Race::RacePositionController>("Standings");
    results = &h.CreateWith<Game::Race::UiRaceManager>("RaceUi");
  }

  eng::GameObject* Load(const std::string& name) {
    eng::GameObject* t = h.engine().LoadTemplate("Prefabs/" + name);
    EXPECT_NE(t, nullptr) << name;
    return t;
  }

  // A police car put down still at `at`, facing yaw, chasing the player.
  DrivableVehicle& PoliceCar(const eng::Vector3& at, float yaw = 0, bool still = true) {
    DrivableVehicle* car = traffic->SpawnCopVehicle(at, eng::Quaternion::Euler(0, yaw, 0));
    EXPECT_NE(car, nullptr);
    if (still) car->MainRigidbody()->SetVelocity(eng::Vector3::zero());
    return *car;
  }
  static Autopilot& Pilot(DrivableVehicle& car) { return *car.GetComponentInChildren<Autopilot>(); }
  static DummyDriver* Driver(DrivableVehicle& car) { return car.GetComponentInChildren<DummyDriver>(); }

  // A sedan from the pool with the civilian driver seated by the traffic manager.
  DrivableVehicle& TrafficCar(const eng::Vector3& at, float yaw = 0) {
    eng::GameObject* go = pool->GetFromPool(Load("Vehicles/Sedan"), at, eng::Quaternion::Euler(0, yaw, 0));
    auto* car = go->GetComponent<DrivableVehicle>();
    traffic->AddDummyDriver(car, Load("Characters/CivilianDriver"));
    h.FixedSteps(20);
    return *car;
  }

  template <class F>
  float RunUntil(F done, float seconds) {
    const float start = eng::Time::time();
    for (int i = 0; i < static_cast<int>(seconds / h.frameDt()) && !done(); ++i) h.Frame();
    return eng::Time::time() - start;
  }

  TrafficManager* traffic = nullptr;
  Game::Race::RacePositionController* standings = nullptr;
  Game::Race::UiRaceManager* results = nullptr;
};

}  // namespace autopilottest
