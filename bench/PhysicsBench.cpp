// Physics cost per step and per query, ours against bare Bullet doing the same work.
// Each case steps both worlds in turns and reports ratio = ours / bare: the overhead of our wrapper.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../engine/physics/WorldImpl.h"  // the rig ragdolls' bodies, copied into the bare world
#include "eng/anim/Rig.h"
#include "eng/bridge/Ragdoll.h"
#include "eng/physics/Physics.h"
#include "eng/physics/World.h"
#include "eng/test/Harness.h"
#include "support/BareCar.h"

namespace {

using namespace eng;
using Clock = std::chrono::steady_clock;
// Fifty steps a second, for both worlds alike.
constexpr float kDt = 0.02f;

// The last figures of each case, printed once at exit.
struct Figures {
  // Mean seconds per iteration; the table converts them to microseconds.
  double bare = 0, ours = 0;
};
// Keeps the latest figures by case name and, on its first call, registers the table to be printed
// at exit.
std::map<std::string, Figures>& Summary() {
  static std::map<std::string, Figures> figures;
  // Has to come after the map. Exit handlers and static destructors run in reverse order of
  // registration, so the table is printed while the map still exists.
  static bool hooked = [] {
    std::atexit([] {
      std::printf("\n%-26s %12s %12s %8s\n", "case", "bare us", "ours us", "ratio");
      for (auto& [name, f] : Summary())
        std::printf("%-26s %12.2f %12.2f %8.3f\n", name.c_str(), f.bare * 1e6, f.ours * 1e6, f.ours / f.bare);
    });
    return true;
  }();
  (void)hooked;
  return figures;
}

// Runs the bare and our version of the same work in turns, so load on the machine hits both alike.
template <class B, class O>
void Compare(benchmark::State& state, const std::string& key, B&& bare, O&& ours) {
  // Sums of seconds from our own clock. The time the benchmark library reports covers both
  // versions together, so only the counters below tell them apart.
  double tb = 0, to = 0;
  int64_t n = 0;
  for (auto _ : state) {
    // Alternate which goes first, so neither always finds the caches warm.
    if (n % 2 == 0) {
      // The middle reading ends one version and starts the other, so nothing falls between them.
      auto t0 = Clock::now();
      bare();
      auto t1 = Clock::now();
      ours();
      auto t2 = Clock::now();
      tb += std::chrono::duration<double>(t1 - t0).count();
      to += std::chrono::duration<double>(t2 - t1).count();
    } else {
      auto t0 = Clock::now();
      ours();
      auto t1 = Clock::now();
      bare();
      auto t2 = Clock::now();
      to += std::chrono::duration<double>(t1 - t0).count();
      tb += std::chrono::duration<double>(t2 - t1).count();
    }
    ++n;
  }
  // With no iterations run, n is 0 and the divisor becomes 1, giving zeros instead of a division
  // by zero. As an example, 0.02 s over 200 iterations gives 100 microseconds.
  double k = 1.0 / static_cast<double>(std::max<int64_t>(n, 1));
  state.counters["bare_us"] = tb * k * 1e6;
  state.counters["ours_us"] = to * k * 1e6;
  state.counters["ratio"] = tb > 0 ? to / tb : 0;
  // The library may call a case several times while it looks for an iteration count; each call
  // overwrites the last, so the table shows the final one.
  Summary()[key] = {tb * k, to * k};
}

// ---------------------------------------------------------------- bare Bullet world

struct Bare {
  // The order of these members matters: the dispatcher takes the configuration, and the world
  // takes all four above it. Shapes come before objects and objects before constraints, so that
  // each is destroyed after what uses it.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  std::vector<std::unique_ptr<btTypedConstraint>> constraints;
  // The same damping our bodies get from an angular drag of 0.05 at 0.02 s steps.
  float angularDamping = 1.0f - std::pow(1.0f - 0.05f * kDt, 1.0f / kDt);

