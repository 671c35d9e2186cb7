#pragma once
// Debug tool for the vehicles: hears the hub's vehicle events and writes them to the log (getting in, out,
// the first drowning step of each time under water), and writes the danger overlay's message when it
// shows, and every second of a drive where the vehicle is and how fast it goes. For scripted runs and for watching a drive; the vehicles' own hit sounds are their debug lines, switched on for each vehicle
// driven.
#include <string>

#include "Game/GameAchievements/Achievement.h"
#include "Game/Vehicle/DrivableVehicle.h"

namespace Game::Character::Cheats {

class VehicleWatch : public GameAchievements::Achievement {
  ENG_TYPE(VehicleWatch, GameAchievements::Achievement)

 public:
  static void Reflect(eng::TypeBuilder<VehicleWatch>&) {}

  void GetIntoVehicleEvent(Vehicle::DrivableVehicle* vehicle) override;
  void GetOutVehicleEvent(Vehicle::DrivableVehicle* vehicle) override;
  void VehicleDrawingEvent(Vehicle::DrivableVehicle* vehicle) override;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  eng::Ref<Vehicle::DrivableVehicle> driven;
  float nextReport = 0;
  bool drowning = false;
  bool dangerShown = false;
};

}  // namespace Game::Character::Cheats
