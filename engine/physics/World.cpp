/*
 * Keeps a Bullet world and the engine's components in step, in both directions. Colliders, bodies
 * and joints hold slots that own their Bullet objects; registration and changes leave dirty marks,
 * which Sync turns into shapes, bodies and poses. A step runs Sync, then PreStep for queued moves,
 * forces, wheels and joints, then Bullet's simulation, then PostStep, which writes poses back to
 * the transforms, and last Dispatch. Pose versions tell outside moves from the world's own writes,
 * so PostStep must record them after writing. Replaced shapes wait in a graveyard until the bodies
 * using them are rebuilt.
 */
#include "eng/physics/World.h"

#include <algorithm>
#include <cmath>

#include "WorldImpl.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"

namespace eng::physics {

// ---------------------------------------------------------------- World

World::World() : impl_(std::make_unique<WorldImpl>(*this)) {}
// Defined where WorldImpl is a complete type, which unique_ptr needs in order to delete it.
World::~World() = default;

World& World::Of(Engine& engine) { return engine.GetOrCreateSubsystem<World>(); }
// Only looks the world up, while Of creates it on first use. Null when no engine is current.
World* World::Current() {
  Engine* e = Engine::CurrentOrNull();
  return e ? e->GetSubsystem<World>() : nullptr;
}

void World::OnPhysicsStep() { Step(Time::fixedDeltaTime()); }
void World::Step(float dt) { impl_->Step(dt); }
void World::Sync(bool force) { impl_->Sync(force); }
void World::CollectDebugLines(std::vector<DebugLine>& out) { impl_->CollectDebugLines(out); }
// Recounts bodies and static objects on each call, while steps is kept by Step. The reference is
// to the shared stats, so a later call overwrites the counts the caller sees.
const WorldStats& World::stats() const {
  WorldStats& s = impl_->stats;
  s.bodies = 0;
  for (Rigidbody* b : impl_->bodies) s.bodies += b->inSimulation() ? 1 : 0;
  s.staticObjects = 0;
  for (Collider* c : impl_->colliders) s.staticObjects += c->inSimulation() && !c->attachedRigidbody() ? 1 : 0;
  return s;
}

// ---------------------------------------------------------------- set-up

WorldImpl::WorldImpl(World& o) : owner(o), engine(Engine::CurrentOrNull()) {
  // Each layer starts out colliding with all 32 layers.
  matrix.fill(0xFFFFFFFFu);
  // The filter reads w on its first callback, so it is set before the filter is handed to Bullet
  // and before an object can enter.
  filter.w = this;
  world.getPairCache()->setOverlapFilterCallback(&filter);
  world.setGravity(ToBt(gravity));
  // Static objects get their boxes refreshed when we move them, not every step.
  world.setForceUpdateAllAabbs(false);
  lastClock = ReadClock();
}

// Walks the slots instead of the lists, because a collider or body taken off its list can still
// hold a slot and a pointer to this world. Wheels have no slot and are handled apart. With world_
// null, later destructors of the components don't reach for a world that is gone.
WorldImpl::~WorldImpl() {
  // Components outliving the world (engine teardown order) let go of it.
  auto forget = [](auto& c) {
    c.world_ = nullptr;
    c.slot_ = {};
    c.worldIndex_ = -1;
  };
  for (Slot& s : slots) {
    if (!s.owner) continue;
    if (s.constraint) world.removeConstraint(s.constraint.get());
    Leave(s);
    switch (s.kind) {
      case kKindCollider: {
        auto& c = static_cast<Collider&>(*s.owner);
        forget(c);
        c.body_ = nullptr;
        break;
      }
      case kKindBody: {
        auto& b = static_cast<Rigidbody&>(*s.owner);
        forget(b);
        b.colliders_.clear();
        b.joints_.clear();
        break;
      }
      case kKindJoint: {
        auto& j = static_cast<Joint&>(*s.owner);
        forget(j);
        j.own_ = j.other_ = nullptr;
        break;
      }
    }
  }
  for (WheelCollider* w : wheels) {
    w->world_ = nullptr;
    w->worldIndex_ = -1;
  }
  EmptyGraveyard();
  // The objects themselves go with the slots, before Bullet's world.
}

// Deletes shapes that were replaced earlier. Sync calls it after its pass over the bodies, since
// until then a body or compound may still point to one of them.
void WorldImpl::EmptyGraveyard() {
  graveyard.clear();
  graveyardData.clear();
}

// ---------------------------------------------------------------- slots

template <class T>
void WorldImpl::Attach(T& c, ObjectKind kind) {
  // Takes the most recently freed index before growing the array. The handle carries the slot's
  // generation, which Release raises, so an old handle to index 3, generation 1 can be told from
  // the next owner's handle with generation 2.
  int32_t i;
  if (!freeSlots.empty()) {
    i = freeSlots.back();
    freeSlots.pop_back();
  } else {
    i = static_cast<int32_t>(slots.size());
    slots.emplace_back();
  }
  Slot& s = slots[static_cast<size_t>(i)];
  s.owner = &c;
  s.kind = kind;
  c.world_ = &owner;
  c.slot_ = {i, s.generation};
}

template <class T>
void WorldImpl::Release(T& c) {
  if (!c.world_) return;
  Slot& s = SlotOf(c.slot_);
  // The constraint has to leave Bullet before it is destroyed, and Leave needs s.object, so both
  // come before the resets.
  if (s.constraint) world.removeConstraint(s.constraint.get());
  Leave(s);
  // A collider's shape may still be a child of its body's compound until the next sync.
  Bury(std::move(s.shape));
  s.constraint.reset();
  s.object.reset();
  // Goes after the object, because a Bullet body points to its motion state.
  s.motion.reset();
  s.owner = nullptr;
  s.kind = 0;
  s.generation++;
  freeSlots.push_back(c.slot_.index);
  c.world_ = nullptr;
  c.slot_ = {};
}

// Instantiated by hand so that other source files can link to these templates, whose bodies are
// here.
template void WorldImpl::Attach(Collider&, ObjectKind);
template void WorldImpl::Attach(Rigidbody&, ObjectKind);
template void WorldImpl::Attach(Joint&, ObjectKind);
template void WorldImpl::Release(Collider&);
template void WorldImpl::Release(Rigidbody&);
template void WorldImpl::Release(Joint&);

// Rigid bodies need their own call, which also puts them on Bullet's list of bodies to move.
// Calling it twice, or on a slot without an object, does nothing.
void WorldImpl::Enter(Slot& s) {
  if (s.inWorld || !s.object) return;
  if (auto* rb = btRigidBody::upcast(s.object.get())) world.addRigidBody(rb);
  else world.addCollisionObject(s.object.get());
  s.inWorld = true;
}

void WorldImpl::Leave(Slot& s) {
  if (!s.inWorld) return;
  if (auto* rb = btRigidBody::upcast(s.object.get())) world.removeRigidBody(rb);
  else world.removeCollisionObject(s.object.get());
  s.inWorld = false;
}

// The joint keeps its slot and its registration; only the Bullet constraint goes.
void WorldImpl::DropConstraint(Joint& j) {
  if (!j.world_) return;
  Slot& s = SlotOf(j.slot_);
  if (!s.constraint) return;
  world.removeConstraint(s.constraint.get());
  s.constraint.reset();
}

// Constraints refer to the body, so they go before it leaves. Their joints are marked dirty, which
// makes PreStep rebuild them.
void WorldImpl::TakeOut(Rigidbody& b) {
  Slot& s = SlotOf(b.slot_);
  if (!s.inWorld) return;
  for (Joint* j : b.joints_)
    if (ConstraintOf(*j)) {
      DropConstraint(*j);
      j->dirty_ = true;
    }
  Leave(s);
}

// Creates the slot and the Bullet body on demand, with mass 1 and the empty shape until
// RebuildBody gives it real ones. The user pointer and index are how contact and filter code gets
// from a Bullet object back to its component.
btRigidBody& WorldImpl::MakeBody(Rigidbody& b) {
  if (!b.world_) Attach(b, kKindBody);
  Slot& s = SlotOf(b.slot_);
  if (!s.object) {
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &emptyShape);
    auto body = std::make_unique<btRigidBody>(info);
    body->setUserPointer(&b);
    body->setUserIndex(kKindBody);
    s.object = std::move(body);
  }
  return *static_cast<btRigidBody*>(s.object.get());
}