  Bare() {
    world.setGravity(btVector3(0, -9.81f, 0));
    // Bullet then skips the bounds of sleeping objects in each step instead of recomputing them
    // for all.
    world.setForceUpdateAllAabbs(false);
  }
  // The vectors are declared after the world and so die before it. What they own is therefore
  // taken out of the world first, the constraints ahead of the bodies they hold.
  ~Bare() {
    for (auto& c : constraints) world.removeConstraint(c.get());
    for (auto& o : objects) world.removeCollisionObject(o.get());
  }
  // Takes ownership of a new shape and hands back the plain pointer, so many bodies can share it.
  // A body does not free its shape.
  btCollisionShape* Keep(btCollisionShape* s) {
    shapes.emplace_back(s);
    return s;
  }
  // Adds an immovable collision object, not a rigid body. The shape should already have gone
  // through Keep(); only the object is owned here.
  void Static(btCollisionShape* s, const btVector3& p, const btQuaternion& q = btQuaternion::getIdentity()) {
    auto* o = new btCollisionObject();
    o->setCollisionShape(s);
    o->setWorldTransform(btTransform(q, p));
    o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    o->setFriction(std::sqrt(0.6f));  // materials meet as a product here, as an average in ours
    objects.emplace_back(o);
    world.addCollisionObject(o);
  }
  // Adds a dynamic box-like body without rotation and returns a pointer the world struct still
  // owns. The mass has to be above zero, since Bullet treats zero as static.
  btRigidBody* Body(btCollisionShape* s, float mass, const btVector3& p, bool sleeps = false) {
    btVector3 inertia;
    // Bullet does not work out the inertia by itself; left at zero, the body would not turn under
    // contacts.
    s->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, s, inertia);
    auto* b = new btRigidBody(info);
    b->setWorldTransform(btTransform(btQuaternion::getIdentity(), p));
    // Bullet scales the spin by (1 - damping) to the power of the step. The value is about 0.0488,
    // and 0.9512 to the power of 0.02 is 0.999, the loss of 0.05 x 0.02 per step that a drag of
    // 0.05 asks for.
    b->setDamping(0, angularDamping);
    // About 0.775, so two such surfaces multiply to a friction of 0.6.
    b->setFriction(std::sqrt(0.6f));
    // No speed is below zero, so a threshold of 0 keeps the body awake and each timed step does
    // the full work.
    float still = sleeps ? 0.1f : 0.0f;
    b->setSleepingThresholds(still, still);
    objects.emplace_back(b);
    world.addRigidBody(b);
    return b;
  }
  // With zero substeps Bullet makes exactly one step of the given length, with no accumulator that
  // could run none or several.
  void Step() { world.stepSimulation(kDt, 0, kDt); }
};

// ---------------------------------------------------------------- boxes

// A grid of boxes resting on the ground, kept awake.
Vector3 BoxSpot(int i, int n) {
  // The smallest square that holds n boxes: 300 gives 18 a side. Box 20 of 300 is in column 2, row
  // 1, at x = -17 and z = -18.5. The spacing of 1.5 m keeps the boxes apart.
  int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
  return {static_cast<float>(i % side) * 1.5f - 20, 0.5f, static_cast<float>(i / side) * 1.5f - 20};
}

// Builds the same grid in both worlds, lets each settle and then compares one step of each.
void BM_StepBoxes(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  Bare b;
  // Bullet takes half extents, our colliders full sizes: (100, 0.5, 100) here is the same slab as
  // {200, 1, 200} below.
  b.Static(b.Keep(new btBoxShape(btVector3(100, 0.5f, 100))), btVector3(0, -0.5f, 0));
  btCollisionShape* box = b.Keep(new btBoxShape(btVector3(0.5f, 0.5f, 0.5f)));
  for (int i = 0; i < n; ++i) {
    Vector3 p = BoxSpot(i, n);
    b.Body(box, 1, btVector3(p.x, p.y, p.z));
  }

  test::Harness h;
  GameObject& ground = h.Create("Ground");
  ground.transform()->SetPosition({0, -0.5f, 0});
  ground.AddComponent<BoxCollider>()->SetSize({200, 1, 200});
  for (int i = 0; i < n; ++i) {
    GameObject& g = h.Create("Box");
    g.transform()->SetPosition(BoxSpot(i, n));
    g.AddComponent<BoxCollider>();
    g.AddComponent<Rigidbody>()->SetSleepThreshold(0);  // stay awake
  }
  auto& world = physics::World::Of(h.engine());
  // Six simulated seconds, untimed, so that the contacts are at rest when the comparison starts.
  for (int i = 0; i < 300; ++i) {
    b.Step();
    world.Step(kDt);
  }
  Compare(state, "step " + std::to_string(n) + " boxes", [&] { b.Step(); }, [&] { world.Step(kDt); });
  // Touching pairs in our world after the run, which shows how much contact work the step held.
  state.counters["pairs"] = world.stats().touchingPairs;
}

