#pragma once
// A static prop that becomes a rigid body of BodyMass when something moves it (the rope's drag, the super
// kick, explosions); for its first seconds as a body its speed is held under MaxVelocity. Being made static
// again when its sector is switched off comes with the sector stash.
#include "eng/core/Engine.h"
#include "eng/math/Math.h"

namespace eng {
class Rigidbody;
}

namespace Game::Traffic {

class PseudoDynamicObject : public eng::Behaviour {
  ENG_TYPE(PseudoDynamicObject, eng::Behaviour)

 public:
  static constexpr float RigidbodyClampSpeedPeriod = 5;

  int BodyMass = 100;
  float StayImpulse = 1000;
  float MaxVelocity = 75;
  bool isAnimated = false;
  bool IsDebug = false;

  static void Reflect(eng::TypeBuilder<PseudoDynamicObject>& t);

  // The first call adds the body and starts the speed clamp; then force and torque act as impulses.
  void ReplaceOnDynamic(const eng::Vector3& force, const eng::Vector3& torque);
  bool AlreadyDynamic() const { return alreadyDynamic; }
  eng::Rigidbody* OwnRigidbody() const { return ownRigidbody.get(); }

  void Awake() override;
  void LateUpdate() override;

 private:
  eng::Vector3 initialPosition;
  eng::Quaternion initialRotation;
  eng::Ref<eng::Rigidbody> ownRigidbody;
  bool alreadyDynamic = false;
  float clampLeft = 0;  // seconds of frame time the speed clamp still runs
};

}  // namespace Game::Traffic
