// Five police cars at five stars chasing the player through ten parked traffic cars. Their autopilots' logic
// in one physics step (the five steps called by hand), and the physics step that dispatches the 25 sensor
// triggers' stays to them against bare Bullet stepping the same bodies, with the sensors as objects without
// contact response riding their cars and their overlapping pairs walked after the step (ratio = ours / bare).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "../engine/physics/WorldImpl.h"  // the cars' bodies, copied into the bare world
#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/CharacterController/PlayerInitializer.h"
#include "Game/Character/CharacterController/PlayerManager.h"
#include "Game/Character/CharacterController/FactionsManager.h"
#include "Game/Character/PlayerInteractionsManager.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "Game/Traffic/TrafficManager.h"
#include "Game/Vehicle/Autopilot.h"
#include "Game/Vehicle/DrivableVehicle.h"
#include "eng/physics/Collider.h"
#include "eng/physics/PhysicsTypes.h"
#include "eng/physics/Rigidbody.h"
#include "eng/physics/World.h"
#include "eng/test/Harness.h"

namespace {

using namespace eng;
using Clock = std::chrono::steady_clock;
constexpr float kDt = 0.02f;
constexpr int kTraffic = 10;
constexpr int kPolice = 5;

struct Figures {
  double logic = 0, bare = 0, ours = 0;
};
Figures& Summary() {
  static Figures f;
  static bool hooked = [] {
    std::atexit([] {
      const Figures& s = Summary();
      std::printf("\n5 police autopilots, 10 traffic cars: logic %.2f us a step (at most 300); step with the 25 sensors' "
                  "stays: bare %.2f us, ours %.2f us, ratio %.3f (at most 1.15)\n",
                  s.logic * 1e6, s.bare * 1e6, s.ours * 1e6, s.bare > 0 ? s.ours / s.bare : 0.0);
    });
    return true;
  }();
  (void)hooked;
  return f;
}

// The player standing at the far end of a street of parked sedans; five police cars behind them, chasing.
struct Chase {
  test::Harness h;
  std::vector<Game::Vehicle::Autopilot*> pilots;

  Chase() {
    GameObject& hub = h.Create("Hub");
    hub.AddComponent<Game::Character::CharacterController::FactionsManager>();
    h.CreateWith<Game::GlobalComponent::PoolManager>("PoolManager");
    h.CreateWith<Game::Character::PlayerInteractionsManager>("Interactions");
    GameObject& ground = h.Create("Road");
    ground.SetLayer(LayerMask::NameToLayer("Terrain"));
    ground.transform()->SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>()->SetSize({400, 1, 400});
    GameObject* hero = Instantiate(h.engine().LoadTemplate("Prefabs/Characters/Player"), {0, 0, 80}, Quaternion::identity());
    if (!hero->GetComponent<Game::Character::CharacterController::PlayerInitializer>())
      hero->AddComponent<Game::Character::CharacterController::PlayerInitializer>();
    auto* players = &h.CreateWith<Game::Character::CharacterController::PlayerManager>("PlayerManager");
    players->Player = hero->GetComponent<Game::Character::CharacterController::Player>();
    auto* traffic = &h.CreateWith<Game::Traffic::TrafficManager>("TrafficManager");
    traffic->CopVehiclePrefab = h.engine().LoadTemplate("Prefabs/Vehicles/PoliceCar");
    traffic->CopDriverPrefab = h.engine().LoadTemplate("Prefabs/Characters/CopDriver");
    traffic->CopAutopilotPrefab = h.engine().LoadTemplate("Prefabs/Vehicles/PoliceAutopilot");
    GameObject* sedan = h.engine().LoadTemplate("Prefabs/Vehicles/Sedan");
    for (int i = 0; i < kTraffic; ++i)
      Instantiate(sedan, {static_cast<float>(i % 2) * 6 - 3, 0.45f, static_cast<float>(i / 2) * 9 + 10}, Quaternion::identity());
    for (int i = 0; i < kPolice; ++i) {
      auto* car = traffic->SpawnCopVehicle({static_cast<float>(i) * 4 - 8, 0.45f, -10}, Quaternion::identity());
      auto* pilot = car->GetComponentInChildren<Game::Vehicle::Autopilot>();
      pilot->SetEnabled(false);  // stepped by hand, timed
      pilots.push_back(pilot);
    }
    for (int i = 0; i < 25; ++i) StepAll();  // the sensors grow with speed; the chase runs into the street
  }
  void Logic() {
    for (auto* p : pilots) p->FixedUpdate();
  }
  void StepAll() {
    Logic();
    h.FixedSteps(1);
  }
};

// The same bodies in a bare world: shapes shared, poses, masses, inertia, damping and flags copied. The cars'
// triggers (source box and water sensor) are there too, doing what ours do: objects with no contact response
// carried with their body before each step, kept off their own body, the same layer rule as a filter, their
// old points dropped before the step, and their overlap pairs collected after it.
struct Bare {
  // What a filter needs of each object: its layer bits and the layers they meet, its body, what it is.
  struct Info {
    uint32_t bits = 0, meets = 0;
    const btCollisionObject* body = nullptr;  // own (a body) or the one a trigger rides on
    bool trigger = false, dynamic = false;
  };
  struct Filter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
      auto* a = static_cast<const Info*>(static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
      auto* b = static_cast<const Info*>(static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
      if (!a || !b) return true;
      if (!a->body && !b->body) return false;
      if (a->body && a->body == b->body) return false;
      if (!a->trigger && !b->trigger && !a->dynamic && !b->dynamic) return false;
      return (a->meets & b->bits) != 0;
    }
  };
  struct Rider {
    btCollisionObject* object;
    const btRigidBody* body;
    btTransform local;  // the trigger's pose in its body's
  };
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  Filter filter;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  std::vector<std::unique_ptr<Info>> infos;
  std::vector<Rider> riders;
  std::vector<std::pair<const btCollisionObject*, btCollisionObject*>> copies;  // ours -> bare

