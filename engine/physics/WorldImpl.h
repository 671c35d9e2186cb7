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

// Which side of a pair a Bullet object stands for.
enum ObjectKind : int { kKindCollider = 1, kKindBody = 2 };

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
  void MarkDirty() { dirty = true; }
  void MarkTopology() { topologyDirty = true; dirty = true; }
  // Removes and re-adds a Bullet object so its pairs are filtered again.
  void Refilter(btCollisionObject* o);
  void RefilterAll();
  void DropPairsOf(const Collider& c);
  void Bury(btCollisionShape* s) {
    if (s) graveyard.push_back(s);
  }
  void EmptyGraveyard();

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

  std::vector<btCollisionShape*> graveyard;  // shapes freed once Bullet no longer refers to them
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
  std::vector<PairState> touching;  // after the last dispatch
  WorldStats stats;

 private:
  uint64_t ReadClock();
  void RecomputeAttachments();
  void AttachCollider(Collider& c, Rigidbody* body);
  void SyncCollider(Collider& c);
  void SyncBody(Rigidbody& b);
  void RebuildBody(Rigidbody& b);
  void PlaceColliderObject(Collider& c);
  void InsertBody(Rigidbody& b);
  void RemoveFromWorld(Rigidbody& b);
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