template <class C>
bool WorldImpl::UsablePose(C& c, const Vector3& p, const Quaternion& q, const char* what) {
  if (Finite(p) && Finite(q)) {
    // Arms the message again, so a pose that stays bad is logged once but a later failure is
    // logged anew.
    c.badPoseLogged_ = false;
    return true;
  }
  if (!c.badPoseLogged_)
    Log::Error(std::string(what) + " on '" + c.gameObject()->name() +
               "' has an invalid (NaN) pose; it is left out of the simulation");
  c.badPoseLogged_ = true;
  c.poseVersion_ = 0;  // look again next time
  TakeOut(c);
  return false;
}

// Bullet's origin is the centre of mass, so the offset is rotated and added: an unrotated body at
// height 1 with an offset of -0.5 in y is placed at 0.5. The interpolation and motion-state poses
// are set too, or Bullet would go on from the old place. The pose is kept as the one PostStep
// falls back to.
void WorldImpl::PlaceBody(Rigidbody& b, const Vector3& p, const Quaternion& q) {
  Slot& s = SlotOf(b.slot_);
  btTransform tr = ToBt(p + q * b.ComOffset(), q);
  s.object->setWorldTransform(tr);
  s.object->setInterpolationWorldTransform(tr);
  if (s.motion) s.motion->setWorldTransform(tr);
  b.lastGoodPos_ = p;
  b.lastGoodRot_ = q;
}

// Writes the probe's own transform and returns the version that write received. Sync compares two
// readings to learn whether other transforms were written in between.
uint64_t WorldImpl::ReadClock() {
  clockProbe.SetLocalPosition(Vector3::zero());
  return clockProbe.poseVersion();
}

// Gives the same key for either order: ids 7 and 3 both ways put 3 in the high half and 7 in the
// low half.
uint64_t WorldImpl::PairKey(const Collider* a, const Collider* b) {
  auto x = static_cast<uint32_t>(a->GetInstanceID());
  auto y = static_cast<uint32_t>(b->GetInstanceID());
  if (x > y) std::swap(x, y);
  return (static_cast<uint64_t>(x) << 32) | y;
}

bool WorldImpl::Ignored(const Collider* a, const Collider* b) const {
  return !ignored.empty() && ignored.count(PairKey(a, b)) != 0;
}

// ---------------------------------------------------------------- registry

template <class T>
void WorldImpl::Unlist(std::vector<T*>& v, T& item) {
  // Removes in constant time by moving the last item into the gap, so list order is not kept:
  // taking B from A B C D leaves A D C, with D now at index 1. An item that isn't listed is left
  // alone.
  int i = item.worldIndex_;
  if (i < 0 || i >= static_cast<int>(v.size()) || v[static_cast<size_t>(i)] != &item) return;
  v[static_cast<size_t>(i)] = v.back();
  v[static_cast<size_t>(i)]->worldIndex_ = i;
  v.pop_back();
  // Must come last: when the item was itself the last one, the lines above have just written its
  // index.
  item.worldIndex_ = -1;
}

void WorldImpl::AddCollider(Collider& c) {
  if (c.worldIndex_ >= 0) return;
  if (!c.world_) Attach(c, kKindCollider);
  c.worldIndex_ = static_cast<int>(colliders.size());
  colliders.push_back(&c);
  // A dirty shape and a zero pose version make the next sync build the shape and look at the pose,
  // even if nothing moved.
  c.shapeDirty_ = true;
  c.poseVersion_ = 0;
  c.layer_ = c.gameObject()->layer();
  MarkTopology();
}