  explicit Bare(physics::WorldImpl& ours) {
    ours.Sync(true);  // our triggers to the bodies' last poses, as our next step would put them first
    btDiscreteDynamicsWorld& src = ours.world;
    world.setGravity(src.getGravity());
    world.setForceUpdateAllAabbs(false);
    world.getPairCache()->setOverlapFilterCallback(&filter);
    auto info = [&](const btCollisionObject* o) {
      auto in = std::make_unique<Info>();
      in->bits = physics::WorldImpl::LayerBits(o);
      for (int l = 0; l < 32; ++l)
        if ((in->bits >> l) & 1u) in->meets |= ours.matrix[static_cast<size_t>(l)];
      Info* raw = in.get();
      infos.push_back(std::move(in));
      return raw;
    };
    for (int i = 0; i < src.getNumCollisionObjects(); ++i) {
      btCollisionObject* o = src.getCollisionObjectArray()[i];
      if (auto* body = btRigidBody::upcast(o); body && body->getInvMass() > 0) {
        btRigidBody::btRigidBodyConstructionInfo ci(1.0f / body->getInvMass(), nullptr, body->getCollisionShape(),
                                                    body->getLocalInertia());
        auto* d = new btRigidBody(ci);
        d->setWorldTransform(body->getWorldTransform());
        d->setLinearVelocity(body->getLinearVelocity());
        d->setAngularVelocity(body->getAngularVelocity());
        d->setDamping(body->getLinearDamping(), body->getAngularDamping());
        d->setFriction(body->getFriction());
        d->setCollisionFlags(body->getCollisionFlags());
        d->setSleepingThresholds(body->getLinearSleepingThreshold(), body->getAngularSleepingThreshold());
        d->forceActivationState(body->getActivationState());  // a settled heap sleeps in both
        d->setDeactivationTime(body->getDeactivationTime());
        Info* in = info(o);
        in->body = d;
        in->dynamic = true;
        d->setUserPointer(in);
        objects.emplace_back(d);
        copies.emplace_back(o, d);
        world.addRigidBody(d);
      }
    }
    for (int i = 0; i < src.getNumCollisionObjects(); ++i) {
      btCollisionObject* o = src.getCollisionObjectArray()[i];
      if (btRigidBody::upcast(o)) continue;
      auto* d = new btCollisionObject();
      d->setCollisionShape(o->getCollisionShape());
      d->setWorldTransform(o->getWorldTransform());
      d->setCollisionFlags(o->getCollisionFlags());
      d->setFriction(o->getFriction());
      Info* in = info(o);
      in->trigger = (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
      // A collider on a body rides on that body's copy.
      auto* c = static_cast<const Collider*>(o->getUserPointer());
      if (const Rigidbody* rb = c ? c->attachedRigidbody() : nullptr) {
        const btCollisionObject* ourBody = ours.BodyOf(*rb);
        for (auto& [from, to] : copies)
          if (from == ourBody) {
            in->body = to;
            riders.push_back({d, static_cast<const btRigidBody*>(to), to->getWorldTransform().inverse() * o->getWorldTransform()});
          }
      }
      d->setUserPointer(in);
      objects.emplace_back(d);
      world.addCollisionObject(d);
    }
  }
  ~Bare() {
    for (int i = world.getNumCollisionObjects() - 1; i >= 0; --i) world.removeCollisionObject(world.getCollisionObjectArray()[i]);
  }
  // Triggers to their bodies and their old points gone; a step; then every touching manifold's strength along
  // its first normal, as the collision step reads it, and the triggers' overlaps.
  float Step() {
    for (Rider& r : riders)
      if (r.body->isActive()) {
        btTransform to = r.body->getWorldTransform() * r.local;
        r.object->setWorldTransform(to);
        r.object->setInterpolationWorldTransform(to);
        world.updateSingleAabb(r.object);
      }
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
      btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      if (m->getNumContacts() && ((m->getBody0()->getCollisionFlags() | m->getBody1()->getCollisionFlags()) &
                                  btCollisionObject::CF_NO_CONTACT_RESPONSE))
        m->clearManifold();
    }
    world.stepSimulation(kDt, 0, kDt);
    float sum = 0;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
      btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      int points = m->getNumContacts();
      if (points == 0) continue;
      if ((m->getBody0()->getCollisionFlags() | m->getBody1()->getCollisionFlags()) &
          btCollisionObject::CF_NO_CONTACT_RESPONSE) {
        for (int k = 0; k < points; ++k)
          if (m->getContactPoint(k).getDistance() < 0) {
            sum += 1;
            ++overlaps;
            ++pairs;
            break;
          }
        continue;
      }
      ++pairs;
      auto* a = btRigidBody::upcast(m->getBody0());
      auto* b = btRigidBody::upcast(m->getBody1());
      btVector3 va = a ? a->getLinearVelocity() : btVector3(0, 0, 0);
      btVector3 vb = b ? b->getLinearVelocity() : btVector3(0, 0, 0);
      const btManifoldPoint& p = m->getContactPoint(0);
      sum += std::fabs((vb - va).dot(p.m_normalWorldOnB));
    }
    return sum;
  }
  int64_t overlaps = 0, pairs = 0;  // trigger overlaps; all touching manifolds
};

