// Rays, sweeps and overlaps over the world, and the static eng::Physics front.
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "WorldImpl.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"

namespace eng {
namespace physics {

namespace {
// Longest ray or sweep we hand to Bullet: "infinite" queries stop here.
constexpr float kFar = 1e4f;

}  // namespace

// Cheap test per Bullet object before any exact geometry work. Bit n of the mask stands for layer
// n, so mask 4 admits layer 2 only. A body passes as soon as one of its colliders is on a wanted
// layer, so each hit must still go through Wanted.
bool WorldImpl::PassesObject(const btCollisionObject* o, uint32_t mask, bool triggers, const btCollisionObject* exclude) {
  if (o == exclude) return false;
  int k = o->getUserIndex();
  if (k == kKindCollider) {
    auto* c = static_cast<const Collider*>(o->getUserPointer());
    if (c->isTrigger() && !triggers) return false;
    return (mask >> c->gameObject()->layer()) & 1u;
  }
  if (k == kKindBody) {
    // Layers are read live: a layer change reaches the body's filter only at the next step.
    for (const Collider* c : static_cast<const Rigidbody*>(o->getUserPointer())->colliders_)
      if ((mask >> c->gameObject()->layer()) & 1u) return true;
  }
  // Objects that are neither a collider nor a body are invisible to queries.
  return false;
}

// The exact test for the collider that was hit: a body let through for one child may have been
// struck on another, with a different layer. Null means the hit maps to no collider.
bool WorldImpl::Wanted(const Collider* c, uint32_t mask, bool triggers) {
  return c && ((mask >> c->gameObject()->layer()) & 1u) && (!c->isTrigger() || triggers);
}

namespace {

// Keeps one hit per collider, the nearest: hits at 5 and then 3 leave the 3, in the slot of the
// first. The index stores positions in out, so out must not be sorted until the cast has ended.
void Keep(std::vector<RaycastHit>& out, std::unordered_map<Collider*, size_t>& index, const RaycastHit& h) {
  auto it = index.find(h.collider);
  if (it == index.end()) {
    index.emplace(h.collider, out.size());
    out.push_back(h);
  } else if (h.distance < out[it->second].distance) {
    out[it->second] = h;
  }
}
}  // namespace

// Appends to out: at most one hit, the nearest, or with all set one per collider, sorted by
// distance. Invalid input adds nothing.
void WorldImpl::Ray(const Vector3& from, const Vector3& dir, float maxDistance, uint32_t mask, bool triggers, bool all,
                    std::vector<RaycastHit>& out, const btCollisionObject* exclude) {
  struct Callback : btCollisionWorld::RayResultCallback {
    WorldImpl* w;
    uint32_t mask;
    bool triggers, all;
    const btCollisionObject* exclude;
    btVector3 from, to;
    float length;
    std::vector<RaycastHit>* out;
    std::unordered_map<Collider*, size_t> index;
    RaycastHit best;
    // Replaces Bullet's own group and mask test, so a query's layers do not depend on the body's
    // filter.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      return PassesObject(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers, exclude);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
      // For a compound shape Bullet puts the index of the child in m_triangleIndex; ColliderOf
      // needs it to tell the colliders of one body apart.
      int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
      Collider* c = w->ColliderOf(r.m_collisionObject, child);
      // The returned fraction is how far Bullet goes on looking. 1 keeps the full length, so
      // farther hits still arrive; a rejected hit in a single query must leave the closest
      // fraction as it was, or it would hide what lies behind it.
      if (!Wanted(c, mask, triggers)) return all ? 1.0f : m_closestHitFraction;
      if (!all && r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
      RaycastHit h;
      btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                       : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
      h.normal = FromBt(n).normalized();
      // The fraction runs from 0 to 1 along the ray: 0.25 of a ray 10 long gives a point and a
      // distance of 2.5.
      h.point = FromBt(from.lerp(to, r.m_hitFraction));
      h.distance = r.m_hitFraction * length;
      h.collider = c;
      h.rigidbody = c->attachedRigidbody();
      h.transform = c->transform();
      // Overriding this method means setting the member by hand; the code after rayTest reads it
      // to know whether anything was hit.
      m_collisionObject = r.m_collisionObject;
      if (all) {
        Keep(*out, index, h);
        return 1.0f;
      }
      m_closestHitFraction = r.m_hitFraction;
      best = h;
      return m_closestHitFraction;
    }
  };
  // Written as a negated comparison so that a NaN distance is refused too.
  if (!Finite(from) || !Finite(dir) || !(maxDistance > 0)) return;
  // A unit direction makes fraction times length a true distance, whatever length the caller's
  // vector had.
  Vector3 d = dir.normalized();
  if (d.sqrMagnitude() == 0) return;
  float length = std::min(maxDistance, kFar);
  Callback cb;
  cb.w = this;
  cb.mask = mask;
  cb.triggers = triggers;
  cb.all = all;
  cb.exclude = exclude;
  cb.from = ToBt(from);
  cb.to = ToBt(from + d * length);
  cb.length = length;
  cb.out = &out;
  // The default sub-simplex cast wanders by millimetres on large boxes; the wheels feel that.
  cb.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  world.rayTest(cb.from, cb.to, cb);
  if (!all && cb.m_collisionObject) out.push_back(cb.best);
  if (all) std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

// Moves the shape along dir without turning it, with the same results and ordering as Ray.
void WorldImpl::Sweep(const btConvexShape& shape, const Vector3& from, const Quaternion& rot, const Vector3& dir,
                      float maxDistance, uint32_t mask, bool triggers, bool all, std::vector<RaycastHit>& out) {
  struct Callback : btCollisionWorld::ConvexResultCallback {
    WorldImpl* w;
    uint32_t mask;
    bool triggers, all;
    float length;
    std::vector<RaycastHit>* out;
    std::unordered_map<Collider*, size_t> index;
    RaycastHit best;
    // Bullet's convex callback has no hit object member to test afterwards, as the ray callback
    // has, so this records the hit.
    bool any = false;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      return PassesObject(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers, nullptr);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
      // Overlapping at the start is not a hit of the sweep.
      if (r.m_hitFraction <= 0) return all ? 1.0f : m_closestHitFraction;
      int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
      Collider* c = w->ColliderOf(r.m_hitCollisionObject, child);
      if (!Wanted(c, mask, triggers)) return all ? 1.0f : m_closestHitFraction;
      if (!all && r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
      RaycastHit h;
      btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                       : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
      h.normal = FromBt(n).normalized();
      // Despite the member's name, Bullet gives this point in world space.
      h.point = FromBt(r.m_hitPointLocal);
      // How far the shape travelled, not how far the contact point is: a sphere of radius 1
      // starting 10 from a wall reports 9.
      h.distance = r.m_hitFraction * length;
      h.collider = c;
      h.rigidbody = c->attachedRigidbody();
      h.transform = c->transform();
      if (all) {
        Keep(*out, index, h);
        return 1.0f;
      }
      m_closestHitFraction = r.m_hitFraction;
      best = h;
      any = true;
      return m_closestHitFraction;
    }
  };
  if (!Finite(from) || !Finite(dir) || !(maxDistance > 0)) return;
  Vector3 d = dir.normalized();
  if (d.sqrMagnitude() == 0) return;
  float length = std::min(maxDistance, kFar);
  Callback cb;
  cb.w = this;
  cb.mask = mask;
  cb.triggers = triggers;
  cb.all = all;
  cb.length = length;
  cb.out = &out;
  btTransform a = ToBt(from, rot), b = ToBt(from + d * length, rot);
  world.convexSweepTest(&shape, a, b, cb);
  if (!all && cb.any) out.push_back(cb.best);
  if (all) std::sort(out.begin(), out.end(), [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
}

// Tests a temporary object that is never added to the world, and appends each collider it touches
// once, until out holds limit entries.
void WorldImpl::Overlap(btCollisionShape& shape, const Vector3& pos, const Quaternion& rot, uint32_t mask,
                        bool triggers, std::vector<Collider*>& out, size_t limit) {
  struct Callback : btCollisionWorld::ContactResultCallback {
    WorldImpl* w;
    const btCollisionObject* probe;
    uint32_t mask;
    bool triggers;
    size_t limit;
    std::vector<Collider*>* out;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      return PassesObject(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers, probe);
    }
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
      // Bullet may hand over the pair in either order, so the probe is looked up before taking the
      // other object and its child index.
      bool probeFirst = w0->getCollisionObject() == probe;
      const btCollisionObject* o = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
      Collider* c = w->ColliderOf(o, probeFirst ? i1 : i0);
      // The contact test has no early exit here: once the limit is reached, further contacts are
      // simply dropped.
      if (out->size() >= limit || !Wanted(c, mask, triggers)) return 0;
      // A collider can touch the probe at several points, each reported separately.
      if (std::find(out->begin(), out->end(), c) == out->end()) out->push_back(c);
      return 0;
    }
  };
  if (!Finite(pos) || !Finite(rot) || limit == 0) return;
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(ToBt(pos, rot));
  Callback cb;
  cb.w = this;
  cb.probe = &probe;
  cb.mask = mask;
  cb.triggers = triggers;
  cb.limit = limit;
  cb.out = &out;
  world.contactTest(&probe, cb);
}

// ---------------------------------------------------------------- debug lines

void WorldImpl::CollectDebugLines(std::vector<DebugLine>& out) {
  struct Drawer : btIDebugDraw {
    std::vector<DebugLine>* out;
    int mode = DBG_DrawWireframe | DBG_DrawConstraints | DBG_DrawConstraintLimits;
    void drawLine(const btVector3& from, const btVector3& to, const btVector3& color) override {
      out->push_back({FromBt(from), FromBt(to), Color(color.x(), color.y(), color.z(), 1)});
    }
    void drawContactPoint(const btVector3&, const btVector3&, btScalar, int, const btVector3&) override {}
    void reportErrorWarning(const char*) override {}
    void draw3dText(const btVector3&, const char*) override {}
    void setDebugMode(int m) override { mode = m; }
    int getDebugMode() const override { return mode; }
  };
  // Must come before drawing and before the wheel poses are read, so the lines follow the synced
  // world.
  Sync(false);
  Drawer d;
  d.out = &out;
  world.setDebugDrawer(&d);
  world.debugDrawWorld();
  // The drawer lives on this stack frame, so the world must not keep its pointer after the return.
  world.setDebugDrawer(nullptr);
  // Wheels: the suspension travel and the wheel's rim.
  for (WheelCollider* w : wheels) {
    Vector3 pos;
    Quaternion rot;
    w->GetWorldPose(pos, rot);
    Transform* t = w->transform();
    Vector3 top = t->TransformPoint(w->center);
    Color c = w->isGrounded() ? Color(0, 1, 0, 1) : Color(1, 0.5f, 0, 1);
    // From the suspension's top down to the lowest point of the wheel; green when grounded, orange
    // in the air.
    out.push_back({top, pos - t->up() * w->radius, c});
    const int segments = 16;
    for (int i = 0; i < segments; ++i) {
      // Each of the 16 segments spans 22.5 degrees: the first runs from 0 to 22.5, the last from
      // 337.5 to 360, which closes the rim.
      float a0 = 360.0f * static_cast<float>(i) / segments, a1 = 360.0f * static_cast<float>(i + 1) / segments;
      // Turns a radius vector about the wheel's local x axis, its axle, then applies the wheel's
      // rotation.
      Vector3 p0 = pos + rot * (Quaternion::AngleAxis(a0, Vector3::right()) * Vector3(0, w->radius, 0));
      Vector3 p1 = pos + rot * (Quaternion::AngleAxis(a1, Vector3::right()) * Vector3(0, w->radius, 0));
      out.push_back({p0, p1, c});
    }
  }
}

}  // namespace physics

// ================================================================ Physics

namespace {
// Entry point for the queries below: Sync runs first, so transforms moved since the last step are
// taken into account.
physics::WorldImpl& W() {
  auto& w = physics::World::Of(Engine::Current()).impl();
  w.Sync(false);
  return w;
}
bool Usable(const Vector3& v) { return physics::Finite(v); }
// Copies what fits and never resizes the buffer. Given 5 sorted hits and room for 3, it returns 3,
// the nearest; with fewer hits than room, the remaining entries keep their old contents.
int Fill(std::vector<RaycastHit>& all, std::vector<RaycastHit>& buffer) {
  size_t n = std::min(all.size(), buffer.size());
  for (size_t i = 0; i < n; ++i) buffer[i] = all[i];
  return static_cast<int>(n);
}
// Turns two end-sphere centres into a pose for Bullet's upright capsule. The height leaves out the
// round caps, as btCapsuleShape expects: (0,0,0) and (0,2,0) give centre (0,1,0) and height 2, so
// radius 0.5 makes it 3 tall overall.
void CapsulePose(const Vector3& p1, const Vector3& p2, Vector3& center, Quaternion& rot, float& height) {
  Vector3 axis = p2 - p1;
  height = axis.magnitude();
  center = (p1 + p2) * 0.5f;
  // Coinciding points have no axis to divide by; the capsule is then a sphere and needs no
  // rotation.
  rot = height > 1e-6f ? Quaternion::FromToRotation(Vector3::up(), axis / height) : Quaternion::identity();
}
}  // namespace

Vector3 Physics::gravity() { return physics::World::Of(Engine::Current()).impl().gravity; }
void Physics::SetGravity(const Vector3& g) {
  if (!Usable(g)) {
    Log::Warning("Physics: ignored an invalid gravity");
    return;
  }
  auto& w = physics::World::Of(Engine::Current()).impl();
  w.gravity = g;
  w.world.setGravity(physics::ToBt(g));
  // Each body has its settings applied again under the new gravity, and is woken because a
  // sleeping one would stay where it is.
  for (Rigidbody* b : w.bodies) {
    b->ApplySettings();
    b->WakeUp();
  }
}
bool Physics::queriesHitTriggers() { return physics::World::Of(Engine::Current()).impl().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool v) { physics::World::Of(Engine::Current()).impl().queriesHitTriggers = v; }

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask, QTI q) {
  RaycastHit h;
  return Raycast(origin, direction, h, maxDistance, layerMask, q);
}
// On a miss, hit is left unchanged. The reused list belongs to the thread and is cleared on entry.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QTI q) {
  auto& w = W();
  // Reused: a single-hit cast (every shot ray) allocates nothing once warmed up.
  static thread_local std::vector<RaycastHit> out;
  out.clear();
  w.Ray(origin, direction, maxDistance, layerMask, w.HitsTriggers(q), false, out);
  if (out.empty()) return false;
  hit = out[0];
  return true;
}
bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask, QTI q) {
  return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, q);
}
std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            uint32_t layerMask, QTI q) {
  auto& w = W();
  std::vector<RaycastHit> out;
  w.Ray(origin, direction, maxDistance, layerMask, w.HitsTriggers(q), true, out);
  return out;
}
std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask, QTI q) {
  return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, q);
}
// Gathers all hits first and then copies, so a short buffer gets the nearest ones. The last
// parameter is ignored.
int Physics::RaycastNonAlloc(const Ray& ray, std::vector<RaycastHit>& buffer, float maxDistance, uint32_t layerMask,
                             QTI q, bool) {
  std::vector<RaycastHit> all = RaycastAll(ray, maxDistance, layerMask, q);
  return Fill(all, buffer);
}
bool Physics::Linecast(const Vector3& start, const Vector3& end, uint32_t layerMask, QTI q) {
  RaycastHit h;
  return Linecast(start, end, h, layerMask, q);
}
bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, uint32_t layerMask, QTI q) {
  Vector3 d = end - start;
  float len = d.magnitude();
  // Refuses a zero-length line, which has no direction, and one whose length is NaN.
  if (!(len > 0)) return false;
  return Raycast(start, d / len, hit, len, layerMask, q);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, uint32_t layerMask, QTI q) {
  // A sphere without a positive radius is cast as a plain ray.
  if (!(radius > 0)) return Raycast(origin, direction, hit, maxDistance, layerMask, q);
  auto& w = W();
  btSphereShape s(radius);
  std::vector<RaycastHit> out;
  w.Sweep(s, origin, Quaternion::identity(), direction, maxDistance, layerMask, w.HitsTriggers(q), false, out);
  if (out.empty()) return false;
  hit = out[0];
  return true;
}
bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, uint32_t layerMask, QTI q) {
  return SphereCast(ray.origin, radius, ray.direction, hit, maxDistance, layerMask, q);
}
std::vector<RaycastHit> Physics::SphereCastAll(const Ray& ray, float radius, float maxDistance, uint32_t layerMask,
                                               QTI q) {
  if (!(radius > 0)) return RaycastAll(ray, maxDistance, layerMask, q);
  auto& w = W();
  btSphereShape s(radius);
  std::vector<RaycastHit> out;
  w.Sweep(s, ray.origin, Quaternion::identity(), ray.direction, maxDistance, layerMask, w.HitsTriggers(q), true, out);
  return out;
}
int Physics::SphereCastNonAlloc(const Ray& ray, float radius, std::vector<RaycastHit>& buffer, float maxDistance,
                                uint32_t layerMask, QTI q, bool) {
  std::vector<RaycastHit> all = SphereCastAll(ray, radius, maxDistance, layerMask, q);
  return Fill(all, buffer);
}
bool Physics::CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                          RaycastHit& hit, float maxDistance, uint32_t layerMask, QTI q) {
  // The list is sorted by distance, so its first entry is the nearest hit.
  std::vector<RaycastHit> all = CapsuleCastAll(point1, point2, radius, direction, maxDistance, layerMask, q);
  if (all.empty()) return false;
  hit = all[0];
  return true;
}
std::vector<RaycastHit> Physics::CapsuleCastAll(const Vector3& point1, const Vector3& point2, float radius,
                                                const Vector3& direction, float maxDistance, uint32_t layerMask,
                                                QTI q) {
  std::vector<RaycastHit> out;
  // Checked here because the pose is computed from both points before Sweep can test anything.
  if (!(radius > 0) || !Usable(point1) || !Usable(point2)) return out;
  auto& w = W();
  Vector3 c;
  Quaternion r;
  float h;
  CapsulePose(point1, point2, c, r, h);
  btCapsuleShape s(radius, h);
  w.Sweep(s, c, r, direction, maxDistance, layerMask, w.HitsTriggers(q), true, out);
  return out;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, uint32_t layerMask, QTI q) {
  std::vector<Collider*> out;
  if (!(radius > 0)) return out;
  auto& w = W();
  btSphereShape s(radius);
  w.Overlap(s, position, Quaternion::identity(), layerMask, w.HitsTriggers(q), out, SIZE_MAX);
  return out;
}
int Physics::OverlapSphereNonAlloc(const Vector3& position, float radius, std::vector<Collider*>& buffer,
                                   uint32_t layerMask, QTI q) {
  if (!(radius > 0) || buffer.empty()) return 0;
  auto& w = W();
  btSphereShape s(radius);
  std::vector<Collider*> out;
  // Passing the buffer's size as the limit keeps the copy below within bounds. Entries past the
  // returned count are not cleared.
  w.Overlap(s, position, Quaternion::identity(), layerMask, w.HitsTriggers(q), out, buffer.size());
  std::copy(out.begin(), out.end(), buffer.begin());
  return static_cast<int>(out.size());
}
std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, uint32_t layerMask, QTI q) {
  std::vector<Collider*> out;
  // Negative or non-finite extents give an empty result, while zero is accepted and raised to
  // 0.0001, so a flat box still has some thickness to test.
  if (!Usable(halfExtents) || halfExtents.x < 0 || halfExtents.y < 0 || halfExtents.z < 0) return out;
  auto& w = W();
  Vector3 he = Vector3::Max(halfExtents, Vector3(1e-4f, 1e-4f, 1e-4f));
  btBoxShape s(physics::ToBt(he));
  // Bullet expects a unit quaternion, so a caller's scaled one is normalized first.
  w.Overlap(s, center, Quaternion::Normalize(orientation), layerMask, w.HitsTriggers(q), out, SIZE_MAX);
  return out;
}
std::vector<Collider*> Physics::OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                                               uint32_t layerMask, QTI q) {
  std::vector<Collider*> out;
  if (!(radius > 0) || !Usable(point0) || !Usable(point1)) return out;
  auto& w = W();
  Vector3 c;
  Quaternion r;
  float h;
  CapsulePose(point0, point1, c, r, h);
  btCapsuleShape s(radius, h);
  w.Overlap(s, c, r, layerMask, w.HitsTriggers(q), out, SIZE_MAX);
  return out;
}
bool Physics::CheckSphere(const Vector3& position, float radius, uint32_t layerMask, QTI q) {
  if (!(radius > 0)) return false;
  auto& w = W();
  btSphereShape s(radius);
  std::vector<Collider*> out;
  // One collider is enough to answer, so the limit is 1.
  w.Overlap(s, position, Quaternion::identity(), layerMask, w.HitsTriggers(q), out, 1);
  return !out.empty();
}