// Takes the collider out of the simulation but keeps its slot, so AddCollider can list it again
// without a new one. Its body is marked for a rebuild, because the body's shape may still contain
// this collider's.
void WorldImpl::RemoveCollider(Collider& c) {
  if (c.worldIndex_ < 0) return;
  if (c.body_) {
    auto& v = c.body_->colliders_;
    auto it = std::find(v.begin(), v.end(), &c);
    if (it != v.end()) {
      v.erase(it);
      c.body_->shapeDirty_ = true;
    }
  }
  c.body_ = nullptr;
  TakeOut(c);
  DropPairsOf(c);
  Unlist(colliders, c);
  MarkDirty();
}

void WorldImpl::AddBody(Rigidbody& b) {
  if (b.worldIndex_ >= 0) return;
  MakeBody(b);
  b.worldIndex_ = static_cast<int>(bodies.size());
  bodies.push_back(&b);
  b.shapeDirty_ = true;
  b.poseVersion_ = 0;
  orderDirty = true;
  MarkTopology();
}

void WorldImpl::RemoveBody(Rigidbody& b) {
  if (b.worldIndex_ < 0) return;
  // A copy, because Unlink erases from b.joints_ while the loop runs.
  std::vector<Joint*> linked = b.joints_;
  for (Joint* j : linked) {
    Unlink(*j);
    j->dirty_ = true;
  }
  TakeOut(b);
  // Its colliders fall back to static until attachments are worked out again.
  for (Collider* c : b.colliders_) {
    c->body_ = nullptr;
    c->shapeDirty_ = true;
  }
  b.colliders_.clear();
  // Triggers carry body_ but are not in the body's colliders_ list, so the loop above misses them.
  for (Collider* c : colliders)
    if (c->body_ == &b) c->body_ = nullptr;
  for (WheelCollider* w : wheels)
    if (w->body_ == &b) w->body_ = nullptr;
  Unlist(bodies, b);
  // writeOrder holds plain pointers to bodies, so PostStep has to rebuild it before walking it
  // again.
  orderDirty = true;
  MarkTopology();
}

void WorldImpl::AddWheel(WheelCollider& w) {
  if (w.worldIndex_ >= 0) return;
  w.world_ = &owner;
  w.worldIndex_ = static_cast<int>(wheels.size());
  wheels.push_back(&w);
  MarkTopology();
}

void WorldImpl::RemoveWheel(WheelCollider& w) {
  Unlist(wheels, w);
  w.world_ = nullptr;  // a wheel keeps nothing in the world while out of it
  w.body_ = nullptr;
  w.grounded_ = false;
}

void WorldImpl::AddJoint(Joint& j) {
  if (j.worldIndex_ >= 0) return;
  Attach(j, kKindJoint);
  j.worldIndex_ = static_cast<int>(joints.size());
  joints.push_back(&j);
  j.dirty_ = true;
}

void WorldImpl::RemoveJoint(Joint& j) {
  // Unlink reaches the constraint through the slot, so it has to run before Release gives the slot
  // up.
  Unlink(j);
  Unlist(joints, j);
  Release(j);  // a joint holds its slot only while registered
}

void WorldImpl::Unlink(Joint& j) {
  DropConstraint(j);
  for (Rigidbody* b : {j.own_, j.other_})
    if (b) {
      auto& v = b->joints_;
      v.erase(std::remove(v.begin(), v.end(), &j), v.end());
    }
  j.own_ = j.other_ = nullptr;
}

void WorldImpl::DropPairsOf(const Collider& c) {
  touching.erase(std::remove_if(touching.begin(), touching.end(),
                                [&](const PairState& p) { return p.a == &c || p.b == &c; }),
                 touching.end());
}

// Bullet asks the overlap filter when two boxes first meet and then keeps the pair. Taking the
// object out and putting it back makes it ask again after a layer or flag change. An object with
// no broadphase handle is filtered when it enters.
void WorldImpl::Refilter(btCollisionObject* o) {
  if (!o || !o->getBroadphaseHandle()) return;
  if (auto* rb = btRigidBody::upcast(o)) {
    world.removeRigidBody(rb);
    world.addRigidBody(rb);
  } else {
    world.removeCollisionObject(o);
    world.addCollisionObject(o);
  }
}

void WorldImpl::RefilterAll() {
  for (Rigidbody* b : bodies)
    if (SlotOf(b->slot_).inWorld) Refilter(BodyOf(*b));
  for (Collider* c : colliders)
    if (SlotOf(c->slot_).inWorld) Refilter(ObjectOf(*c));
}

// ---------------------------------------------------------------- sync

void WorldImpl::RecomputeAttachments() {
  // The old lists are set aside so that the end can compare them and rebuild only the bodies whose
  // parts changed.
  for (Rigidbody* b : bodies) {
    std::vector<Collider*> old;
    old.swap(b->colliders_);
    b->stashed_ = std::move(old);
  }
  for (Collider* c : colliders) {
    Rigidbody* rb = nullptr;
    // Finds the nearest registered body, starting at the collider's own object. A Rigidbody that
    // is not registered here is passed over and the search goes on upward.
    for (Transform* t = c->transform(); t && !rb; t = t->parent())
      if (auto* r = t->gameObject()->GetComponent<Rigidbody>(); r && r->world_ == &owner && r->worldIndex_ >= 0) rb = r;
    if (rb != c->body_) {
      c->body_ = rb;
      c->shapeDirty_ = true;  // a mesh may need its convex form now
    }
    if (rb && !c->isTrigger_) rb->colliders_.push_back(c);
  }
  for (Rigidbody* b : bodies) {
    // The comparison counts order too, which matters because the first part supplies the body's
    // friction and bounce.
    if (b->colliders_ != b->stashed_) b->shapeDirty_ = true;
    b->stashed_.clear();
  }
  for (WheelCollider* w : wheels) {
    Rigidbody* rb = nullptr;
    for (Transform* t = w->transform(); t && !rb; t = t->parent())
      if (auto* r = t->gameObject()->GetComponent<Rigidbody>(); r && r->world_ == &owner && r->worldIndex_ >= 0) rb = r;
    w->body_ = rb;
  }
}

