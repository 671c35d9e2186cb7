#pragma once
// Inside of the physics world: Bullet's parts, the registry of components and the contact pairs.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <memory>
#include <unordered_set>
#include <vector>

#include "Convert.h"
#include "eng/core/Engine.h"
#include "eng/physics/Physics.h"
#include "eng/physics/World.h"

namespace eng::physics {

// Which side of a pair a Bullet object stands for, and which component a slot belongs to.
enum ObjectKind : int { kKindCollider = 1, kKindBody = 2, kKindJoint = 3 };

// The Bullet objects of one component. The world is their only owner; the component keeps the handle.
struct Slot {
  uint32_t generation = 0;
  Component* owner = nullptr;  // null while the slot is free
  int kind = 0;                // an ObjectKind
  std::unique_ptr<btCollisionObject> object;      // a body's btRigidBody, or a static collider's or trigger's own
  std::unique_ptr<btCollisionShape> shape;        // a collider's shape, or a body's compound
  std::unique_ptr<btMotionState> motion;          // a kinematic body's target carrier
  std::unique_ptr<btTypedConstraint> constraint;  // a joint's, always in Bullet's world while held
  bool inWorld = false;                           // the object is in Bullet's world
};

class WorldImpl;

struct LayerFilter : btOverlapFilterCallback {
  WorldImpl* w = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

// A touching pair as seen after a step; a and b ordered by instance id.
struct PairEntry {
  uint64_t key;
  Collider* a;
  Collider* b;
  const btPersistentManifold* manifold;
};
struct PairState {
  uint64_t key;
  Collider* a;
  Collider* b;
};

class WorldImpl {
 public:
  explicit WorldImpl(World& owner);
  ~WorldImpl();

  // ---- registry (called by the components) ----
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void AddBody(Rigidbody& b);
  void RemoveBody(Rigidbody& b);
  void AddWheel(WheelCollider& w);
  void RemoveWheel(WheelCollider& w);
  void AddJoint(Joint& j);
  void RemoveJoint(Joint& j);
  // Drops the joint's constraint and its links to the bodies.
  void Unlink(Joint& j);
  void MarkDirty() { dirty = groupsStale = true; }
  void MarkTopology() { topologyDirty = true; dirty = groupsStale = true; }
  // Removes and re-adds a Bullet object so its pairs are filtered again.
  void Refilter(btCollisionObject* o);
  void RefilterAll();
  void DropPairsOf(const Collider& c);
  void Bury(std::unique_ptr<btCollisionShape> s) {
    if (s) graveyard.push_back(std::move(s));
  }
  void EmptyGraveyard();

  // ---- the Bullet objects (components keep handles to their slots) ----
  // Gives the component a slot in this world.
  template <class T>
  void Attach(T& c, ObjectKind kind);
  // The component's end: its objects leave Bullet's world and go (shapes once Bullet lets go of them).
  template <class T>
  void Release(T& c);
  Slot& SlotOf(Handle h) { return slots[static_cast<size_t>(h.index)]; }
  const Slot& SlotOf(Handle h) const { return slots[static_cast<size_t>(h.index)]; }
  btRigidBody* BodyOf(const Rigidbody& b) const { return static_cast<btRigidBody*>(SlotOf(b.slot_).object.get()); }
  btCollisionShape* ShapeOf(const Collider& c) const { return SlotOf(c.slot_).shape.get(); }
  btCollisionObject* ObjectOf(const Collider& c) const { return SlotOf(c.slot_).object.get(); }
  btTypedConstraint* ConstraintOf(const Joint& j) const { return SlotOf(j.slot_).constraint.get(); }
  void Enter(Slot& s);
  void Leave(Slot& s);
  void DropConstraint(Joint& j);
  // Takes a body out of Bullet's world; its joints' constraints go and are made again when it is back.
  void TakeOut(Rigidbody& b);
  void TakeOut(Collider& c) { Leave(SlotOf(c.slot_)); }
  btRigidBody& MakeBody(Rigidbody& b);

  // ---- frame work ----
  void Sync(bool force);
  void Step(float dt);

  // ---- queries ----
  bool HitsTriggers(QueryTriggerInteraction q) const {
    return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
  }
  // Ray or sweep results: one per collider, all or the nearest only.
  void Ray(const Vector3& from, const Vector3& dir, float maxDistance, uint32_t mask, bool triggers, bool all,
           std::vector<RaycastHit>& out, const btCollisionObject* exclude = nullptr);
  void Sweep(const btConvexShape& shape, const Vector3& from, const Quaternion& rot, const Vector3& dir,
             float maxDistance, uint32_t mask, bool triggers, bool all, std::vector<RaycastHit>& out);
  void Overlap(btCollisionShape& shape, const Vector3& pos, const Quaternion& rot, uint32_t mask, bool triggers,
               std::vector<Collider*>& out, size_t limit);

