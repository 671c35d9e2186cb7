// The city's most cars at once: 20 sedans (10 traffic cars, five police cars at five stars, three
// transforming cars, the player's and the garage's), eight of them piled up in a heap. One physics step with
// its contacts dispatched to the cars' collision steps, against bare Bullet stepping the same bodies and
// walking the same manifolds as a collision step would (ratio = ours / bare); and the cars' own steps
// (20 vehicle physics steps plus a collision step for each piled car) on their own. Then the same 20 cars
// driving in lanes, on their 80 wheels: one under CarController at full throttle, 19 under a speed-holding
// torque law standing in for the traffic driver, against bare Bullet with the same bodies, the same laws and
// the same wheel rays.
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
#include "Game/Character/PlayerInteractionsManager.h"
#include "Game/GlobalComponent/PointSoundManager.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "Game/Vehicle/CarController.h"
#include "Game/Vehicle/DrivableVehicle.h"
#include "Game/Vehicle/VehicleStatus.h"
#include "eng/physics/Collider.h"
#include "eng/physics/PhysicsTypes.h"
#include "eng/physics/Rigidbody.h"
#include "eng/input/VirtualInput.h"
#include "eng/physics/WheelCollider.h"
#include "eng/physics/World.h"
#include "eng/test/Harness.h"
#include "support/BareCar.h"

namespace {

using namespace eng;
using Clock = std::chrono::steady_clock;
constexpr float kDt = 0.02f;
constexpr int kCars = 20;
constexpr int kPiled = 8;

struct Figures {
  double bare = 0, ours = 0, own = 0, trafficBare = 0, trafficOurs = 0;
};
Figures& Summary() {
  static Figures f;
  static bool hooked = [] {
    std::atexit([] {
      const Figures& s = Summary();
      std::printf("\n20 cars, 8 piled: bare %.2f us, ours %.2f us, ratio %.3f (at most 1.15); the cars' own steps %.2f us (at most 30)\n",
                  s.bare * 1e6, s.ours * 1e6, s.bare > 0 ? s.ours / s.bare : 0.0, s.own * 1e6);
      if (s.trafficOurs > 0)
        std::printf("20 cars driving, 80 wheels: bare %.2f us, ours %.2f us (at most 500), ratio %.3f (at most 1.15)\n",
                    s.trafficBare * 1e6, s.trafficOurs * 1e6, s.trafficBare > 0 ? s.trafficOurs / s.trafficBare : 0.0);
    });
    return true;
  }();
  (void)hooked;
  return f;
}

// The harness world with the cars on a ground slab.
struct Street {
  test::Harness h;
  std::vector<Game::Vehicle::DrivableVehicle*> cars;
  GameObject* ground = nullptr;

