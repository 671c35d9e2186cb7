#pragma once
// Plain records shared by the physics components and queries.
#include <cstdint>
#include <memory>
#include <vector>

#include "eng/math/Math.h"

namespace eng {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

enum class ForceMode { Force = 0, Acceleration = 5, Impulse = 1, VelocityChange = 2 };

// How a query treats trigger colliders; UseGlobal follows Physics::queriesHitTriggers.
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

// Freeze flags of a body, in world axes.
enum RigidbodyConstraints : int {
  kConstraintsNone = 0,
  kFreezePositionX = 2,
  kFreezePositionY = 4,
  kFreezePositionZ = 8,
  kFreezeRotationX = 16,
  kFreezeRotationY = 32,
  kFreezeRotationZ = 64,
  kFreezePosition = 14,
  kFreezeRotation = 112,
  kFreezeAll = 126,
};

enum class CollisionDetectionMode { Discrete = 0, Continuous = 1, ContinuousDynamic = 2 };

// How two materials' values meet; the higher kind wins (Maximum over Multiply over Minimum over Average).
enum class PhysicMaterialCombine { Average = 0, Minimum = 2, Multiply = 1, Maximum = 3 };

struct PhysicMaterial {
  float dynamicFriction = 0.6f;
  float staticFriction = 0.6f;
  float bounciness = 0.0f;
  PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
  PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;
};

struct ContactPoint {
  Vector3 point;
  Vector3 normal;  // from the other collider into this one
  float separation = 0;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// What a collision callback learns about the other side.
struct Collision {
  Collider* collider = nullptr;    // the other collider
  Rigidbody* rigidbody = nullptr;  // its body, if any
  GameObject* gameObject = nullptr;
  Transform* transform = nullptr;
  Vector3 relativeVelocity;  // other body's velocity minus this one's, from before the step
  Vector3 impulse;           // total impulse of the step along this side's normals
  std::vector<ContactPoint> contacts;

  int contactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint& GetContact(int i) const { return contacts.at(static_cast<size_t>(i)); }
};

struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  Transform* transform = nullptr;
};

// Triangles for mesh colliders: a static triangle mesh, or the convex hull of the vertices.
struct CollisionMesh {
  std::vector<Vector3> vertices;
  std::vector<int> triangles;  // three indices per triangle
};

// One line of a collider outline for the renderer.
struct DebugLine {
  Vector3 from;
  Vector3 to;
  Color color;
};

}  // namespace eng

namespace eng::physics {

// A component's place in its world's table of Bullet objects. The world owns what the place holds; the
// generation tells a freed place from its next use.
struct Handle {
  int32_t index = -1;
  uint32_t generation = 0;
  explicit operator bool() const { return index >= 0; }
};

}  // namespace eng::physics