// Records the pair even when a collider is not in this world at the moment; refiltering is done
// only for those that are.
void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
  if (!a || !b || a->IsDestroyed() || b->IsDestroyed()) {
    Log::Warning("Physics.IgnoreCollision needs two colliders");
    return;
  }
  auto& w = physics::World::Of(Engine::Current()).impl();
  uint64_t key = physics::WorldImpl::PairKey(a, b);
  // True only when the set really changed: ignoring a pair twice, or restoring one that was not
  // ignored, ends here without a sync or refilter.
  bool changed = ignore ? w.ignored.insert(key).second : w.ignored.erase(key) > 0;
  if (!changed) return;
  w.Sync(false);
  for (Collider* c : {a, b}) {
    if (c->world_ != &w.owner) continue;
    // A collider with its own object in the world is refiltered directly; one that is part of a
    // body's shape is reached through that body.
    if (w.SlotOf(c->slot_).inWorld) w.Refilter(w.ObjectOf(*c));
    else if (c->body_ && c->body_->inSimulation()) w.Refilter(w.BodyOf(*c->body_));
  }
}
bool Physics::GetIgnoreCollision(Collider* a, Collider* b) {
  if (!a || !b) return false;
  return physics::World::Of(Engine::Current()).impl().Ignored(a, b);
}
void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  // The layer numbers become row indices and shift counts of a 32-bit mask, so anything outside 0
  // to 31 must stop here.
  if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
    Log::Error("Physics.IgnoreLayerCollision: layer numbers must be between 0 and 31");
    return;
  }
  auto& w = physics::World::Of(Engine::Current()).impl();
  // A set bit means the layers collide. Ignoring 2 and 5 clears bit 5 in row 2, and the second
  // call clears bit 2 in row 5, which keeps the matrix symmetric.
  auto set = [&](int a, int b) {
    uint32_t& row = w.matrix[static_cast<size_t>(a)];
    row = ignore ? row & ~(1u << b) : row | (1u << b);
  };
  // Comparing one row is enough, since both rows are written with the same answer. Refiltering the
  // whole world is skipped when nothing changed.
  uint32_t before = w.matrix[static_cast<size_t>(layer1)];
  set(layer1, layer2);
  set(layer2, layer1);
  if (before != w.matrix[static_cast<size_t>(layer1)]) {
    w.Sync(false);
    w.RefilterAll();
  }
}
// Layers out of range count as not ignored.
bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
  return !physics::World::Of(Engine::Current()).impl().Collides(layer1, layer2);
}
void Physics::SyncTransforms() { physics::World::Of(Engine::Current()).impl().Sync(false); }

}  // namespace eng
