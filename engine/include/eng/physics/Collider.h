#pragma once
// Collision shapes on game objects. A solid collider on or below a rigid body joins that body; one without
// a body is static. Triggers report overlaps and never push.
#include <memory>

#include "eng/core/Component.h"
#include "eng/core/Layers.h"
#include "eng/math/Math.h"
#include "eng/physics/PhysicsFields.h"

class btCollisionShape;
class btCollisionObject;

namespace eng {

namespace physics {
class World;
class WorldImpl;
}
class Physics;

class Collider : public Component {
  ENG_TYPE(Collider, Component)

 public:
  Collider();
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool v);

  // The material is read when set: assign it again after editing it.
  const PhysicMaterial& material() const { return material_; }
  void SetMaterial(const PhysicMaterial& m);
  const PhysicMaterial& sharedMaterial() const { return material_; }
  void SetSharedMaterial(const PhysicMaterial& m) { SetMaterial(m); }

  // The body this collider moves with (on its object or above), when it is in the simulation.
  Rigidbody* attachedRigidbody() const;
  // World-space box around the collider; empty at the transform position when out of the simulation.
  Bounds bounds() const;
  // Nearest point on the collider's surface (or the point itself when inside), world space.
  Vector3 ClosestPoint(const Vector3& position) const;
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;
  // In the simulation right now (enabled, active, a valid shape).
  bool inSimulation() const;

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(TypeBuilder<Collider>& t);

 protected:
  // The shape at the given world scale, or null (with a log line) when the sizes are unusable.
  virtual btCollisionShape* BuildShape(const Vector3& scale, bool onBody) const = 0;
  // Local offset of the shape from the transform, before scale.
  virtual Vector3 ShapeCenter() const { return Vector3::zero(); }
  // Called by setters: the shape is rebuilt before the next step or query.
  void ShapeChanged();
  // Volume at unit scale, for the automatic mass distribution.
  virtual float Volume() const = 0;
  // The shape last built, held by the world; null out of a world.
  btCollisionShape* builtShape() const;

 protected:
  friend class physics::World;
  friend class physics::WorldImpl;
  friend class Physics;
  friend class Rigidbody;
  bool isTrigger_ = false;
  PhysicMaterial material_;

  // Kept by the world. Its Bullet shape and object (own object when static or a trigger) are in its slot.
  physics::World* world_ = nullptr;
  physics::Handle slot_;
  int worldIndex_ = -1;
  Rigidbody* body_ = nullptr;              // attached body while registered (solid or trigger)
  int childIndex_ = -1;                    // place in the body's shape when solid
  Vector3 builtScale_{0, 0, 0};
  Vector3 localPos_;                       // pose relative to the body's transform (solid, attached)
  Quaternion localRot_ = Quaternion::identity();
  uint64_t poseVersion_ = 0;
  int layer_ = 0;
  bool shapeDirty_ = true;
  bool shapeBad_ = false;
  int listenerKey_ = -1;                   // detects component list changes
  size_t listenerSize_ = 0;
  bool hasListeners_ = false;
  bool badPoseLogged_ = false;
};

class BoxCollider : public Collider {
  ENG_TYPE(BoxCollider, Collider)

 public:
  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& c) { center_ = c; ShapeChanged(); }
  const Vector3& size() const { return size_; }
  void SetSize(const Vector3& s) { size_ = s; ShapeChanged(); }

  static void Reflect(TypeBuilder<BoxCollider>& t);

 protected:
  btCollisionShape* BuildShape(const Vector3& scale, bool onBody) const override;
  Vector3 ShapeCenter() const override { return center_; }
  float Volume() const override;

 private:
  Vector3 center_{0, 0, 0};
  Vector3 size_{1, 1, 1};
};

class SphereCollider : public Collider {
  ENG_TYPE(SphereCollider, Collider)

 public:
  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& c) { center_ = c; ShapeChanged(); }
  float radius() const { return radius_; }
  void SetRadius(float r) { radius_ = r; ShapeChanged(); }

  static void Reflect(TypeBuilder<SphereCollider>& t);

 protected:
  btCollisionShape* BuildShape(const Vector3& scale, bool onBody) const override;
  Vector3 ShapeCenter() const override { return center_; }
  float Volume() const override;

 private:
  Vector3 center_{0, 0, 0};
  float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
  ENG_TYPE(CapsuleCollider, Collider)

 public:
  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& c) { center_ = c; ShapeChanged(); }
  float radius() const { return radius_; }
  void SetRadius(float r) { radius_ = r; ShapeChanged(); }
  // Total height, caps included.
  float height() const { return height_; }
  void SetHeight(float h) { height_ = h; ShapeChanged(); }
  // 0 = X, 1 = Y, 2 = Z.
  int direction() const { return direction_; }
  void SetDirection(int d) { direction_ = d; ShapeChanged(); }

  static void Reflect(TypeBuilder<CapsuleCollider>& t);

 protected:
  btCollisionShape* BuildShape(const Vector3& scale, bool onBody) const override;
  Vector3 ShapeCenter() const override { return center_; }
  float Volume() const override;

 private:
  Vector3 center_{0, 0, 0};
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

// A static triangle mesh, or with convex set the hull of its vertices (needed on moving bodies).
class MeshCollider : public Collider {
  ENG_TYPE(MeshCollider, Collider)

 public:
  MeshCollider();
  ~MeshCollider() override;
  const std::shared_ptr<const CollisionMesh>& sharedMesh() const { return mesh_; }
  void SetSharedMesh(std::shared_ptr<const CollisionMesh> mesh);
  bool convex() const { return convex_; }
  void SetConvex(bool v) { convex_ = v; ShapeChanged(); }

  static void Reflect(TypeBuilder<MeshCollider>& t);

 protected:
  btCollisionShape* BuildShape(const Vector3& scale, bool onBody) const override;
  float Volume() const override;

 private:
  std::shared_ptr<const CollisionMesh> mesh_;
  bool convex_ = false;
  // Triangle data and tree shared by every scale of this mesh.
  struct Baked;
  mutable std::shared_ptr<Baked> baked_;
};

}  // namespace eng
