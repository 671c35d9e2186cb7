// Contact and trigger callbacks: timing, who reports, the collision record, enter and exit rules.
#include <stdexcept>

#include "PhysicsFixture.h"
#include "eng/anim/Rig.h"

namespace physics_test {

namespace {
int Count(const std::vector<std::string>& v, const std::string& s) {
  return static_cast<int>(std::count(v.begin(), v.end(), s));
}
GameObject& NoGravityBody(GameObject& g) {
  g.GetComponent<Rigidbody>()->SetUseGravity(false);
  return g;
}
}  // namespace

TEST_F(PhysicsTest, DroppedBoxReportsImpactSpeedToBothSides) {
  GameObject& ground = Ground();
  auto* groundRec = ground.AddComponent<Recorder>();
  GameObject& box = Box("Box", {0, 5, 0}, 10);
  auto* rec = box.AddComponent<Recorder>();
  h.FixedSteps(150);

  EXPECT_NEAR(box.transform()->position().y, 0.5f, 0.02f);
  ASSERT_EQ(rec->enters.size(), 1u);
  const Collision& c = rec->enters[0];
  EXPECT_EQ(c.collider, ground.GetComponent<Collider>());
  EXPECT_EQ(c.rigidbody, nullptr);
  ASSERT_GT(c.contactCount(), 0);
  // Free fall from 4.5 m gives 9.40 m/s; the record holds the speed from before the solver.
  EXPECT_NEAR(Vector3::Dot(c.relativeVelocity, c.GetContact(0).normal), 9.4f, 0.1f);
  EXPECT_NEAR(c.GetContact(0).normal.y, 1.0f, 1e-3f);
  EXPECT_GT(c.impulse.y, 0);
  EXPECT_EQ(c.GetContact(0).otherCollider, ground.GetComponent<Collider>());

  ASSERT_EQ(groundRec->enters.size(), 1u);
  const Collision& g = groundRec->enters[0];
  EXPECT_EQ(g.rigidbody, box.GetComponent<Rigidbody>());
  EXPECT_NEAR(g.GetContact(0).normal.y, -1.0f, 1e-3f);
  EXPECT_NEAR(Vector3::Dot(g.relativeVelocity, g.GetContact(0).normal), 9.4f, 0.1f);
  EXPECT_GT(rec->stays, 100);
}

TEST_F(PhysicsTest, HeadOnHitGivesPositiveApproachOnBothSides) {
  GameObject& car = NoGravityBody(Box("Car", {0, 1, 0}, 1000, {2, 1, 4}));
  GameObject& box = NoGravityBody(Box("Target", {0, 1, 4}, 50));
  auto* carRec = car.AddComponent<Recorder>();
  auto* boxRec = box.AddComponent<Recorder>();
  car.GetComponent<Rigidbody>()->SetVelocity({0, 0, 10});
  h.FixedSteps(30);
  ASSERT_EQ(carRec->enters.size(), 1u);
  ASSERT_EQ(boxRec->enters.size(), 1u);
  for (const Collision* c : {&carRec->enters[0], &boxRec->enters[0]}) {
    ASSERT_GT(c->contactCount(), 0);
    EXPECT_NEAR(Vector3::Dot(c->relativeVelocity, c->GetContact(0).normal), 10.0f, 0.05f);
  }
  EXPECT_NEAR(boxRec->enters[0].GetContact(0).normal.z, 1.0f, 1e-3f);
}

TEST_F(PhysicsTest, TriggerEnterAndExitStepByStep) {
  GameObject& trigger = Trigger("Zone", {0, 0, 0}, {2, 2, 2});
  auto* rec = trigger.AddComponent<Recorder>();
  GameObject& ball = h.Create("Ball");
  ball.transform()->SetPosition({-3, 0, 0});
  ball.AddComponent<SphereCollider>()->SetRadius(0.5f);
  auto* rb = ball.AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetVelocity({5, 0, 0});  // 0.1 m a step

  int enterStep = -1, exitStep = -1;
  for (int step = 1; step <= 80; ++step) {
    size_t before = rec->events.size();
    h.FixedSteps(1);
    for (size_t i = before; i < rec->events.size(); ++i) {
      if (rec->events[i] == "TriggerEnter:Ball") enterStep = step;
      if (rec->events[i] == "TriggerExit:Ball") exitStep = step;
    }
  }
  // Contacts are found at the start of a step: the ball overlaps after 16 steps (x > -1.5), seen in step 17;
  // it leaves at x >= 1.5 after 45 steps, seen in step 46.
  EXPECT_NEAR(enterStep, 17, 1);
  EXPECT_NEAR(exitStep, 46, 1);
  EXPECT_EQ(rec->events.size(), 2u);
  EXPECT_NEAR(rec->stays, exitStep - enterStep - 1, 1);
}

TEST_F(PhysicsTest, WhichPairsReport) {
  struct Case {
    const char* name;
    bool otherHasBody;
    bool otherKinematic;
    bool otherIsTrigger;
    bool ignoreLayers;
    bool ignorePair;
    bool expectEnter;
  };
  const Case cases[] = {
      {"dynamic body", true, false, false, false, false, true},
      {"kinematic body", true, true, false, false, false, true},
      {"static collider", false, false, false, false, false, false},
      {"static trigger", false, false, true, false, false, false},
      {"trigger on a body", true, false, true, false, false, true},
      {"layers ignored", true, false, false, true, false, false},
      {"pair ignored", true, false, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::Harness local;
    GameObject& zone = local.Create("Zone");
    zone.SetLayer(4);
    auto* zc = zone.AddComponent<BoxCollider>();
    zc->SetSize({2, 2, 2});
    zc->SetIsTrigger(true);
    auto* rec = zone.AddComponent<Recorder>();
    GameObject& other = local.Create("Other");
    other.SetLayer(9);
    auto* oc = other.AddComponent<SphereCollider>();
    oc->SetIsTrigger(c.otherIsTrigger);
    if (c.otherHasBody) {
      auto* rb = other.AddComponent<Rigidbody>();
      rb->SetUseGravity(false);
      rb->SetIsKinematic(c.otherKinematic);
    }
    if (c.ignoreLayers) Physics::IgnoreLayerCollision(4, 9);
    if (c.ignorePair) Physics::IgnoreCollision(zc, oc);
    local.FixedSteps(3);
    EXPECT_EQ(Count(rec->events, "TriggerEnter:Other"), c.expectEnter ? 1 : 0);
    EXPECT_EQ(rec->stays, c.expectEnter ? 2 : 0);
  }
}

TEST_F(PhysicsTest, SwitchingTriggerOnOverBodyEntersAgainWithoutExit) {
  GameObject& body = NoGravityBody(Box("Body", {0, 0, 0}));
  GameObject& zone = Trigger("Zone", {0, 0, 0}, {3, 3, 3});
  auto* zc = zone.GetComponent<BoxCollider>();
  auto* rec = zone.AddComponent<Recorder>();
  zc->SetEnabled(false);
  h.FixedSteps(2);
  EXPECT_TRUE(rec->events.empty());

  zc->SetEnabled(true);
  h.FixedSteps(1);
  EXPECT_EQ(rec->events, std::vector<std::string>{"TriggerEnter:Body"});

  zc->SetEnabled(false);  // no exit for a switched-off side
  h.FixedSteps(2);
  zc->SetEnabled(true);
  h.FixedSteps(1);
  zone.SetActive(false);
  h.FixedSteps(1);
  zone.SetActive(true);
  h.FixedSteps(1);
  EXPECT_EQ(rec->events, (std::vector<std::string>{"TriggerEnter:Body", "TriggerEnter:Body", "TriggerEnter:Body"}));

  // Moving out is an exit; destroying the other side is not.
  body.transform()->SetPosition({10, 0, 0});
  h.FixedSteps(1);
  EXPECT_EQ(rec->events.back(), "TriggerExit:Body");
  body.transform()->SetPosition({0, 0, 0});
  h.FixedSteps(1);
  EXPECT_EQ(rec->events.back(), "TriggerEnter:Body");
  size_t count = rec->events.size();
  Destroy(&body);
  h.FixedSteps(2);
  EXPECT_EQ(rec->events.size(), count);
}

TEST_F(PhysicsTest, SleepingBodyInTriggerStaysEveryStep) {
  Ground();
  GameObject& box = Box("Box", {0, 0.5f, 0});
  auto* rec = Trigger("Zone", {0, 1, 0}, {4, 4, 4}).AddComponent<Recorder>();
  auto* rb = box.GetComponent<Rigidbody>();
  h.FixedSteps(200);
  ASSERT_TRUE(rb->IsSleeping());
  rec->stays = 0;
  h.FixedSteps(10);
  EXPECT_EQ(rec->stays, 10);
}

TEST_F(PhysicsTest, TriggerChildOfBodyReportsToChildAndBodyObjects) {
  GameObject& body = NoGravityBody(Box("Body", {0, 5, 0}));
  auto* bodyRec = body.AddComponent<Recorder>();
  GameObject& sensor = h.Create("Sensor", &body);
  auto* sc = sensor.AddComponent<SphereCollider>();
  sc->SetRadius(2);
  sc->SetIsTrigger(true);
  auto* sensorRec = sensor.AddComponent<Recorder>();
  sensorRec->SetEnabled(false);  // disabled behaviours hear contacts too
  StaticBox("Wall", {0, 5, 2.2f});
  h.FixedSteps(2);
  EXPECT_EQ(sc->attachedRigidbody(), body.GetComponent<Rigidbody>());
  EXPECT_EQ(Count(sensorRec->events, "TriggerEnter:Wall"), 1);
  EXPECT_EQ(Count(bodyRec->events, "TriggerEnter:Wall"), 1);
  // The body's own box does not touch the wall.
  EXPECT_EQ(Count(bodyRec->events, "CollisionEnter:Wall"), 0);
}

namespace {
// Sets a flag from a trigger callback; its step callback notes the step the flag is first seen.
class FlagReader : public Behaviour {
  ENG_TYPE(FlagReader, Behaviour)

 public:
  bool flag = false;
  int setAt = -1, seenAt = -1;
  void OnTriggerEnter(Collider*) override {
    flag = true;
    setAt = Engine::Current().time().stepCount;
  }
  void FixedUpdate() override {
    if (flag && seenAt < 0) seenAt = Engine::Current().time().stepCount;
  }
};

// Takes its own body out of the world from the first contact it hears of.
class Breaker : public Behaviour {
  ENG_TYPE(Breaker, Behaviour)

 public:
  int heard = 0;
  void OnCollisionEnter(const Collision& c) override {
    ++heard;
    if (auto* rb = GetComponent<Rigidbody>()) DestroyImmediate(rb);
    if (c.gameObject->name() == "Other") c.gameObject->SetActive(false);
  }
};

// Goes out of the simulation from its first contact callback: its object or its collider.
class Leaver : public Behaviour {
  ENG_TYPE(Leaver, Behaviour)

 public:
  bool disableCollider = false;
  int heard = 0;
  void OnTriggerEnter(Collider*) override { Leave(); }
  void OnCollisionEnter(const Collision&) override { Leave(); }

 private:
  void Leave() {
    ++heard;
    if (disableCollider) GetComponent<Collider>()->SetEnabled(false);
    else gameObject()->SetActive(false);
  }
};

class Thrower : public Behaviour {
  ENG_TYPE(Thrower, Behaviour)

 public:
  void OnCollisionEnter(const Collision&) override { throw std::runtime_error("boom"); }
};
}  // namespace

TEST_F(PhysicsTest, FlagFromDispatchIsReadInTheNextStep) {
  NoGravityBody(Box("Body", {0, 0, 0}));
  auto* reader = Trigger("Zone", {0, 0, 0}).AddComponent<FlagReader>();
  h.FixedSteps(3);
  ASSERT_GT(reader->setAt, 0);
  EXPECT_EQ(reader->seenAt, reader->setAt + 1);
}

TEST_F(PhysicsTest, ThrowingHandlerIsContained) {
  Ground();
  GameObject& box = Box("Box", {0, 1, 0});
  box.AddComponent<Thrower>();
  auto* rec = box.AddComponent<Recorder>();
  h.FixedSteps(60);
  EXPECT_EQ(rec->enters.size(), 1u);
  EXPECT_TRUE(h.log().Contains("boom", LogLevel::Exception));
  EXPECT_NEAR(box.transform()->position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsTest, CallbacksMayRemoveBodiesMidDispatch) {
  Ground();
  GameObject& box = Box("Box", {0, 0.45f, 0});
  auto* breaker = box.AddComponent<Breaker>();
  GameObject& other = Box("Other", {0.9f, 0.45f, 0});
  auto* otherRec = other.AddComponent<Recorder>();
  h.FixedSteps(1);
  // The box keeps its collider when a callback takes its body away, so it hears its other contact too;
  // Other, deactivated by the box's callback, hears nothing more in that dispatch.
  EXPECT_EQ(breaker->heard, 2);
  EXPECT_EQ(box.GetComponent<Rigidbody>(), nullptr);
  EXPECT_FALSE(other.activeSelf());
  EXPECT_EQ(otherRec->enters.size(), 1u);
  float y = box.transform()->position().y;
  h.FixedSteps(5);
  EXPECT_EQ(breaker->heard, 2);
  EXPECT_FLOAT_EQ(box.transform()->position().y, y);  // static now
}

// Two bodies enter a trigger in one step; the trigger leaves the simulation in its first enter and hears no
// second one. The bodies are not the ones that left: each still hears its own enter.
TEST_F(PhysicsTest, WhatLeavesTheSimulationMidDispatchHearsNothingMoreInIt) {
  struct Case {
    bool disableCollider;
    float x;
    Leaver* leaver;
    Recorder *a, *b;
  } cases[] = {{false, 0, nullptr, nullptr, nullptr}, {true, 50, nullptr, nullptr, nullptr}};
  for (Case& c : cases) {
    c.leaver = Trigger("Zone", {c.x, 0, 0}, {4, 4, 4}).AddComponent<Leaver>();
    c.leaver->disableCollider = c.disableCollider;
    c.a = NoGravityBody(Box("A", {c.x - 1, 0, 0})).AddComponent<Recorder>();
    c.b = NoGravityBody(Box("B", {c.x + 1, 0, 0})).AddComponent<Recorder>();
  }
  h.FixedSteps(3);
  for (Case& c : cases) {
    SCOPED_TRACE(c.disableCollider ? "collider disabled" : "object deactivated");
    EXPECT_EQ(c.leaver->heard, 1);
    EXPECT_EQ(c.a->events, std::vector<std::string>{"TriggerEnter:Zone"});
    EXPECT_EQ(c.b->events, std::vector<std::string>{"TriggerEnter:Zone"});
  }
}

TEST_F(PhysicsTest, LiftingOffReportsCollisionExit) {
  Ground();
  GameObject& box = Box("Box", {0, 0.5f, 0});
  auto* rec = box.AddComponent<Recorder>();
  h.FixedSteps(20);
  EXPECT_EQ(rec->events, std::vector<std::string>{"CollisionEnter:Ground"});
  box.GetComponent<Rigidbody>()->SetVelocity({0, 8, 0});
  h.FixedSteps(10);
  EXPECT_EQ(rec->events.back(), "CollisionExit:Ground");
}

TEST_F(PhysicsTest, KinematicToggleKeepsContact) {
  GameObject& box = NoGravityBody(Box("Box", {0, 0, 0}));
  GameObject& other = NoGravityBody(Box("Other", {0, 0, 0.99f}));
  auto* rec = Trigger("Zone", {0, 0, 0}, {3, 3, 3}).AddComponent<Recorder>();
  auto* boxRec = box.AddComponent<Recorder>();
  h.FixedSteps(3);
  auto* rb = box.GetComponent<Rigidbody>();
  rb->SetIsKinematic(true);
  h.FixedSteps(3);
  rb->SetIsKinematic(false);
  h.FixedSteps(3);
  EXPECT_EQ(rec->events, (std::vector<std::string>{"TriggerEnter:Box", "TriggerEnter:Other"}));
  EXPECT_EQ(boxRec->events, (std::vector<std::string>{"CollisionEnter:Other", "TriggerEnter:Zone"}));
  (void)other;
}

}  // namespace physics_test

namespace physics_test {

// Contacts go only to behaviours whose type hears them: a bone's shape marker costs a contact nothing.
TEST(ContactListeners, OnlyTypesOverridingAContactCallbackAreHandedContacts) {
  EXPECT_TRUE(Recorder::StaticType().callbacks & kCbContacts);
  EXPECT_FALSE(RigBone::StaticType().callbacks & kCbContacts);
  EXPECT_FALSE(Behaviour::StaticType().callbacks & kCbContacts);
}

}  // namespace physics_test
