/*
 * Holds a body to the velocity of MainRigidbody and to its starting distance from its parent,
 * correcting either one in Update once it strays too far.
 */
#include "Game/GlobalComponent/RigidBodySlowDown.h"

#include "eng/core/Engine.h"
#include "eng/core/Fields.h"
#include "eng/physics/Rigidbody.h"

void RigidBodySlowDown::Reflect(eng::TypeBuilder<RigidBodySlowDown>& t) {
  t.Field("MaxSpeed", &RigidBodySlowDown::MaxSpeed).Field("MainRigidbody", &RigidBodySlowDown::MainRigidbody);
}

void RigidBodySlowDown::Start() {
  rigidbody = GetComponent<eng::Rigidbody>();
  parrantTransform = transform()->parent();
  if (parrantTransform)
    StartDistanceToParant = eng::Vector3::Distance(transform()->position(), parrantTransform->position());
}

void RigidBodySlowDown::Update() {
  eng::Rigidbody* body = rigidbody.get();
  if (body) {
    // With no MainRigidbody the reference is zero, so a body faster than MaxSpeed is stopped
    // outright.
    const eng::Vector3 main = MainRigidbody ? MainRigidbody->velocity() : eng::Vector3::zero();
    if ((main - body->velocity()).magnitude() > MaxSpeed) body->SetVelocity(main);
  }
  eng::Transform* parent = parrantTransform.get();
  if (!parent) return;
  const eng::Vector3 from = parent->position();
  distanceToParrant = eng::Vector3::Distance(transform()->position(), from);
  // A body that started 2 units away may drift to 3; beyond that it is put back at 2, along its
  // current direction from the parent.
  if (distanceToParrant <= StartDistanceToParant * 1.5f) return;
  if (body) body->Sleep();
  transform()->SetPosition(from + (transform()->position() - from).normalized() * StartDistanceToParant);
  if (body) body->WakeUp();
}