// Sorts the colliders by root transform, so Sync can skip a whole hierarchy with one version
// check. The recorded hierarchy and layer versions tell when the grouping no longer holds.
void WorldImpl::RebuildGroups() {
  groups.clear();
  std::unordered_map<Transform*, size_t> index;
  for (Collider* c : colliders) {
    Transform* root = c->transform()->root();
    auto [it, fresh] = index.try_emplace(root, groups.size());
    if (fresh) groups.push_back(RootGroup{root, {}});
    groups[it->second].colliders.push_back(c);
  }
  groupsStale = false;
  groupsHierarchy = Transform::hierarchyVersion();
  groupsLayers = GameObject::layerVersion();
}

// Picks the cheapest of three paths: nothing to do, a look at the changed hierarchies only, or a
// full pass. force always takes the full pass, as Step needs.
void WorldImpl::Sync(bool force) {
  uint64_t now = ReadClock();
  const bool settled = !dirty && !topologyDirty;
  // ReadClock itself makes one write, so a reading just one above the last means no other
  // transform was written since.
  if (!force && settled && now == lastClock + 1) {
    lastClock = now;
  } else if (!force && settled && !groupsStale && groupsHierarchy == Transform::hierarchyVersion() &&
             groupsLayers == GameObject::layerVersion()) {
    // Between steps only poses changed: the hierarchies with no write since the last look are skipped.
    for (size_t g = 0; g < groups.size(); ++g) {
      if (groups[g].root->subtreeVersion() <= lastClock) continue;
      for (size_t i = 0; i < groups[g].colliders.size(); ++i) SyncCollider(*groups[g].colliders[i]);
    }
    // Bodies aren't grouped, but one that is in the world, clean and unmoved returns after a
    // version check.
    for (size_t i = 0; i < bodies.size(); ++i) SyncBody(*bodies[i]);
    EmptyGraveyard();
    lastClock = ReadClock();
  } else {
    dirty = false;
    if (topologyDirty) {
      topologyDirty = false;
      RecomputeAttachments();
    }
    // Colliders come first: they build the shapes and mark their bodies dirty, and SyncBody then
    // rebuilds those bodies in the same pass. The graveyard follows, once the old shapes have been
    // replaced.
    for (size_t i = 0; i < colliders.size(); ++i) SyncCollider(*colliders[i]);
    for (size_t i = 0; i < bodies.size(); ++i) SyncBody(*bodies[i]);
    EmptyGraveyard();
    if (groupsStale || groupsHierarchy != Transform::hierarchyVersion() || groupsLayers != GameObject::layerVersion())
      RebuildGroups();
    lastClock = ReadClock();
  }
  // Queries between steps need the boxes of bodies the last step moved.
  if (!force && aabbStale) {
    world.updateAabbs();
    aabbStale = false;
  }
}