// ---------------------------------------------------------------- rays

Vector3 RayBoxAt(int i) {
  // Twenty rows of 25 boxes, 4 m apart along x and 5 m along z, with the height rising by 1 m a
  // row and starting over after four. Box 130 is in column 5, row 5, at (-30, 1.5, -25).
  return {static_cast<float>(i % 25) * 4 - 50, 0.5f + static_cast<float>((i / 25) % 4), static_cast<float>(i / 25) * 5 - 50};
}
// Ray i depends on i alone, so both versions cast the very same rays. They start on a circle of 30
// m radius, 0.5 to 2.5 m up, and point slightly down: ray 0 leaves (0, 1.5, 30) along +x.
void RayFrom(int i, Vector3& from, Vector3& dir) {
  float a = static_cast<float>(i) * 0.37f;
  from = {std::sin(a) * 30, 1.5f + std::sin(a * 3.1f), std::cos(a) * 30};
  dir = Vector3(std::cos(a * 1.7f), -0.05f, std::sin(a * 1.3f)).normalized();
}

// Casts the same 1000 rays through the same 500 boxes in both worlds. Neither world is stepped, so
// only the queries are timed.
void BM_Rays(benchmark::State& state) {
  Bare b;
  btCollisionShape* box = b.Keep(new btBoxShape(btVector3(1, 0.5f, 1)));
  for (int i = 0; i < 500; ++i) {
    Vector3 p = RayBoxAt(i);
    b.Static(box, btVector3(p.x, p.y, p.z));
  }
  b.world.updateAabbs();

  test::Harness h;
  for (int i = 0; i < 500; ++i) {
    GameObject& g = h.Create("Box");
    g.transform()->SetPosition(RayBoxAt(i));
    g.AddComponent<BoxCollider>()->SetSize({2, 1, 2});
  }
  // The boxes were placed without a physics step, so their transforms have to be passed to the
  // physics world before the first ray.
  Physics::SyncTransforms();

  int bareHits = 0, ourHits = 0;
  Compare(
      state, "1000 rays, 500 boxes",
      [&] {
        for (int i = 0; i < 1000; ++i) {
          Vector3 f, d;
          RayFrom(i, f, d);
          // The direction has length 1, so the ray is 100 m long, the same as the distance given
          // to our query.
          btVector3 from(f.x, f.y, f.z), to = from + btVector3(d.x, d.y, d.z) * 100;
          btCollisionWorld::ClosestRayResultCallback cb(from, to);
          // Selects Bullet's GJK convex cast for rays against convex shapes in place of its
          // default subsimplex cast. The two differ in cost and precision, so changing the flag
          // changes the baseline.
          cb.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
          b.world.rayTest(from, to, cb);
          bareHits += cb.hasHit() ? 1 : 0;
        }
      },
      [&] {
        RaycastHit hit;
        for (int i = 0; i < 1000; ++i) {
          Vector3 f, d;
          RayFrom(i, f, d);
          ourHits += Physics::Raycast(f, d, hit, 100) ? 1 : 0;
        }
      });
  // Compares the totals over all iterations: 1 means the same number of hits, not that each ray
  // met the same box.
  state.counters["hits_equal"] = bareHits == ourHits ? 1 : 0;
}

// ---------------------------------------------------------------- vehicles

using benchsupport::BareCar;

// Five rows of ten cars, 8 m apart along x and 12 m along z. Car 23 stands at x = -16, z = -6.
Vector3 CarSpot(int i) { return {static_cast<float>(i % 10) * 8 - 40, 0.6f, static_cast<float>(i / 10) * 12 - 30}; }
// Wheel positions relative to the body, shared by both worlds so the cars have the same track and
// wheelbase.
const Vector3 kMounts[4] = {{-0.85f, 0, 1.35f}, {0.85f, 0, 1.35f}, {-0.85f, 0, -1.35f}, {0.85f, 0, -1.35f}};

