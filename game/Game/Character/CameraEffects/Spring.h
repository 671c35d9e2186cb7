#pragma once
// A damped spring on one axis, stepped explicitly.
namespace Game::Character::CameraEffects {

class Spring {
 public:
  float mass = 0;
  float distance = 0;  // displacement
  float springConstant = 0;
  float damping = 0;
  float acceleration = 0;
  float velocity = 0;
  float springForce = 0;

  void Setup(float mass_, float distance_, float springStrength, float damping_) {
    mass = mass_;
    distance = distance_;
    springConstant = springStrength;
    damping = damping_;
    velocity = 0;
  }
  void AddForce(float force) { velocity += force; }
  // A spring without a positive mass has no defined motion: it holds still rather than turn to NaN.
  void Calculate(float timeStep) {
    springForce = -springConstant * distance - velocity * damping;
    if (!(mass > 0)) {
      acceleration = 0;
      return;
    }
    acceleration = springForce / mass;
    velocity += acceleration * timeStep;
    distance += velocity * timeStep;
  }
};

}  // namespace Game::Character::CameraEffects
