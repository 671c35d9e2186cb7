#pragma once
// One race participant and its progress, as the standings compare them.
#include <string>

#include "eng/core/Component.h"

namespace Game::Vehicle {
class DrivableVehicle;
}

namespace Game::Race {

class Racer {
 public:
  Racer(Vehicle::DrivableVehicle* drivableVehicle, std::string driverName);

  void SetLap(int value) { lap = value; }
  int GetLap() const { return lap; }
  void SetWaypointIndex(int value) { waypointIndex = value; }
  int GetWaypointIndex() const { return waypointIndex; }
  void SetDistanceToPoint(float value) { distanceToPoint = value; }
  float GetDistanceToPoint() const { return distanceToPoint; }
  Vehicle::DrivableVehicle* GetDrivableVehicle() const { return drivableVehicle.get(); }
  const std::string& GetRacerName() const { return driverName; }
  // Negative when this one leads: more laps, then a later checkpoint, then nearer to it.
  int CompareTo(const Racer& other) const;

 private:
  eng::Ref<Vehicle::DrivableVehicle> drivableVehicle;
  std::string driverName;
  int lap = 0;
  int waypointIndex = 0;
  float distanceToPoint = 0;
};

}  // namespace Game::Race