void BM_FivePoliceAutopilotsLogic(benchmark::State& state) {
  Chase chase;
  double t = 0;
  int64_t n = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    chase.Logic();
    t += std::chrono::duration<double>(Clock::now() - t0).count();
    chase.h.FixedSteps(1);
    ++n;
  }
  Summary().logic = t / static_cast<double>(std::max<int64_t>(n, 1));
  state.counters["logic_us"] = Summary().logic * 1e6;
}

void BM_SensorStaysOneStep(benchmark::State& state) {
  Chase chase;
  auto& world = physics::World::Of(chase.h.engine());
  Bare bare(world.impl());
  for (int i = 0; i < 20; ++i) {
    bare.Step();
    world.Step(kDt);
  }
  double tb = 0, to = 0;
  int64_t n = 0;
  float sink = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    if (n % 2 == 0) {
      sink += bare.Step();
      auto t1 = Clock::now();
      world.Step(kDt);
      auto t2 = Clock::now();
      tb += std::chrono::duration<double>(t1 - t0).count();
      to += std::chrono::duration<double>(t2 - t1).count();
    } else {
      world.Step(kDt);
      auto t1 = Clock::now();
      sink += bare.Step();
      auto t2 = Clock::now();
      to += std::chrono::duration<double>(t1 - t0).count();
      tb += std::chrono::duration<double>(t2 - t1).count();
    }
    ++n;
  }
  benchmark::DoNotOptimize(sink);
  double k = 1.0 / static_cast<double>(std::max<int64_t>(n, 1));
  int ourOverlaps = 0;
  for (const auto& p : world.impl().touching) ourOverlaps += p.a->isTrigger() || p.b->isTrigger();
  state.counters["bare_us"] = tb * k * 1e6;
  state.counters["ours_us"] = to * k * 1e6;
  state.counters["ratio"] = tb > 0 ? to / tb : 0;
  state.counters["our_overlaps"] = ourOverlaps;
  state.counters["bare_overlaps"] = static_cast<double>(bare.overlaps) * k;
  Summary().bare = tb * k;
  Summary().ours = to * k;
}

}  // namespace

BENCHMARK(BM_FivePoliceAutopilotsLogic)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SensorStaysOneStep)->Unit(benchmark::kMicrosecond);
