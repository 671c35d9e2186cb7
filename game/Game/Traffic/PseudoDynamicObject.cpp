/*
 * Turns a prop into a rigid body on the first successful ReplaceOnDynamic call and pushes it on
 * that call and later ones. The first call also sets clampLeft, which LateUpdate counts down while
 * it caps the body's speed; until then LateUpdate returns at once.
 */
#include "Game/Traffic/PseudoDynamicObject.h"

#include "eng/core/Fields.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"
#include "eng/physics/Rigidbody.h"

namespace Game::Traffic {

void PseudoDynamicObject::Reflect(eng::TypeBuilder<PseudoDynamicObject>& t) {
  t.Field("BodyMass", &PseudoDynamicObject::BodyMass)
      .Field("StayImpulse", &PseudoDynamicObject::StayImpulse)
      .Field("MaxVelocity", &PseudoDynamicObject::MaxVelocity)
      .Field("isAnimated", &PseudoDynamicObject::isAnimated)
      .Field("IsDebug", &PseudoDynamicObject::IsDebug);
}

void PseudoDynamicObject::Awake() {
  initialPosition = transform()->position();
  initialRotation = transform()->rotation();
}

void PseudoDynamicObject::LateUpdate() {
  if (clampLeft <= 0) return;
  clampLeft -= eng::Time::deltaTime();
  eng::Rigidbody* body = ownRigidbody.get();
  if (!body) return;
  const eng::Vector3 v = body->velocity();
  // Only the length is cut: (100, 0, 0) with a MaxVelocity of 75 becomes (75, 0, 0).
  if (v.magnitude() > MaxVelocity) body->SetVelocity(v.normalized() * MaxVelocity);
}

void PseudoDynamicObject::ReplaceOnDynamic(const eng::Vector3& force, const eng::Vector3& torque) {
  if (!alreadyDynamic) {
    eng::Rigidbody* body = gameObject()->GetComponent<eng::Rigidbody>();
    if (!body) body = gameObject()->AddComponent<eng::Rigidbody>();
    if (!body) {
      eng::Log::Error(gameObject()->name() + ": the prop could not be given a rigid body");
      return;
    }
    body->SetMass(static_cast<float>(BodyMass));
    ownRigidbody = body;
    // Set only once a body exists, so a failed call is tried again by the next one. Later calls
    // skip this block and do not restart the clamp.
    alreadyDynamic = true;
    clampLeft = RigidbodyClampSpeedPeriod;
  }
  eng::Rigidbody* body = ownRigidbody.get();
  if (!body) return;
  body->AddForce(force, eng::ForceMode::Impulse);
  body->AddTorque(torque, eng::ForceMode::Impulse);
}

}  // namespace Game::Traffic