// Fifty cars of 1500 kg standing on their wheels in each world, one step compared.
void BM_StepVehicles(benchmark::State& state) {
  Bare b;
  b.Static(b.Keep(new btBoxShape(btVector3(300, 0.5f, 300))), btVector3(0, -0.5f, 0));
  // The chassis box sits 0.35 above the body's origin, the centre of mass at the origin.
  auto* chassis = new btCompoundShape(false);
  // A compound shape does not own its children, so the box goes through Keep() as well as the
  // compound itself.
  chassis->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.35f, 0)),
                         b.Keep(new btBoxShape(btVector3(0.9f, 0.25f, 2))));
  b.Keep(chassis);
  std::vector<BareCar> cars(50);
  for (int i = 0; i < 50; ++i) {
    Vector3 p = CarSpot(i);
    // The bare car only borrows the body; the world struct frees it.
    cars[static_cast<size_t>(i)].body = b.Body(chassis, 1500, btVector3(p.x, p.y, p.z));
    for (int k = 0; k < 4; ++k) cars[static_cast<size_t>(i)].mounts[k] = btVector3(kMounts[k].x, kMounts[k].y, kMounts[k].z);
  }
  // The wheels act on the bodies first and the world then integrates the result. The warm-up and
  // the timing share this one lambda, so they cannot drift apart.
  auto bareStep = [&] {
    for (auto& c : cars) c.Step(b.world);
    b.Step();
  };

  test::Harness h;
  GameObject& ground = h.Create("Ground");
  ground.transform()->SetPosition({0, -0.5f, 0});
  ground.AddComponent<BoxCollider>()->SetSize({600, 1, 600});
  for (int i = 0; i < 50; ++i) {
    GameObject& g = h.Create("Car");
    g.transform()->SetPosition(CarSpot(i));
    auto* box = g.AddComponent<BoxCollider>();
    // The same offset as the child of the compound shape above.
    box->SetCenter({0, 0.35f, 0});
    box->SetSize({1.8f, 0.5f, 4});
    auto* rb = g.AddComponent<Rigidbody>();
    rb->SetMass(1500);
    // Set by hand because the only box sits above the origin, while the bare body has its centre
    // of mass at the origin.
    rb->SetCenterOfMass({0, 0, 0});
    rb->SetSleepThreshold(0);
    for (int k = 0; k < 4; ++k) {
      GameObject& w = h.Create("Wheel", &g);
      w.transform()->SetLocalPosition(kMounts[k]);
      w.AddComponent<WheelCollider>()->radius = 0.35f;
    }
  }
  auto& world = physics::World::Of(h.engine());
  for (int i = 0; i < 300; ++i) {
    bareStep();
    world.Step(kDt);
  }
  Compare(state, "step 50 vehicles", bareStep, [&] { world.Step(kDt); });
}

// ---------------------------------------------------------------- ragdolls