void WorldImpl::SyncCollider(Collider& c) {
  Slot& slot = SlotOf(c.slot_);
  Transform* t = c.transform();
  uint64_t v = t->poseVersion();
  bool moved = v != c.poseVersion_;
  c.poseVersion_ = v;
  if (moved || c.shapeDirty_) {
    Vector3 s = t->lossyScale();
    // Mirrored scales are built by size alone, so a scale of -2 gives the same shape as 2.
    s = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    if ((s - c.builtScale_).sqrMagnitude() > 1e-10f) c.shapeDirty_ = true;
    if (c.shapeDirty_) {
      c.shapeDirty_ = false;
      bool onBody = c.body_ && !c.body_->isKinematic_ && !c.isTrigger_;
      btCollisionShape* fresh = c.BuildShape(s, onBody);
      c.builtScale_ = s;
      if (fresh) {
        fresh->setUserPointer(&c);
      }
      Bury(std::move(slot.shape));
      slot.shape.reset(fresh);
      c.shapeBad_ = fresh == nullptr;
      if (slot.object) {
        // Taken out before its shape changes; the end of this method enters it again with a fresh
        // box.
        Leave(slot);
        if (fresh) slot.object->setCollisionShape(fresh);
      }
      // The body's shape and mass are made from this one, so it has to be rebuilt as well.
      if (c.body_ && !c.isTrigger_) c.body_->shapeDirty_ = true;
      moved = true;
    }
  }
  int layer = c.gameObject()->layer();
  if (layer != c.layer_) {
    c.layer_ = layer;
    if (slot.inWorld) Refilter(slot.object.get());
    if (c.body_ && !c.isTrigger_) c.body_->shapeDirty_ = true;  // its layer bits change
  }
  // Only triggers and colliders without a body get a Bullet object of their own. A solid collider
  // on a body takes part through the body's shape.
  bool own = slot.shape && (c.isTrigger_ || !c.body_);
  if (!own) {
    Leave(slot);
    // A child collider moved relative to its body changes the body's shape.
    if (moved && slot.shape && c.body_ && t != c.body_->transform()) {
      // Compares the pose relative to the body, since moving the whole hierarchy changes the
      // collider's version without changing this. Only a real shift or turn against the body costs
      // a rebuild.
      Transform* bt = c.body_->transform();
      Quaternion inv = Quaternion::Inverse(bt->rotation());
      Vector3 lp = inv * (t->TransformPoint(c.ShapeCenter()) - bt->position());
      Quaternion lr = inv * t->rotation();
      if ((lp - c.localPos_).sqrMagnitude() > 1e-10f || Quaternion::Dot(lr, c.localRot_) < 0.9999999f)
        c.body_->shapeDirty_ = true;
    }
    return;
  }
  if (!slot.object) {
    slot.object = std::make_unique<btCollisionObject>();
    slot.object->setUserPointer(&c);
    slot.object->setUserIndex(kKindCollider);
    slot.object->setCollisionShape(slot.shape.get());
  }
  btCollisionObject* o = slot.object.get();
  int flags = o->getCollisionFlags() &
              ~(btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_STATIC_OBJECT |
                btCollisionObject::CF_KINEMATIC_OBJECT);
  if (c.isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  // A trigger on a body moves along with it, so Bullet has to see it as kinematic instead of
  // static.
  flags |= c.body_ ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  bool flagsChanged = flags != o->getCollisionFlags();
  o->setCollisionFlags(flags);
  o->setFriction(c.material_.dynamicFriction);
  o->setRestitution(c.material_.bounciness);
  // Packs both combine modes into one integer, friction in the low four bits: friction 1 and
  // bounce 2 give 1 | 32 = 33.
  o->setUserIndex2(static_cast<int>(c.material_.frictionCombine) | (static_cast<int>(c.material_.bounceCombine) << 4));
  if (moved || !slot.inWorld) {
    Vector3 p = t->TransformPoint(c.ShapeCenter());
    Quaternion q = t->rotation();
    if (!UsablePose(c, p, q, "Collider")) return;
    btTransform tr = ToBt(p, q);
    o->setWorldTransform(tr);
    o->setInterpolationWorldTransform(tr);
  }
  // Entering or refiltering also gives the object a new box, so the box is refreshed alone only
  // when the object did nothing but move.
  if (!slot.inWorld) {
    Enter(slot);
  } else if (flagsChanged) {
    Refilter(o);
  } else if (moved) {
    world.updateSingleAabb(o);
  }
}

void WorldImpl::SyncBody(Rigidbody& b) {
  Transform* t = b.transform();
  uint64_t v = t->poseVersion();
  bool moved = v != b.poseVersion_;
  b.poseVersion_ = v;
  // RebuildBody places and inserts the body too, so the rest isn't needed.
  if (b.shapeDirty_) {
    RebuildBody(b);
    return;
  }
  Slot& slot = SlotOf(b.slot_);
  if (!moved && slot.inWorld) return;
  Vector3 p = t->position();
  Quaternion q = t->rotation();
  if (!UsablePose(b, p, q, "Rigidbody")) return;
  PlaceBody(b, p, q);
  if (!slot.inWorld) {
    InsertBody(b);
  } else {
    // A sleeping body that was moved from outside has to wake, or it could hang where it was put.
    slot.object->activate(true);
    world.updateSingleAabb(slot.object.get());
  }
}

void WorldImpl::InsertBody(Rigidbody& b) {
  Slot& slot = SlotOf(b.slot_);
  Enter(slot);
  slot.object->activate(true);
  // Looks at connectedBody_ as well as own_, so a joint also gets rebuilt when the body at its far
  // end enters.
  for (Joint* j : joints)
    if (j->own_ == &b || j->connectedBody_.get() == &b) j->dirty_ = true;
}

// Gathers the usable colliders into one shape, works out the centre of mass and inertia, and puts
// the body back into the world. Collider shapes must already be current, which is why Sync handles
// colliders first.
void WorldImpl::RebuildBody(Rigidbody& b) {
  Transform* t = b.transform();
  Vector3 bp = t->position();
  Quaternion bq = t->rotation();
  if (!UsablePose(b, bp, bq, "Rigidbody")) return;  // built later, once the pose is usable again
  b.shapeDirty_ = false;
  Quaternion inv = Quaternion::Inverse(bq);

  std::vector<Collider*> parts;
  parts.reserve(b.colliders_.size());
  b.layerBits_ = 0;
  float totalVolume = 0;
  Vector3 weighted;
  for (Collider* c : b.colliders_) {
    if (!ShapeOf(*c)) continue;
    Transform* ct = c->transform();
    c->localPos_ = inv * (ct->TransformPoint(c->ShapeCenter()) - bp);
    c->localRot_ = inv * ct->rotation();
    c->childIndex_ = static_cast<int>(parts.size());
    parts.push_back(c);
    // One bit per layer in use: parts on layers 3 and 5 give 8 + 32 = 40.
    b.layerBits_ |= 1u << c->layer_;
    Vector3 s = c->builtScale_;
    // The floor keeps flat or empty shapes from making totalVolume zero, which is a divisor below.
    float vol = std::max(c->Volume() * s.x * s.y * s.z, 1e-9f);
    totalVolume += vol;
    weighted += c->localPos_ * vol;
  }
  // The mean of the part centres, weighted by volume: volume 1 at x = 0 and volume 3 at x = 4 give
  // x = 3.
  b.autoCom_ = totalVolume > 0 ? weighted / totalVolume : Vector3::zero();
  Vector3 com = b.ComOffset();

  btCollisionShape* shape = &emptyShape;
  btCompoundShape* compound = nullptr;
  // A single part that is unrotated and centred on the centre of mass can serve as the body's
  // shape directly. The body's slot then owns no shape, which ColliderOf reads as having no child
  // indices.
  if (parts.size() == 1 && (parts[0]->localPos_ - com).sqrMagnitude() < 1e-12f &&
      Quaternion::Dot(parts[0]->localRot_, Quaternion::identity()) > 0.9999999f) {
    shape = ShapeOf(*parts[0]);
  } else if (!parts.empty()) {
    // Bullet's bounding tree over the children is asked for only with more than 8 parts.
    compound = new btCompoundShape(parts.size() > 8);
    for (Collider* c : parts)
      compound->addChildShape(btTransform(ToBt(c->localRot_), ToBt(c->localPos_ - com)), ShapeOf(*c));
    shape = compound;
  }

  // Inertia from the parts, mass shared by volume, about the centre of mass.
  btMatrix3x3 sum(0, 0, 0, 0, 0, 0, 0, 0, 0);
  float mass = b.mass_;
  for (Collider* c : parts) {
    Vector3 s = c->builtScale_;
    float share = std::max(c->Volume() * s.x * s.y * s.z, 1e-9f) / totalVolume;
    float m = mass * share;
    btVector3 li(0, 0, 0);
    btCollisionShape* cs = ShapeOf(*c);
    if (cs->isConvex()) cs->calculateLocalInertia(m, li);
    else li = btVector3(m, m, m);
    // Turns the part's own inertia into the body's axes, then adds the parallel-axis term for its
    // distance from the centre of mass. A mass of 2 at offset (3, 0, 0) adds 0 about x and 18
    // about y and z.
    btMatrix3x3 r(ToBt(c->localRot_));
    btMatrix3x3 d(li.x(), 0, 0, 0, li.y(), 0, 0, 0, li.z());
    btMatrix3x3 rot = r * d * r.transpose();
    btVector3 o = ToBt(c->localPos_ - com);
    float oo = o.dot(o);
    btMatrix3x3 pa(m * (oo - o.x() * o.x()), -m * o.x() * o.y(), -m * o.x() * o.z(),
                   -m * o.y() * o.x(), m * (oo - o.y() * o.y()), -m * o.y() * o.z(),
                   -m * o.z() * o.x(), -m * o.z() * o.y(), m * (oo - o.z() * o.z()));
    sum = btMatrix3x3(sum[0] + rot[0] + pa[0], sum[1] + rot[1] + pa[1], sum[2] + rot[2] + pa[2]);
  }
  // A body without parts gets the inertia of a unit cube of its mass; otherwise the diagonal of
  // the sum is used, with a small floor so that no axis ends up at zero.
  if (parts.empty()) b.autoInertia_ = Vector3(mass, mass, mass) / 6.0f;
  else b.autoInertia_ = {std::max(sum[0][0], 1e-7f), std::max(sum[1][1], 1e-7f), std::max(sum[2][2], 1e-7f)};

  Slot& slot = SlotOf(b.slot_);
  btRigidBody* rb = BodyOf(b);
  // Out of Bullet's world while its shape changes; its joints stay.
  Leave(slot);
  rb->setCollisionShape(shape);
  // Equal only when both are null, for a body that had no compound and needs none. An old compound
  // is buried, and the slot takes ownership of the new one.
  if (slot.shape.get() != compound) {
    Bury(std::move(slot.shape));
    slot.shape.reset(compound);
  }
  if (compound) compound->setUserPointer(&b);
  // Friction and bounce of the body come from its first collider.
  if (!parts.empty()) {
    const PhysicMaterial& m = parts[0]->material_;
    rb->setFriction(m.dynamicFriction);
    rb->setRestitution(m.bounciness);
    rb->setUserIndex2(static_cast<int>(m.frictionCombine) | (static_cast<int>(m.bounceCombine) << 4));
  }
  // Done while the body is out of the world, because Bullet reads its flags and mass when it is
  // added.
  b.ApplySettings();
  b.ApplyMassProperties();
  PlaceBody(b, bp, bq);
  InsertBody(b);
}

// ---------------------------------------------------------------- step

void WorldImpl::Step(float dt) {
  // A step of no length would divide by zero in PreStep and in the wheels.
  if (dt <= 0) return;
  Sync(true);
  PreStep(dt);
  // Zero substeps make Bullet advance once by exactly dt, without splitting or interpolating, so
  // the poses PostStep reads are those at the end of the step.
  world.stepSimulation(dt, 0, dt);

  PostStep(dt);
  stats.steps++;
  Dispatch();
}

void WorldImpl::PreStep(float dt) {
  // Trigger overlaps are judged on this step's points only: nothing pushes a trigger out, so old points
  // would linger at ever deeper "penetration".
  int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    if (m->getNumContacts() && ((m->getBody0()->getCollisionFlags() | m->getBody1()->getCollisionFlags()) &
                                btCollisionObject::CF_NO_CONTACT_RESPONSE))
      m->clearManifold();
  }
  if (std::fabs(dt - dragDt) > 1e-9f) {
    dragDt = dt;
    // The settings were applied for another step length, so they are applied again for this one.
    for (Rigidbody* b : bodies) b->ApplySettings();
  }
  for (Rigidbody* b : bodies) {
    Slot& slot = SlotOf(b->slot_);
    if (!slot.inWorld) continue;
    auto* rb = static_cast<btRigidBody*>(slot.object.get());
    Vector3 com = b->ComOffset();
    if (b->isKinematic_) {
      btTransform cur = rb->getWorldTransform();
      Transform* t = b->transform();
      Vector3 p = b->hasMovePos_ ? b->movePos_ : t->position();
      Quaternion q = b->hasMoveRot_ ? b->moveRot_ : t->rotation();
      btTransform target = ToBt(p + q * com, q);
      // The speed needed to reach the target within the step: 0.1 in 0.02 gives 5.
      b->stepVelocity_ = (FromBt(target.getOrigin()) - FromBt(cur.getOrigin())) / dt;
      // Bullet reads a kinematic body's pose from its motion state during the step. The move flags
      // stay set, so that PostStep can write the same target to the transform.
      if (slot.motion) slot.motion->setWorldTransform(target);
    } else {
      if (b->hasMovePos_ || b->hasMoveRot_) {
        btTransform tr = rb->getWorldTransform();
        Quaternion q = b->hasMoveRot_ ? b->moveRot_ : FromBt(tr.getRotation());
        // With only a rotation asked for, the position is worked back from the centre of mass, so
        // the body turns about its transform's origin.
        Vector3 p = b->hasMovePos_ ? b->movePos_ : FromBt(tr.getOrigin()) - FromBt(tr.getRotation()) * com;
        btTransform to = ToBt(p + q * com, q);
        rb->setWorldTransform(to);
        rb->setInterpolationWorldTransform(to);
        rb->activate(true);
        b->hasMovePos_ = b->hasMoveRot_ = false;
      }
      if (b->hasPending_) {
        // The factors keep locked axes still. Velocity changes need them here, while Bullet
        // applies them to forces and torques itself.
        rb->setLinearVelocity(rb->getLinearVelocity() + ToBt(b->pendingDv_) * rb->getLinearFactor());
        rb->setAngularVelocity(rb->getAngularVelocity() + ToBt(b->pendingDw_) * rb->getAngularFactor());
        rb->applyCentralForce(ToBt(b->pendingForce_));
        rb->applyTorque(ToBt(b->pendingTorque_));
        rb->activate(true);
      }
      b->stepVelocity_ = FromBt(rb->getLinearVelocity());
    }
    if (b->hasPending_) {
      // Kinematic bodies lose their queued pushes too, so these don't all act at once if the body
      // later becomes dynamic.
      b->pendingForce_ = b->pendingTorque_ = b->pendingDv_ = b->pendingDw_ = Vector3::zero();
      b->hasPending_ = false;
    }
  }
  // Wheels: probe first, then forces shared by the grounded wheels of each body.
  if (!wheels.empty()) {
    if (topologyDirty) Sync(true);
    for (WheelCollider* w : wheels)
      if (w->body_) w->body_->groundedWheels_ = 0;
    for (WheelCollider* w : wheels) w->Probe();
    for (WheelCollider* w : wheels) w->Step(dt, w->body_ ? w->body_->groundedWheels_ : 0);
  }
  for (Joint* j : joints) {
    if (!j->own_ || j->dirty_) j->Rebuild();
    if (j->own_ || ConstraintOf(*j)) j->PreStep(dt);
  }
}

