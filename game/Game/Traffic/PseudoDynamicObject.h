#pragma once
// A static prop that becomes a rigid body of BodyMass when something moves it (the rope's drag for now);
// later it also gives in to hard hits and is made static again when its sector is switched off.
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

  // The first call adds the body; then force and torque act as impulses.
  void ReplaceOnDynamic(const eng::Vector3& force, const eng::Vector3& torque);
  bool AlreadyDynamic() const { return alreadyDynamic; }
  eng::Rigidbody* OwnRigidbody() const { return ownRigidbody.get(); }

  void Awake() override;

 private:
  eng::Vector3 initialPosition;
  eng::Quaternion initialRotation;
  eng::Ref<eng::Rigidbody> ownRigidbody;
  bool alreadyDynamic = false;
};

}  // namespace Game::Traffic