  // ---- helpers ----
  Collider* ColliderOf(const btCollisionObject* o, int childIndex) const;
  bool Collides(int layerA, int layerB) const { return (matrix[static_cast<size_t>(layerA)] >> layerB) & 1u; }
  bool Ignored(const Collider* a, const Collider* b) const;
  bool PairAllowed(const btCollisionObject* o0, const btCollisionObject* o1) const;
  static uint32_t LayerBits(const btCollisionObject* o);
  // Query filters: the object (any of a body's colliders) or the collider passes the mask and trigger choice.
  static bool PassesObject(const btCollisionObject* o, uint32_t mask, bool triggers, const btCollisionObject* exclude);
  static bool Wanted(const Collider* c, uint32_t mask, bool triggers);
  static uint64_t PairKey(const Collider* a, const Collider* b);
  void CollectDebugLines(std::vector<DebugLine>& out);

  World& owner;
  Engine* engine = nullptr;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  LayerFilter filter;
  btEmptyShape emptyShape;
  std::vector<Slot> slots;  // declared after Bullet's world, so freed before it (emptied of them first)
  std::vector<int32_t> freeSlots;

  std::vector<Rigidbody*> bodies;
  std::vector<Collider*> colliders;
  std::vector<WheelCollider*> wheels;
  std::vector<Joint*> joints;
  std::array<uint32_t, 32> matrix{};
  std::unordered_set<uint64_t> ignored;
  bool queriesHitTriggers = true;
  Vector3 gravity{0, -9.81f, 0};
  float dragDt = 0.02f;  // step the bodies' damping was worked out for

  bool dirty = true;
  bool topologyDirty = true;
  bool aabbStale = false;
  uint64_t lastClock = 0;
  Transform clockProbe;  // its pose version reads the global pose counter
  // Colliders by the root of their hierarchy, so a query between steps re-reads only the hierarchies that
  // moved. Valid while no collider came or went and no transform changed parent or object layer.
  struct RootGroup {
    Transform* root;
    std::vector<Collider*> colliders;
  };
  std::vector<RootGroup> groups;
  bool groupsStale = true;
  uint64_t groupsHierarchy = 0, groupsLayers = 0;

  std::vector<std::unique_ptr<btCollisionShape>> graveyard;  // shapes freed once Bullet no longer refers to them
  std::vector<std::shared_ptr<void>> graveyardData;  // triangle data those shapes point into
  std::vector<Rigidbody*> writeOrder;        // parents before children
  bool orderDirty = true;
  bool writeOrderNested = false;             // some body lies below another
  std::vector<Rigidbody*> written;

  std::vector<RaycastHit> scratchHits;
  std::vector<PairEntry> current;
  enum ContactKind : int { kContactEnter, kContactStay, kContactExit };
  struct Event {
    int kind;  // a ContactKind
    Collider* a;
    Collider* b;
    size_t first, count;  // manifolds in `current`
  };
  std::vector<Event> eventScratch;
  // A side's share of an event, recorded before any callback runs; its points are in `pointScratch`.
  struct Delivery {
    int kind;
    bool trigger;
    Ref<Collider> self, other;
    Rigidbody* otherBody;
    Vector3 relativeVelocity, impulse;
    size_t first, count;
  };
  std::vector<Delivery> deliveryScratch;
  std::vector<ContactPoint> pointScratch;
  std::vector<Ref<Behaviour>> targetScratch;
  std::vector<PairState> touching;  // after the last dispatch
  std::vector<PairState> touchingScratch;
  WorldStats stats;

 private:
  uint64_t ReadClock();
  void RebuildGroups();
  void RecomputeAttachments();
  void AttachCollider(Collider& c, Rigidbody* body);
  void SyncCollider(Collider& c);
  void SyncBody(Rigidbody& b);
  void RebuildBody(Rigidbody& b);
  void PlaceColliderObject(Collider& c);
  void InsertBody(Rigidbody& b);
  // Bullet's pose of the body from the transform pose p, q; remembered as the last good one.
  void PlaceBody(Rigidbody& b, const Vector3& p, const Quaternion& q);
  // A pose Bullet cannot take leaves the object out of the simulation until it is usable again.
  template <class C>
  bool UsablePose(C& c, const Vector3& p, const Quaternion& q, const char* what);
  template <class T>
  static void Unlist(std::vector<T*>& v, T& item);
  void PreStep(float dt);
  void PostStep(float dt);
  void Dispatch();
  void CollectContacts();
  void CompareContacts();
  void DeliverContacts();
};

}  // namespace eng::physics