void WorldImpl::PostStep(float dt) {
  if (orderDirty) {
    orderDirty = false;
    // Parents are written before their children, because writing a parent moves the children's
    // transforms too; the child's own write then sets its final pose.
    writeOrder = bodies;
    auto depth = [](Rigidbody* b) {
      int d = 0;
      for (Transform* t = b->transform()->parent(); t; t = t->parent()) ++d;
      return d;
    };
    std::stable_sort(writeOrder.begin(), writeOrder.end(),
                     [&](Rigidbody* a, Rigidbody* b) { return depth(a) < depth(b); });
    writeOrderNested = false;
    for (Rigidbody* b : bodies)
      for (Transform* t = b->transform()->parent(); t && !writeOrderNested; t = t->parent())
        if (auto* r = t->gameObject()->GetComponent<Rigidbody>(); r && r->worldIndex_ >= 0) writeOrderNested = true;
  }
  written.clear();
  for (Rigidbody* b : writeOrder) {
    Slot& slot = SlotOf(b->slot_);
    if (!slot.inWorld) continue;
    auto* rb = static_cast<btRigidBody*>(slot.object.get());
    Transform* t = b->transform();
    if (b->isKinematic_) {
      if (b->hasMovePos_ || b->hasMoveRot_) {
        Vector3 p = b->hasMovePos_ ? b->movePos_ : t->position();
        Quaternion q = b->hasMoveRot_ ? b->moveRot_ : t->rotation();
        t->SetPositionAndRotation(p, q);
        b->hasMovePos_ = b->hasMoveRot_ = false;
        written.push_back(b);
      }
      continue;
    }
    // A sleeping body hasn't moved, so its transform is left alone. One that Bullet has disabled
    // goes on to the repair below.
    if (!rb->isActive() && rb->getActivationState() != DISABLE_SIMULATION) continue;
    const btTransform& tr = rb->getWorldTransform();
    // Bullet takes a body whose box overflowed out of the simulation; we put it back instead.
    if (!Finite(tr) || !Finite(rb->getLinearVelocity()) || !Finite(rb->getAngularVelocity()) ||
        rb->getActivationState() == DISABLE_SIMULATION) {
      Log::Error("Rigidbody on '" + b->gameObject()->name() +
                 "' reached an invalid (NaN) state; it is put back at its last good pose and stopped");
      PlaceBody(*b, b->lastGoodPos_, b->lastGoodRot_);
      rb->setLinearVelocity(btVector3(0, 0, 0));
      rb->setAngularVelocity(btVector3(0, 0, 0));
      rb->clearForces();
      // Forced, because Bullet's ordinary setter refuses to leave the disabled state.
      rb->forceActivationState(ACTIVE_TAG);
      world.updateSingleAabb(rb);
      t->SetPositionAndRotation(b->lastGoodPos_, b->lastGoodRot_);
      written.push_back(b);
      continue;
    }
    btVector3 w = rb->getAngularVelocity();
    float maxW = b->maxAngularVelocity_;
    // Shortens the vector and keeps its axis: a speed of 20 against a limit of 7 is scaled by
    // 0.35.
    if (w.length2() > maxW * maxW) rb->setAngularVelocity(w * (maxW / w.length()));
    Quaternion q = FromBt(tr.getRotation());
    Vector3 p = FromBt(tr.getOrigin());
    Vector3 com = b->ComOffset();
    // Goes back from Bullet's centre of mass to the transform's origin, the reverse of PlaceBody.
    if (com.x != 0 || com.y != 0 || com.z != 0) p -= q * com;
    t->SetPositionAndRotation(p, q);
    b->lastGoodPos_ = p;
    b->lastGoodRot_ = q;
    written.push_back(b);
  }
  if (!written.empty()) {
    // Our own writes are not moves to push back next step.
    for (Rigidbody* b : written) {
      Transform* t = b->transform();
      b->poseVersion_ = t->poseVersion();
      for (Collider* c : b->colliders_) c->poseVersion_ = c->transform() == t ? b->poseVersion_ : c->transform()->poseVersion();
    }
    // A child body's pose version moved with its parent's write.
    if (writeOrderNested)
      for (Rigidbody* b : bodies) {
        if (!SlotOf(b->slot_).inWorld) continue;
        b->poseVersion_ = b->transform()->poseVersion();
        for (Collider* c : b->colliders_) c->poseVersion_ = c->transform()->poseVersion();
      }
    written.clear();
    // The boxes are refreshed by the next unforced Sync, so steps with no query between them don't
    // pay for it.
    aabbStale = true;
  }
  // Bullet disables a constraint once its impulse passes the breaking limit; that is how a break
  // is noticed.
  for (Joint* j : joints)
    if (btTypedConstraint* k = ConstraintOf(*j); k && !k->isEnabled()) j->broken_ = true;
  for (size_t i = 0; i < joints.size(); ++i)
    if (joints[i]->broken_ && !joints[i]->IsDestroyed()) {
      Joint* j = joints[i];
      Log::Info("Joint on '" + j->gameObject()->name() + "' broke");
      if (engine) engine->Destroy(j);
      RemoveJoint(*j);
      // RemoveJoint moves the last joint into this place, so the same index is looked at again. At
      // index 0 the unsigned value wraps round and the loop's increment brings it back to 0.
      --i;
    }
}

