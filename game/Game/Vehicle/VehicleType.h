#pragma once
// The kinds of drivable vehicle; the character animator's "VehicleType" takes the same numbers.
namespace Game::Vehicle {

enum class VehicleType : int {
  None = -1,
  Car = 0,
  Any = 1,
  Motorbike = 2,
  Bicycle = 3,
  Tank = 4,
  Copter = 5,
  Boat = 6,
  Plane = 7,
  Mech = 8,
};

}  // namespace Game::Vehicle
