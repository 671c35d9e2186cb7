#pragma once
// Readies a vehicle for a throw by the player (a kick, a rope pull): a car lets go of its brakes, a
// motorbike's rider is thrown off and the bike may fall.
namespace Game::Character::CharacterController {
class HitEntity;
}
namespace Game::Vehicle {
class DrivableVehicle;
}

namespace Game::Character {

enum class PushedVehicleKind { None, Car, Motorcycle };

// What kind of vehicle it was; None leaves the vehicle as it is.
PushedVehicleKind ReleaseVehicleForPush(Vehicle::DrivableVehicle* vehicle, CharacterController::HitEntity* disturber);

}  // namespace Game::Character
