#pragma once
// Camera mode types; the camera manager holds one registered mode per type.
#include <string>

namespace Game::Character::Modes {

enum class Type {
  ThirdPerson = 0,
  ThirdPersonVehicle = 1,
  RTS = 2,
  RPG = 3,
  LookAt = 4,
  Orbit = 5,
  Dead = 6,
  FPS = 7,
  Debug = 8,
  None = 9,
  Shop = 10,
  Fly = 11,
  ThirdPersonBig = 12,
};

// The type's name as written in code ("ThirdPersonVehicle"); a value outside the list gives its number.
std::string TypeName(Type type);

}  // namespace Game::Character::Modes