// Eleven limbs: pelvis, spine, head, two upper and lower arms, two upper and lower legs.
struct Limb {
  // Used only to name our objects; the bare bodies have no names.
  const char* name;
  Vector3 at;     // centre, relative to the ragdoll
  Vector3 size;   // box
  int parent;     // -1 for the pelvis
  Vector3 joint;  // joint point, relative to the ragdoll
  // True for the elbows and knees, which bend about one axis. The other joints swing and twist
  // within a cone.
  bool hinge;
};
// A parent is an index into this table: ForearmL, at index 4, hangs from 3, ArmL. A row put in the
// middle shifts the later indices, and the loops below count on eleven rows with the pelvis first.
const Limb kLimbs[11] = {
    {"Pelvis", {0, 1.0f, 0}, {0.35f, 0.25f, 0.2f}, -1, {}, false},
    {"Spine", {0, 1.35f, 0}, {0.4f, 0.45f, 0.22f}, 0, {0, 1.12f, 0}, false},
    {"Head", {0, 1.75f, 0}, {0.22f, 0.25f, 0.22f}, 1, {0, 1.6f, 0}, false},
    {"ArmL", {-0.4f, 1.5f, 0}, {0.3f, 0.1f, 0.1f}, 1, {-0.25f, 1.5f, 0}, false},
    {"ForearmL", {-0.72f, 1.5f, 0}, {0.3f, 0.09f, 0.09f}, 3, {-0.56f, 1.5f, 0}, true},
    {"ArmR", {0.4f, 1.5f, 0}, {0.3f, 0.1f, 0.1f}, 1, {0.25f, 1.5f, 0}, false},
    {"ForearmR", {0.72f, 1.5f, 0}, {0.3f, 0.09f, 0.09f}, 5, {0.56f, 1.5f, 0}, true},
    {"LegL", {-0.1f, 0.68f, 0}, {0.14f, 0.38f, 0.14f}, 0, {-0.1f, 0.88f, 0}, false},
    {"ShinL", {-0.1f, 0.26f, 0}, {0.12f, 0.4f, 0.12f}, 7, {-0.1f, 0.47f, 0}, true},
    {"LegR", {0.1f, 0.68f, 0}, {0.14f, 0.38f, 0.14f}, 0, {0.1f, 0.88f, 0}, false},
    {"ShinR", {0.1f, 0.26f, 0}, {0.12f, 0.4f, 0.12f}, 9, {0.1f, 0.47f, 0}, true},
};
// Five rows of six, 2.5 m apart. With its arms out a ragdoll is about 1.74 m wide, so none touch
// at the start. The shins end 0.36 m above the ground, so each ragdoll drops and folds during the
// warm-up.
Vector3 RagdollSpot(int i) { return {static_cast<float>(i % 6) * 2.5f - 6, 0.3f, static_cast<float>(i / 6) * 2.5f - 6}; }

// Builds thirty ragdolls from kLimbs in both worlds, with joints and limits matched, and compares
// one step.
void BM_StepRagdolls(benchmark::State& state) {
  Bare b;
  b.Static(b.Keep(new btBoxShape(btVector3(100, 0.5f, 100))), btVector3(0, -0.5f, 0));
  std::vector<btCollisionShape*> shapes;
  // One shape per limb, shared by the thirty ragdolls; halved because Bullet takes half extents.
  for (const Limb& p : kLimbs) shapes.push_back(b.Keep(new btBoxShape(btVector3(p.size.x, p.size.y, p.size.z) * 0.5f)));
  for (int r = 0; r < 30; ++r) {
    Vector3 o = RagdollSpot(r);
    btRigidBody* bodies[11];
    for (int i = 0; i < 11; ++i) {
      Vector3 c = o + kLimbs[i].at;
      bodies[i] = b.Body(shapes[static_cast<size_t>(i)], 5, btVector3(c.x, c.y, c.z));
    }
    // Starts at 1, as the pelvis has no parent to be joined to.
    for (int i = 1; i < 11; ++i) {
      const Limb& p = kLimbs[i];
      btRigidBody* child = bodies[i];
      btRigidBody* parent = bodies[p.parent];
      Vector3 j = o + p.joint;
      // The joint's frame in world space. Multiplied by each body's inverse transform, it becomes
      // the same point seen from both bodies, so the joint starts without strain.
      btTransform frame(btQuaternion::getIdentity(), btVector3(j.x, j.y, j.z));
      if (p.hinge) {
        // Bullet hinges turn about the z axis of their frame. A quarter turn about y lays it along
        // x, the axis our hinge is given below.
        btTransform f(btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI), frame.getOrigin());  // z to x
        auto* h = new btHingeConstraint(*child, *parent, child->getWorldTransform().inverse() * f,
                                        parent->getWorldTransform().inverse() * f);
        // From -2 rad, about -115 degrees, to 0, the same range as our limits below. The other
        // three numbers are Bullet's defaults for softness, bias and relaxation.
        h->setLimit(-2.0f, 0.0f, 0.9f, 0.3f, 1.0f);
        b.constraints.emplace_back(h);
      } else {
        auto* c = new btConeTwistConstraint(*child, *parent, child->getWorldTransform().inverse() * frame,
                                            parent->getWorldTransform().inverse() * frame);
        // Swing of 0.6 rad and twist of 0.5 rad, about 34 and 28 degrees, the limits our joint
        // gets below.
        c->setLimit(0.6f, 0.6f, 0.5f);
        b.constraints.emplace_back(c);
      }
      // Both branches have just appended their joint, so back() is the new one. The flag stops the
      // two linked bodies from colliding with each other.
      b.world.addConstraint(b.constraints.back().get(), true);
    }
  }

  test::Harness h;
  GameObject& ground = h.Create("Ground");
  ground.transform()->SetPosition({0, -0.5f, 0});
  ground.AddComponent<BoxCollider>()->SetSize({200, 1, 200});
  for (int r = 0; r < 30; ++r) {
    Vector3 o = RagdollSpot(r);
    GameObject* parts[11];
    for (int i = 0; i < 11; ++i) {
      GameObject& g = h.Create(kLimbs[i].name);
      g.transform()->SetPosition(o + kLimbs[i].at);
      g.AddComponent<BoxCollider>()->SetSize(kLimbs[i].size);
      auto* rb = g.AddComponent<Rigidbody>();
      rb->SetMass(5);
      rb->SetSleepThreshold(0);
      parts[i] = &g;
    }
    for (int i = 1; i < 11; ++i) {
      const Limb& p = kLimbs[i];
      // Relative to the child's centre, which works as a plain difference because no limb is
      // rotated yet. For ForearmL it is -0.56 - (-0.72) = 0.16 m towards the body.
      Vector3 anchor = p.joint - p.at;
      Rigidbody* parent = parts[p.parent]->GetComponent<Rigidbody>();
      if (p.hinge) {
        auto* j = parts[i]->AddComponent<HingeJoint>();
        j->SetConnectedBody(parent);
        j->SetAnchor(anchor);
        j->SetAxis({1, 0, 0});
        j->SetUseLimits(true);
        j->SetLimits({-115, 0, 0});
      } else {
        auto* j = parts[i]->AddComponent<CharacterJoint>();
        j->SetConnectedBody(parent);
        j->SetAnchor(anchor);
        j->SetAxis({1, 0, 0});
        j->swing1Limit.limit = 34;
        j->swing2Limit.limit = 34;
        j->lowTwistLimit.limit = -28;
        j->highTwistLimit.limit = 28;
      }
    }
  }
  auto& world = physics::World::Of(h.engine());
  for (int i = 0; i < 300; ++i) {
    b.Step();
    world.Step(kDt);
  }
  Compare(state, "step 30 ragdolls", [&] { b.Step(); }, [&] { world.Step(kDt); });
}

