#pragma once
// Effect kinds that can be created by value.
namespace Game::Character::CameraEffects {

enum class Type { Explosion = 0, Stomp = 1, Earthquake = 2, Yes = 3, No = 4, FireKick = 5, SprintShake = 6 };

}  // namespace Game::Character::CameraEffects