// ---------------------------------------------------------------- contacts

Collider* WorldImpl::ColliderOf(const btCollisionObject* o, int childIndex) const {
  if (!o) return nullptr;
  if (o->getUserIndex() == kKindCollider) return static_cast<Collider*>(o->getUserPointer());
  if (o->getUserIndex() == kKindBody) {
    auto* b = static_cast<Rigidbody*>(o->getUserPointer());
    if (b->colliders_.empty()) return nullptr;
    // A child index means something only when the body owns a compound. Without a match, the first
    // collider that has a shape stands for the body.
    if (childIndex >= 0 && SlotOf(b->slot_).shape) {
      for (Collider* c : b->colliders_)
        if (c->childIndex_ == childIndex && ShapeOf(*c)) return c;
    }
    for (Collider* c : b->colliders_)
      if (ShapeOf(*c)) return c;
  }
  return nullptr;
}

// A body answers with the layers of all its built parts, a lone collider with just its own. Other
// objects give 0, which matches no layer.
uint32_t WorldImpl::LayerBits(const btCollisionObject* o) {
  if (o->getUserIndex() == kKindCollider) return 1u << static_cast<const Collider*>(o->getUserPointer())->layer_;
  if (o->getUserIndex() == kKindBody) return static_cast<const Rigidbody*>(o->getUserPointer())->layerBits_;
  return 0;
}