// ---------------------------------------------------------------- ragdolls of the rig

// Ragdolls of the humanoid rig made by the ragdoll builder (ten, and fifteen: the pedestrian limit plus five
// dropped police drivers), against the same bodies, shapes, joints and ignored pairs made directly in Bullet
// (copied from ours once), settling on a floor.
void BM_StepRigRagdolls(benchmark::State& state) {
  // Declared before the bare world and so destroyed after it, which matters here: the copies use
  // the shapes of our bodies.
  test::Harness h;
  GameObject& ground = h.Create("Ground");
  ground.transform()->SetPosition({0, -0.5f, 0});
  ground.AddComponent<BoxCollider>()->SetSize({200, 1, 200});
  auto rig = anim::RigAsset::Load("Animation/Rigs/Humanoid");
  std::vector<Ragdoll> ragdolls;
  const int count = static_cast<int>(state.range(0));
  for (int r = 0; r < count; ++r) {
    GameObject& go = h.Create("Ragdoll");
    go.transform()->SetPosition({static_cast<float>(r % 5) * 3 - 6, 0.3f, static_cast<float>(r / 5) * 3});
    // Tilted, and each turned 36 degrees further than the last, so they land in different ways;
    // the eleventh has the heading of the first again.
    go.transform()->SetRotation(Quaternion::Euler(60, static_cast<float>(r) * 36, 0));
    anim::BuildRig(go, *rig);
    ragdolls.push_back(Ragdoll::Build(go));
  }
  auto& world = physics::World::Of(Engine::Current());
  // Without this step there would be nothing in our Bullet world to copy.
  world.Step(kDt);  // bodies and joints made

  Bare b;
  b.Static(b.Keep(new btBoxShape(btVector3(100, 0.5f, 100))), btVector3(0, -0.5f, 0));
  // Leads from each of our bodies to its copy, for the joints, the ignored pairs and the speeds at
  // the end.
  std::map<const btRigidBody*, btRigidBody*> twin;
  auto& ours = world.impl().world;
  for (int i = 0; i < ours.getNumCollisionObjects(); ++i) {
    auto* src = btRigidBody::upcast(ours.getCollisionObjectArray()[i]);
    // Skips what is not a rigid body or has infinite mass, such as the floor, which the bare world
    // already has.
    if (!src || src->getInvMass() == 0) continue;
    btVector3 inertia = src->getLocalInertia();
    // Takes the shape by pointer instead of copying it, so both worlds collide exactly the same
    // geometry.
    btRigidBody::btRigidBodyConstructionInfo info(1.0f / src->getInvMass(), nullptr, src->getCollisionShape(), inertia);
    auto* d = new btRigidBody(info);
    d->setWorldTransform(src->getWorldTransform());
    // Read from our body, not taken from the constants in Bare::Body(), so the copy follows
    // whatever the ragdoll builder has set.
    d->setDamping(src->getLinearDamping(), src->getAngularDamping());
    d->setFriction(src->getFriction());
    d->setSleepingThresholds(src->getLinearSleepingThreshold(), src->getAngularSleepingThreshold());
    b.objects.emplace_back(d);
    b.world.addRigidBody(d);
    twin[src] = d;
  }
  for (int i = 0; i < ours.getNumConstraints(); ++i) {
    btTypedConstraint* c = ours.getConstraint(i);
    // Relies on each joint linking two dynamic bodies, which the loop above has copied.
    btRigidBody* a = twin[&c->getRigidBodyA()];
    btRigidBody* o = twin[&c->getRigidBodyB()];
    if (auto* ct = dynamic_cast<btConeTwistConstraint*>(c)) {
      auto* n = new btConeTwistConstraint(*a, *o, ct->getAFrame(), ct->getBFrame());
      n->setLimit(ct->getSwingSpan1(), ct->getSwingSpan2(), ct->getTwistSpan());
      b.constraints.emplace_back(n);
    } else if (auto* hg = dynamic_cast<btHingeConstraint*>(c)) {
      auto* n = new btHingeConstraint(*a, *o, hg->getAFrame(), hg->getBFrame());
      n->setLimit(hg->getLowerLimit(), hg->getUpperLimit(), 0.9f, 0.3f, 1.0f);
      b.constraints.emplace_back(n);
    } else {
      // Leaves other kinds of joint out. It has to skip the lines below too, or back() would add
      // the previous joint a second time.
      continue;
    }
    b.world.addConstraint(b.constraints.back().get(), true);
  }
  // The limbs of one ragdoll pass through each other in both worlds.
  for (Ragdoll& r : ragdolls) {
    // Collects the copies of this ragdoll's limbs, matched through the pointer our Bullet bodies
    // carry back to their Rigidbody.
    std::vector<btRigidBody*> own;
    for (auto& [name, body] : r.bodies())
      for (auto& [src, d] : twin)
        if (src->getUserPointer() == body.get()) own.push_back(d);
    // Goes through each pair in both orders, so each limb lists all the others.
    for (btRigidBody* x : own)
      for (btRigidBody* y : own)
        if (x != y) x->setIgnoreCollisionCheck(y, true);
  }
  // No warm-up comes before this, so the fall and the settling are part of what is timed.
  Compare(state, "step " + std::to_string(count) + " rig ragdolls", [&] { b.Step(); }, [&] { world.Step(kDt); });
  // The fastest limb of each world after the last step. A large value shows ragdolls that have not
  // settled, whose step time then describes another kind of load.
  float fastest = 0;
  for (Ragdoll& r : ragdolls) fastest = std::max(fastest, r.maxSpeed());
  state.counters["fastest_limb"] = fastest;
  float bareFastest = 0;
  for (auto& [src, d] : twin) bareFastest = std::max(bareFastest, d->getLinearVelocity().length());
  state.counters["fastest_bare_limb"] = bareFastest;
}

}  // namespace

// A fixed count, because the load changes as the ragdolls fall: 300 steps always cover the same
// six seconds of motion.
BENCHMARK(BM_StepRigRagdolls)->Arg(10)->Arg(15)->Iterations(300)->Unit(benchmark::kMicrosecond);
// The three sizes show how the ratio changes with the number of bodies.
BENCHMARK(BM_StepBoxes)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Rays)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepVehicles)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepRagdolls)->Unit(benchmark::kMicrosecond);