  explicit Street(int settle = 100) {
    // The game's scene has one; without it every hit's look for the player's car walks the scene.
    h.CreateWith<Game::Character::PlayerInteractionsManager>("Interactions");
    ground = &h.Create("Road");
    ground->SetLayer(LayerMask::NameToLayer("Terrain"));
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({400, 1, 400});
    // The hit sounds' kinds, silent: the lookup is timed, not the mixing.
    auto* sounds = h.Create("Sounds").AddComponent<Game::GlobalComponent::PointSoundManager>();
    using Game::GlobalComponent::TypeOfSound;
    for (TypeOfSound t : {TypeOfSound::CarHit, TypeOfSound::CarHitHuman, TypeOfSound::CarHitCar, TypeOfSound::StrongCarHit}) {
      Game::GlobalComponent::PointSoundManager::AudioClipConfig c;
      c.type = t;
      sounds->AudioClips.push_back(c);
    }
    GameObject* tpl = h.engine().LoadTemplate("Prefabs/Vehicles/Sedan");
    for (int i = 0; i < kCars; ++i) {
      Vector3 at;
      if (i < kCars - kPiled) {
        at = {static_cast<float>(i % 6) * 8 - 20, 0.45f, static_cast<float>(i / 6) * 10 - 10};
      } else {
        // Two layers of four, each car half over the one below.
        int k = i - (kCars - kPiled);
        at = {static_cast<float>(k % 4) * 1.2f + 40, 0.45f + static_cast<float>(k / 4) * 1.3f, static_cast<float>(k / 4) * 1.5f};
      }
      GameObject* go = Instantiate(tpl, at, Quaternion::Euler(0, static_cast<float>(i) * 17, 0));
      cars.push_back(go->GetComponent<Game::Vehicle::DrivableVehicle>());
    }
    h.FixedSteps(settle);  // the heap settles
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

// Bare and ours stepped in turn, each going first every other time (so neither always finds the caches the
// other left): their summed seconds and the number of pairs.
template <class BareStep, class OurStep>
std::tuple<double, double, int64_t> Alternate(benchmark::State& state, BareStep bare, OurStep ours) {
  double tb = 0, to = 0;
  int64_t n = 0;
  float sink = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    if (n % 2 == 0) {
      sink += bare();
      auto t1 = Clock::now();
      ours();
      auto t2 = Clock::now();
      tb += std::chrono::duration<double>(t1 - t0).count();
      to += std::chrono::duration<double>(t2 - t1).count();
    } else {
      ours();
      auto t1 = Clock::now();
      sink += bare();
      auto t2 = Clock::now();
      to += std::chrono::duration<double>(t1 - t0).count();
      tb += std::chrono::duration<double>(t2 - t1).count();
    }
    ++n;
  }
  benchmark::DoNotOptimize(sink);
  return {tb, to, n};
}

void BM_TwentyCarsOneStep(benchmark::State& state) {
  // The bare copy is made on the first step and settles beside ours, so both heaps have the same history
  // (contacts, sleep, broadphase) when the timing starts.
  Street street(1);
  auto& world = physics::World::Of(street.h.engine());
  Bare bare(world.impl());
  for (int i = 1; i < 100; ++i) {
    street.h.FixedSteps(1);
    bare.Step();
  }
  constexpr int warm = 20;
  for (int i = 0; i < warm; ++i) {
    bare.Step();
    world.Step(kDt);
  }
  auto [tb, to, n] = Alternate(state, [&] { return bare.Step(); }, [&] { world.Step(kDt); });
  double k = 1.0 / static_cast<double>(std::max<int64_t>(n, 1));
  state.counters["bare_us"] = tb * k * 1e6;
  state.counters["ours_us"] = to * k * 1e6;
  state.counters["ratio"] = tb > 0 ? to / tb : 0;
  state.counters["pairs"] = world.stats().touchingPairs;
  state.counters["bare_overlaps"] = static_cast<double>(bare.overlaps) / static_cast<double>(std::max<int64_t>(n + warm, 1));
  state.counters["bare_pairs"] = static_cast<double>(bare.pairs) / static_cast<double>(std::max<int64_t>(n + warm, 1));
  int ourOverlaps = 0;
  for (const auto& p : world.impl().touching) ourOverlaps += p.a->isTrigger() || p.b->isTrigger();
  state.counters["our_overlaps"] = ourOverlaps;
  // The broadphase pairs and manifolds each world has to process (their histories differ).
  state.counters["bare_bp"] = bare.world.getPairCache()->getNumOverlappingPairs();
  state.counters["our_bp"] = world.impl().world.getPairCache()->getNumOverlappingPairs();
  state.counters["bare_manifolds"] = bare.dispatcher.getNumManifolds();
  state.counters["our_manifolds"] = world.impl().dispatcher.getNumManifolds();
  Summary().bare = tb * k;
  Summary().ours = to * k;
}

void BM_TheCarsOwnSteps(benchmark::State& state) {
  Street street;
  // A hard contact with another car for each piled car, as the heap's enters report them.
  std::vector<Collision> hits;
  for (int i = kCars - kPiled; i < kCars; ++i) {
    Game::Vehicle::DrivableVehicle* other = street.cars[static_cast<size_t>(i == kCars - 1 ? i - 1 : i + 1)];
    Collision c;
    c.collider = other->GetVehicleStatus()->GetComponent<Collider>();
    c.gameObject = c.collider->gameObject();
    c.transform = c.gameObject->transform();
    c.rigidbody = other->MainRigidbody();
    c.relativeVelocity = {0, 0, -8};
    c.contacts.push_back({street.cars[static_cast<size_t>(i)]->transform()->position(), {0, 0, 1}, 0, nullptr, c.collider});
    hits.push_back(c);
  }
  for (auto* car : street.cars) car->DebugLog = false;  // no log lines in the timing
  double total = 0;
  int64_t n = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    for (auto* car : street.cars) car->FixedUpdate();
    for (int i = 0; i < kPiled; ++i) street.cars[static_cast<size_t>(kCars - kPiled + i)]->OnCollisionEnter(hits[static_cast<size_t>(i)]);
    total += std::chrono::duration<double>(Clock::now() - t0).count();
    ++n;
    // Keep the cars whole: the hits would wreck them in the end.
    for (auto* car : street.cars) car->GetVehicleStatus()->Health.Current = car->GetVehicleStatus()->Health.Max;
  }
  double k = 1.0 / static_cast<double>(std::max<int64_t>(n, 1));
  state.counters["own_us"] = total * k * 1e6;
  Summary().own = total * k;
}

// The traffic driver's stand-in: the torque a wheel gets to hold 50 km/h, from the car's forward speed.
float TrafficTorque(float forwardMps) { return std::clamp((50 / 3.6f - forwardMps) * 150.0f, -300.0f, 300.0f); }

// Twenty sedans in lanes 8 m apart on a long road, all on their wheels (driven, so the substrate is off):
// car 0 keeps its CarController, at full throttle; the others' controllers stay idle and their wheels get the
// traffic torque.
struct Traffic {
  test::Harness h;
  std::vector<Game::Vehicle::DrivableVehicle*> cars;
  std::vector<std::vector<WheelCollider*>> wheels;
  Game::Vehicle::CarController* driven = nullptr;
  double controllerTime = 0;  // CarController's own step, part of ours
  input::VirtualInput& input = input::VirtualInput::Current();

