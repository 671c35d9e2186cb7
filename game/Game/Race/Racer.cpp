/*
 * Builds a race participant and ranks two of them key by key, so a later key counts only when the
 * earlier ones tie.
 */
#include "Game/Race/Racer.h"

#include <utility>

#include "Game/Vehicle/DrivableVehicle.h"

namespace Game::Race {

Racer::Racer(Vehicle::DrivableVehicle* vehicle, std::string name) : drivableVehicle(vehicle), driverName(std::move(name)) {}

// Lap 2 at waypoint 0 leads lap 1 at waypoint 9, giving -1.
int Racer::CompareTo(const Racer& other) const {
  if (lap != other.lap) return lap > other.lap ? -1 : 1;
  if (waypointIndex != other.waypointIndex) return waypointIndex > other.waypointIndex ? -1 : 1;
  if (distanceToPoint != other.distanceToPoint) return distanceToPoint < other.distanceToPoint ? -1 : 1;
  return 0;
}

}  // namespace Game::Race
