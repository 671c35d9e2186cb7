// Bodies: force modes and timing, explosions, centre of mass, inactive and run-time bodies, bad input.
#include "PhysicsFixture.h"

namespace physics_test {

namespace {
// Takes away gravity and spin damping, so the velocities a test reads come from its own pushes.
// The object must already carry a Rigidbody, as the pointer is used unchecked.
Rigidbody& FreeBody(GameObject& g) {
  auto* rb = g.GetComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetAngularDrag(0);
  return *rb;
}

// Notes the body's velocity at every step callback.
class VelocityLog : public Behaviour {
  ENG_TYPE(VelocityLog, Behaviour)

 public:
  std::vector<float> z;
  // Runs before the step's forces are applied, so each entry shows the velocity left by the step
  // before.
  void FixedUpdate() override { z.push_back(GetComponent<Rigidbody>()->velocity().z); }
};

// Pushes once from its first frame callback.
class OnePush : public Behaviour {
  ENG_TYPE(OnePush, Behaviour)

 public:
  bool done = false;
  void Update() override {
    // Update runs every frame; the flag keeps the push to the first one.
    if (done) return;
    done = true;
    GetComponent<Rigidbody>()->AddForce({0, 0, 100});
  }
};
}  // namespace

TEST_F(PhysicsTest, ForceModesChangeVelocityByTheirRules) {
  struct Case {
    ForceMode mode;
    float amount;
    float mass;
    float expected;  // change of speed after one step of 0.02 s
  };
  // Mass 2 tells the modes apart: Force gives 100 * 0.02 / 2 = 1, Acceleration 100 * 0.02 = 2,
  // Impulse 4 / 2 = 2, and VelocityChange adds its 3 whatever the mass or step.
  const Case cases[] = {
      {ForceMode::Force, 100, 2, 1.0f},
      {ForceMode::Acceleration, 100, 2, 2.0f},
      {ForceMode::Impulse, 4, 2, 2.0f},
      {ForceMode::VelocityChange, 3, 2, 3.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    test::Harness local;
    GameObject& g = local.Create("B");
    g.AddComponent<SphereCollider>();
    auto* rb = g.AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetMass(c.mass);
    // This step brings the body into the world, so the force below meets a body that is already
    // simulated.
    local.FixedSteps(1);
    rb->AddForce({0, 0, c.amount}, c.mode);
    EXPECT_FLOAT_EQ(rb->velocity().z, 0.0f);  // acts at the next step, not at once
    local.FixedSteps(1);
    EXPECT_NEAR(rb->velocity().z, c.expected, 1e-4f);
    local.FixedSteps(1);
    EXPECT_NEAR(rb->velocity().z, c.expected, 1e-4f);  // and only once
  }
}

TEST_F(PhysicsTest, ForceFromFrameCallbackActsInOneStepOnly) {
  GameObject& g = Box("B", {0, 0, 0});
  FreeBody(g);
  auto* log = g.AddComponent<VelocityLog>();
  g.AddComponent<OnePush>();
  h.Frame(0.02f);        // one step, then the push in Update
  h.Frame(0.04f);        // two steps
  // One entry from the first frame and two from the second; the indexing below relies on it.
  ASSERT_EQ(log->z.size(), 3u);
  EXPECT_FLOAT_EQ(log->z[1], 0.0f);
  EXPECT_NEAR(log->z[2], 2.0f, 1e-4f);  // +2 m/s in its first step, nothing in the second
  // The log can't show what the last step did, since its entry was taken before that step's
  // forces. Reading the body directly does: a force applied twice would give 4 here.
  EXPECT_NEAR(g.GetComponent<Rigidbody>()->velocity().z, 2.0f, 1e-4f);
}

// The impulse arrives while the body is active but not yet back in the world, so it has to be held
// until the body joins. Then 6 / 2 kg = 3 m/s.
TEST_F(PhysicsTest, AnImpulseRightAfterActivationActsAtTheNextStep) {
  GameObject& g = Box("B", {0, 5, 0}, 2);
  g.GetComponent<Rigidbody>()->SetUseGravity(false);
  h.FixedSteps(1);
  g.SetActive(false);
  h.FixedSteps(1);
  g.SetActive(true);  // back in the world only at the next step
  g.GetComponent<Rigidbody>()->AddForce({0, 0, 6}, ForceMode::Impulse);
  h.FixedSteps(1);
  EXPECT_NEAR(g.GetComponent<Rigidbody>()->velocity().z, 3.0f, 1e-4f);
}

TEST_F(PhysicsTest, APushAtAPointOnABodyAddedThisFrameActsAtTheNextStepWithoutTurning) {
  GameObject& g = Box("B", {0, 5, 0}, 2);
  h.FixedSteps(1);
  auto* rb = g.GetComponent<Rigidbody>();
  DestroyImmediate(rb);
  // The pointer is replaced because the old component is destroyed. The new body doesn't inherit
  // the mass of 2 given to Box, which VelocityChange makes irrelevant.
  rb = g.AddComponent<Rigidbody>();  // a static collider made dynamic: it joins the world at the next step
  rb->SetUseGravity(false);
  // The point lies 1 m off the centre, which would turn a body already in the world. For one still
  // waiting to join, only the straight part of the push is expected.
  rb->AddForceAtPosition({0, 0, 4}, g.transform()->position() + Vector3(1, 0, 0), ForceMode::VelocityChange);
  h.FixedSteps(1);
  EXPECT_NEAR(rb->velocity().z, 4.0f, 1e-4f);
  EXPECT_NEAR(rb->angularVelocity().magnitude(), 0.0f, 1e-5f);
}

TEST_F(PhysicsTest, TorqueAndPointForces) {
  GameObject& g = Box("B", {0, 0, 0});
  Rigidbody& rb = FreeBody(g);
  // An equal inertia of 2 on each axis keeps the sums simple: an angular impulse of 4 gives 4 / 2
  // = 2 rad/s.
  rb.SetInertiaTensor({2, 2, 2});
  h.FixedSteps(1);
  rb.AddTorque({0, 4, 0}, ForceMode::Impulse);
  h.FixedSteps(1);
  EXPECT_NEAR(rb.angularVelocity().y, 2.0f, 1e-4f);
  rb.SetAngularVelocity({0, 100, 0});  // capped by the maximum angular velocity
  EXPECT_NEAR(rb.angularVelocity().magnitude(), 7.0f, 1e-4f);
  // Clears the 7 rad/s left by the cap, which would otherwise hide whether the next push turns the
  // body.
  rb.SetAngularVelocity({0, 0, 0});
  // A push through the centre of mass only moves; off it, it turns too.
  rb.AddForceAtPosition({0, 0, 1}, rb.worldCenterOfMass(), ForceMode::Impulse);
  h.FixedSteps(1);
  EXPECT_NEAR(rb.angularVelocity().magnitude(), 0.0f, 1e-5f);
  rb.AddForceAtPosition({0, 0, 1}, rb.worldCenterOfMass() + Vector3(1, 0, 0), ForceMode::Impulse);
  h.FixedSteps(1);
  EXPECT_NEAR(rb.angularVelocity().y, -0.5f, 1e-4f);  // torque (1,0,0) x (0,0,1) = (0,-1,0), inertia 2
  // At the centre of mass the spin adds nothing, so this is the plain speed from both pushes: 1 +
  // 1 = 2 m/s at 1 kg.
  EXPECT_NEAR(rb.GetPointVelocity(rb.worldCenterOfMass()).z, 2.0f, 1e-4f);
  rb.ResetInertiaTensor();
  EXPECT_NEAR(rb.inertiaTensor().x, 1.0f / 6.0f, 1e-3f);  // unit cube of 1 kg
}

TEST_F(PhysicsTest, ExplosionFallsOffWithDistance) {
  const float radius = 8;
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < 4; ++i) {
    // Centres at 2, 4, 6 and 8 m, small enough and far enough apart not to touch during the test.
    GameObject& g = Box("B" + std::to_string(i), {2.0f * static_cast<float>(i + 1), 0, 0}, 1, {0.2f, 0.2f, 0.2f});
    bodies.push_back(&FreeBody(g));
  }
  h.FixedSteps(1);
  for (Rigidbody* rb : bodies) rb->AddExplosionForce(10, {0, 0, 0}, radius, 0, ForceMode::Impulse);
  h.FixedSteps(1);
  for (int i = 0; i < 4; ++i) {
    float d = 2.0f * static_cast<float>(i + 1);
    SCOPED_TRACE(d);
    Vector3 v = bodies[static_cast<size_t>(i)]->velocity();
    // The falloff is linear and measured to the body's centre, giving 7.5, 5, 2.5 and 0. Measured
    // to the near face of the first box, at 1.9 m, it would give 7.625 and fail.
    EXPECT_NEAR(v.x, 10 * (1 - d / radius), 1e-3f);
    EXPECT_NEAR(v.y, 0, 1e-4f);
  }
  // The upwards modifier lifts; outside the radius nothing moves.
  GameObject& far = Box("Far", {20, 0, 0});
  Rigidbody& rf = FreeBody(far);
  h.FixedSteps(1);
  rf.AddExplosionForce(10, {0, 0, 0}, radius, 0, ForceMode::Impulse);
  bodies[0]->SetVelocity({});
  bodies[0]->AddExplosionForce(10, {0, 0, 0}, radius, 2, ForceMode::Impulse);
  h.FixedSteps(1);
  // Compared exactly: the falloff must stop at zero. Carried on past the radius, 1 - 20 / 8 = -1.5
  // would pull the body inwards.
  EXPECT_EQ(rf.velocity(), Vector3::zero());
  EXPECT_GT(bodies[0]->velocity().y, 1.0f);
}

TEST_F(PhysicsTest, CentreOfMassDecidesBalance) {
  // Two equal boxes side by side: the automatic centre lies between them.
  GameObject& body = h.Create("Body");
  body.transform()->SetPosition({0, 3, 0});
  GameObject& left = h.Create("L", &body);
  left.AddComponent<BoxCollider>();
  GameObject& right = h.Create("R", &body);
  right.transform()->SetLocalPosition({2, 0, 0});
  right.AddComponent<BoxCollider>();
  // The body sits on the parent and gathers the colliders of both children, at local x of 0 and 2,
  // hence a centre at 1.
  auto* rb = body.AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  h.FixedSteps(1);
  EXPECT_NEAR(rb->centerOfMass().x, 1.0f, 1e-4f);
  EXPECT_NEAR(rb->worldCenterOfMass().x, 1.0f, 1e-4f);

  // Resting on a narrow post under the left box: balanced only when the centre of mass is over the post.
  rb->SetUseGravity(true);
  // The post's top is at y = 2, so a box of half height 0.5 rests on it at 2.5. It reaches only
  // from x = -0.2 to 0.2, well short of the automatic centre at x = 1.
  StaticBox("Post", {0, 1, 0}, {0.4f, 2, 0.4f});
  body.transform()->SetPosition({0, 2.5f, 0});
  rb->SetCenterOfMass({0, -0.3f, 0});
  h.FixedSteps(100);
  EXPECT_LT(Quaternion::Angle(body.transform()->rotation(), Quaternion::identity()), 1.0f);
  EXPECT_NEAR(body.transform()->position().y, 2.5f, 0.05f);
  rb->ResetCenterOfMass();
  // After two seconds at rest the body may be asleep, and a sleeping body would stay balanced
  // despite its new centre.
  rb->WakeUp();
  h.FixedSteps(100);
  EXPECT_LT(body.transform()->position().y, 1.5f);  // tipped over to the right and fell off
}

TEST_F(PhysicsTest, InactiveBodyKeepsVelocityAndTeleports) {
  GameObject& g = Box("Body", {0, 0, 0});
  Rigidbody& rb = FreeBody(g);
  // Stands between the old and the new place. Hearing nothing shows that the body jumped there and
  // didn't sweep through.
  auto* rec = Trigger("OnThePath", {0, 0, 5}).AddComponent<Recorder>();
  h.FixedSteps(1);
  g.SetActive(false);
  EXPECT_FALSE(rb.inSimulation());
  rb.SetVelocity({0, 0, 7});
  g.transform()->SetPosition({0, 0, 10});
  h.FixedSteps(2);
  g.SetActive(true);
  h.FixedSteps(1);
  // Only the one active step moves it: 10 + 7 * 0.02 = 10.14. Had the two inactive steps counted
  // as well, it would be at 10.42.
  EXPECT_NEAR(g.transform()->position().z, 10.14f, 1e-3f);
  EXPECT_NEAR(rb.velocity().z, 7, 1e-4f);
  EXPECT_TRUE(rec->events.empty());
}

// The body has never been in the world when its velocities are set; they wait for it there.
TEST_F(PhysicsTest, VelocitiesSetBeforeTheBodyFirstJoinsAreKept) {
  GameObject& g = h.Create("Late");
  // Switched off before it gets its components, so no step can have taken the body in.
  g.SetActive(false);
  g.AddComponent<BoxCollider>();
  Rigidbody& rb = *g.AddComponent<Rigidbody>();
  rb.SetUseGravity(false);
  rb.SetVelocity({0, 0, 4});
  rb.SetAngularVelocity({0, 2, 0});
  EXPECT_FALSE(rb.inSimulation());
  EXPECT_EQ(rb.velocity(), Vector3(0, 0, 4));
  EXPECT_EQ(rb.angularVelocity(), Vector3(0, 2, 0));
  g.SetActive(true);
  h.FixedSteps(1);
  EXPECT_TRUE(rb.inSimulation());
  EXPECT_NEAR(g.transform()->position().z, 0.08f, 1e-4f);
  // Angular drag keeps its default here, unlike in FreeBody, so the margin leaves room for a
  // slight slowdown.
  EXPECT_NEAR(rb.angularVelocity().y, 2.0f, 1e-2f);
}

TEST_F(PhysicsTest, AddingABodyToAStaticColliderMakesItFall) {
  Ground();
  GameObject& crate = StaticBox("Crate", {0, 5, 0});
  h.FixedSteps(3);
  EXPECT_EQ(crate.GetComponent<Collider>()->attachedRigidbody(), nullptr);
  crate.AddComponent<Rigidbody>();
  h.FixedSteps(1);
  EXPECT_LT(crate.transform()->position().y, 5.0f);
  EXPECT_NE(crate.GetComponent<Collider>()->attachedRigidbody(), nullptr);
  h.FixedSteps(150);
  EXPECT_NEAR(crate.transform()->position().y, 0.5f, 0.02f);
  // Only the body goes; the collider stays behind and has to turn static again at once.
  DestroyImmediate(crate.GetComponent<Rigidbody>());
  crate.transform()->SetPosition({0, 3, 0});
  h.FixedSteps(5);
  EXPECT_FLOAT_EQ(crate.transform()->position().y, 3.0f);  // static again
  RaycastHit hit;
  EXPECT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
  // The ray meets the top face at 3 + 0.5, which shows that the collider followed the transform
  // and not just the object.
  EXPECT_NEAR(hit.point.y, 3.5f, 1e-3f);
}

TEST_F(PhysicsTest, FreezeAxesAndKinematicPush) {
  GameObject& g = Box("Frozen", {0, 5, 0});
  auto* rb = g.GetComponent<Rigidbody>();
  // Gravity stays on: in these 20 steps a free box would drop about 0.8 m.
  rb->SetConstraints(kFreezePositionY | kFreezeRotation);
  rb->AddTorque({0, 10, 0}, ForceMode::VelocityChange);
  h.FixedSteps(20);
  EXPECT_FLOAT_EQ(g.transform()->position().y, 5.0f);
  EXPECT_NEAR(rb->angularVelocity().magnitude(), 0, 1e-5f);

  Ground();
  GameObject& pusher = Box("Pusher", {-3, 0.5f, 3}, 1, {1, 1, 1});
  auto* kp = pusher.GetComponent<Rigidbody>();
  kp->SetIsKinematic(true);
  GameObject& crate = Box("Crate", {0, 0.5f, 3});
  h.FixedSteps(10);
  for (int i = 1; i <= 100; ++i) {
    // One target per step, 0.05 m further each time, makes a steady 2.5 m/s from x = -3 to 2. A
    // single jump to the end would not test steady pushing.
    kp->MovePosition({-3 + 0.05f * static_cast<float>(i), 0.5f, 3});
    h.FixedSteps(1);
  }
  EXPECT_NEAR(pusher.transform()->position().x, 2.0f, 1e-4f);
  EXPECT_GT(crate.transform()->position().x, 2.5f);  // pushed ahead
}

TEST_F(PhysicsTest, MaterialsSwapAtRunTime) {
  GameObject& slope = StaticBox("Slope", {0, 0, 0}, {20, 1, 20});
  slope.transform()->SetRotation(Quaternion::Euler(0, 0, 20));
  GameObject& box = Box("Box", {0, 1.2f, 0});
  box.transform()->SetRotation(Quaternion::Euler(0, 0, 20));
  PhysicMaterial grip;
  grip.dynamicFriction = grip.staticFriction = 1.0f;
  // Maximum makes the grip of 1 count whatever the slope's own material is. Holding on 20 degrees
  // needs only tan 20 = 0.36.
  grip.frictionCombine = PhysicMaterialCombine::Maximum;
  box.GetComponent<Collider>()->SetMaterial(grip);
  h.FixedSteps(60);
  Vector3 rest = box.transform()->position();
  h.FixedSteps(30);
  EXPECT_LT(Vector3::Distance(rest, box.transform()->position()), 0.05f);

  PhysicMaterial ice;
  ice.dynamicFriction = ice.staticFriction = 0;
  // Minimum lets the zero win over the slope's friction. The box then slides at about 3.4 m/s2,
  // some 0.6 m in 30 steps.
  ice.frictionCombine = PhysicMaterialCombine::Minimum;
  box.GetComponent<Collider>()->SetMaterial(ice);
  box.GetComponent<Rigidbody>()->WakeUp();
  h.FixedSteps(30);
  EXPECT_GT(Vector3::Distance(rest, box.transform()->position()), 0.5f);
}

TEST_F(PhysicsTest, StaticMeshFloorAndConvexMeshBody) {
  auto floorMesh = std::make_shared<CollisionMesh>();
  floorMesh->vertices = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
  // Wound so that (b - a) x (c - a) points up, towards the side the rock lands on.
  floorMesh->triangles = {0, 2, 1, 0, 3, 2};
  h.Create("Floor").AddComponent<MeshCollider>()->SetSharedMesh(floorMesh);
  auto cube = std::make_shared<CollisionMesh>();
  // The low three bits of i pick the sign of x, y and z, so i = 5 gives (0.5, -0.5, 0.5) and the
  // loop yields all eight corners.
  for (int i = 0; i < 8; ++i)
    cube->vertices.push_back({(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
  // One triangle on a single face; the rock still rests like a full cube, as the hull spans all
  // the vertices.
  cube->triangles = {0, 1, 2};
  GameObject& rock = h.Create("Rock");
  rock.transform()->SetPosition({0, 3, 0});
  rock.AddComponent<MeshCollider>()->SetSharedMesh(cube);  // not convex: a moving body takes its hull
  rock.AddComponent<Rigidbody>();
  h.FixedSteps(120);
  EXPECT_NEAR(rock.transform()->position().y, 0.5f, 0.03f);
  EXPECT_TRUE(h.log().Contains("its convex hull is used", LogLevel::Warning));
}

TEST_F(PhysicsTest, BadInputIsLoggedAndLeftOutOrClamped) {
  Ground();
  // Mass of zero: clamped, still simulated.
  GameObject& light = Box("Light", {-3, 2, 0});
  light.GetComponent<Rigidbody>()->SetMass(0);
  EXPECT_TRUE(h.log().Contains("mass must be positive", LogLevel::Warning));
  // Zero size: thinned; NaN size and an empty mesh: left out.
  GameObject& flat = StaticBox("Flat", {5, 0, 0}, {2, 0, 2});
  // Infinity times zero is NaN.
  GameObject& broken = StaticBox("Broken", {0, 0, 5}, {Mathf::Infinity * 0, 1, 1});
  h.Create("Hollow").AddComponent<MeshCollider>()->SetSharedMesh(std::make_shared<CollisionMesh>());
  // NaN position: left out until fixed.
  GameObject& lost = Box("Lost", {0, 3, 0});
  lost.transform()->SetPosition({Mathf::Infinity * 0, 3, 0});
  h.FixedSteps(5);
  EXPECT_TRUE(h.log().Contains("zero size", LogLevel::Warning));
  EXPECT_TRUE(h.log().Contains("invalid size", LogLevel::Error));
  EXPECT_TRUE(h.log().Contains("no triangles", LogLevel::Error));
  EXPECT_TRUE(h.log().Contains("invalid (NaN) pose", LogLevel::Error));
  EXPECT_TRUE(flat.GetComponent<Collider>()->inSimulation());
  EXPECT_FALSE(broken.GetComponent<Collider>()->inSimulation());
  EXPECT_FALSE(lost.GetComponent<Rigidbody>()->inSimulation());
  EXPECT_LT(light.transform()->position().y, 2.0f);
  // A valid position is all it takes to get in; the body isn't created anew.
  lost.transform()->SetPosition({0, 3, 0});
  h.FixedSteps(5);
  EXPECT_TRUE(lost.GetComponent<Rigidbody>()->inSimulation());
  EXPECT_LT(lost.transform()->position().y, 3.0f);

  // A state that overflows is caught, logged and put back.
  auto* rb = lost.GetComponent<Rigidbody>();
  Vector3 before = lost.transform()->position();
  // Each push fits in a float, whose limit is about 3.4e38, but their sum of 6e38 overflows to
  // infinity.
  rb->AddForce({3e38f, 0, 0}, ForceMode::VelocityChange);
  rb->AddForce({3e38f, 0, 0}, ForceMode::VelocityChange);
  h.FixedSteps(1);
  EXPECT_TRUE(h.log().Contains("reached an invalid (NaN) state", LogLevel::Error));
  EXPECT_EQ(rb->velocity(), Vector3::zero());
  EXPECT_LT(Vector3::Distance(lost.transform()->position(), before), 0.1f);
  // Further steps show that the restored state holds and the overflow doesn't come back.
  h.FixedSteps(5);
  EXPECT_TRUE(std::isfinite(lost.transform()->position().x));
}

TEST_F(PhysicsTest, SleepAndWake) {
  Ground();
  // Starts at its resting height, so no drop delays the sleep.
  GameObject& g = Box("Box", {0, 0.5f, 0});
  auto* rb = g.GetComponent<Rigidbody>();
  h.FixedSteps(200);
  EXPECT_TRUE(rb->IsSleeping());
  rb->WakeUp();
  EXPECT_FALSE(rb->IsSleeping());
  rb->SetVelocity({0, 5, 0});
  h.FixedSteps(5);
  // 5 m/s for 0.1 s lifts it nearly 0.5 m, less about 0.06 m for gravity, to roughly 0.94.
  EXPECT_GT(g.transform()->position().y, 0.8f);
}

}  // namespace physics_test
