// The physics module's types that scene data may name: bodies, colliders, joints and wheels.
// Registering makes each description here, so every library carries its own types' descriptions.
#include "eng/core/Registration.h"

#include "eng/physics/Cloth.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Joints.h"
#include "eng/physics/Rigidbody.h"
#include "eng/physics/WheelCollider.h"
#include "eng/core/Fields.h"

namespace eng {

void RegisterPhysicsTypes() {
  TypeRegistry::Register<Rigidbody>();
  TypeRegistry::Register<Collider>();
  TypeRegistry::Register<BoxCollider>();
  TypeRegistry::Register<SphereCollider>();
  TypeRegistry::Register<CapsuleCollider>();
  TypeRegistry::Register<MeshCollider>();
  TypeRegistry::Register<Joint>();
  TypeRegistry::Register<HingeJoint>();
  TypeRegistry::Register<FixedJoint>();
  TypeRegistry::Register<CharacterJoint>();
  TypeRegistry::Register<SpringJoint>();
  TypeRegistry::Register<WheelCollider>();
  TypeRegistry::Register<Cloth>();
}

}  // namespace eng