namespace {
// What one Bullet object counts as in the pair test. collider stays null for a body, which may
// have several, and trigger stays false there because triggers never join a body's shape.
struct Side {
  Rigidbody* body = nullptr;  // own or attached
  Collider* collider = nullptr;
  bool trigger = false;
  bool dynamicBody = false;
};
Side SideOf(const btCollisionObject* o) {
  Side s;
  if (o->getUserIndex() == kKindCollider) {
    s.collider = static_cast<Collider*>(o->getUserPointer());
    s.body = s.collider->attachedRigidbody();
    s.trigger = s.collider->isTrigger();
  } else if (o->getUserIndex() == kKindBody) {
    s.body = static_cast<Rigidbody*>(o->getUserPointer());
    s.dynamicBody = !s.body->isKinematic();
  }
  return s;
}
}  // namespace

bool WorldImpl::PairAllowed(const btCollisionObject* o0, const btCollisionObject* o1) const {
  Side a = SideOf(o0), b = SideOf(o1);
  if (!a.body && !b.body) return false;  // two static colliders or triggers never report
  if (a.body && a.body == b.body) return false;
  // Without a trigger, at least one side has to be a dynamic body: kinematic against kinematic or
  // static has nothing to push.
  if (!a.trigger && !b.trigger && !a.dynamicBody && !b.dynamicBody) return false;
  uint32_t la = LayerBits(o0), lb = LayerBits(o1);
  bool layerOk = false;
  // Allowed if some layer of one side meets some layer of the other. With layers 2 and 4 in la,
  // rows 2 and 4 of the matrix are tested against lb.
  for (int i = 0; i < 32 && !layerOk; ++i)
    if ((la >> i) & 1u) layerOk = (matrix[static_cast<size_t>(i)] & lb) != 0;
  if (!layerOk) return false;
  if (!ignored.empty()) {
    auto list = [](const Side& s, const btCollisionObject* o, std::vector<Collider*>& out) {
      if (s.collider) out.push_back(s.collider);
      else if (o->getUserIndex() == kKindBody) out = static_cast<const Rigidbody*>(o->getUserPointer())->colliders_;
    };
    std::vector<Collider*> ca, cb;
    list(a, o0, ca);
    list(b, o1, cb);
    // The objects are dropped only when all their collider pairs are ignored; one pair that isn't
    // keeps them, since this test can't tell which parts will touch.
    for (Collider* x : ca)
      for (Collider* y : cb)
        if (!Ignored(x, y)) return true;
    return false;
  }
  return true;
}

// Takes the place of Bullet's default group and mask test. Its answer holds for as long as the
// pair exists, so changes to layers or ignored pairs need a Refilter to take effect.
bool LayerFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
  auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
  if (!o0 || !o1) return false;
  // Query shapes (not ours) go through the query's own filter.
  if (o0->getUserIndex() != kKindCollider && o0->getUserIndex() != kKindBody) return true;
  if (o1->getUserIndex() != kKindCollider && o1->getUserIndex() != kKindBody) return true;
  return w->PairAllowed(o0, o1);
}

}  // namespace eng::physics