  Traffic() {
    input.RegisterAxis("Vertical", false);
    h.CreateWith<Game::GlobalComponent::PoolManager>("PoolManager");  // the controllers come from it
    h.CreateWith<Game::Character::PlayerInteractionsManager>("Interactions");
    GameObject& road = h.Create("Road");
    road.SetLayer(LayerMask::NameToLayer("Terrain"));
    road.transform()->SetPosition({0, -0.5f, 1400});
    road.AddComponent<BoxCollider>()->SetSize({200, 1, 3000});
    GameObject* tpl = h.engine().LoadTemplate("Prefabs/Vehicles/Sedan");
    for (int i = 0; i < kCars; ++i) {
      GameObject* go = Instantiate(tpl, {static_cast<float>(i) * 8 - 80, 0.45f, 0}, Quaternion::identity());
      auto* car = go->GetComponent<Game::Vehicle::DrivableVehicle>();
      car->DebugLog = false;
      car->Drive(nullptr);
      cars.push_back(car);
      wheels.push_back(go->GetComponentsInChildren<WheelCollider>());
    }
    driven = dynamic_cast<Game::Vehicle::CarController*>(cars[0]->controller.get());
    h.FixedSteps(50);  // on their wheels
    input.SetAxis("Vertical", 1);
  }
  ~Traffic() {
    input.SetAxis("Vertical", 0);
    input.UnRegisterAxis("Vertical");
  }
  void Step() {
    auto c0 = Clock::now();
    driven->FixedUpdate();
    controllerTime += std::chrono::duration<double>(Clock::now() - c0).count();
    for (size_t i = 1; i < cars.size(); ++i) {
      Rigidbody* b = cars[i]->MainRigidbody();
      const float t = TrafficTorque(Vector3::Dot(b->velocity(), b->rotation() * Vector3::forward()));
      for (WheelCollider* w : wheels[i]) {
        w->SetMotorTorque(t);
        w->SetBrakeTorque(0);
      }
    }
    physics::World::Of(h.engine()).Step(kDt);
  }
};

void BM_TwentyCarsDriving(benchmark::State& state) {
  Traffic traffic;
  if (!traffic.driven) {
    state.SkipWithError("the sedan has no CarController");
    return;
  }
  auto& world = physics::World::Of(traffic.h.engine());
  Bare bare(world.impl());
  // The wheel rays on the bodies' copies, from our wheels' mounts, radii and travel; every wheel drives.
  std::vector<benchsupport::BareCar> bareCars(traffic.cars.size());
  for (size_t i = 0; i < traffic.cars.size(); ++i) {
    const btCollisionObject* ours = world.impl().BodyOf(*traffic.cars[i]->MainRigidbody());
    for (auto& [from, to] : bare.copies)
      if (from == ours) bareCars[i].body = static_cast<btRigidBody*>(to);
    benchsupport::BareCar& c = bareCars[i];
    c.firstDriven = 0;
    const btTransform inv = c.body->getWorldTransform().inverse();
    for (size_t k = 0; k < 4 && k < traffic.wheels[i].size(); ++k) {
      WheelCollider* w = traffic.wheels[i][k];
      const Vector3 p = w->transform()->position();
      c.mounts[k] = inv * btVector3(p.x, p.y, p.z);
      c.radius = w->radius;
      c.travel = w->suspensionDistance;
    }
  }
  Game::Vehicle::CarController& d = *traffic.driven;
  auto bareStep = [&] {
    for (size_t i = 0; i < bareCars.size(); ++i) {
      benchsupport::BareCar& c = bareCars[i];
      const btVector3 fwd = c.body->getWorldTransform().getBasis().getColumn(2);
      if (i == 0) {
        // Full throttle as the controller gives it: the torque shared by four wheels and the pull.
        c.motor = kDt * d.MotorTorque / 4;
        c.body->applyCentralForce(fwd * (d.PullForce * kDt * d.gearEffect));
      } else {
        c.motor = TrafficTorque(c.body->getLinearVelocity().dot(fwd));
      }
      c.Step(bare.world);
    }
    return bare.Step();
  };
  constexpr int warm = 50;
  for (int i = 0; i < warm; ++i) {
    bareStep();
    traffic.Step();
  }
  auto [tb, to, n] = Alternate(state, bareStep, [&] { traffic.Step(); });
  const double k = 1.0 / static_cast<double>(std::max<int64_t>(n, 1));
  state.counters["bare_us"] = tb * k * 1e6;
  state.counters["ours_us"] = to * k * 1e6;
  state.counters["ratio"] = tb > 0 ? to / tb : 0;
  state.counters["controller_us"] = traffic.controllerTime / static_cast<double>(n + warm) * 1e6;
  Rigidbody* lead = traffic.cars[0]->MainRigidbody();
  state.counters["driven_kmh"] = Vector3::Dot(lead->velocity(), lead->rotation() * Vector3::forward()) * 3.6f;
  Rigidbody* other = traffic.cars[1]->MainRigidbody();
  state.counters["traffic_kmh"] = Vector3::Dot(other->velocity(), other->rotation() * Vector3::forward()) * 3.6f;
  const btVector3 bv = bareCars[1].body->getLinearVelocity();
  state.counters["bare_traffic_kmh"] = bv.dot(bareCars[1].body->getWorldTransform().getBasis().getColumn(2)) * 3.6f;
  Summary().trafficBare = tb * k;
  Summary().trafficOurs = to * k;
}

}  // namespace

BENCHMARK(BM_TwentyCarsOneStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TheCarsOwnSteps)->Unit(benchmark::kMicrosecond);
// 30 s of driving: car 0 stays on the 3 km road at its top speed.
BENCHMARK(BM_TwentyCarsDriving)->Iterations(1500)->Unit(benchmark::kMicrosecond);
