// World-wide rules: layer matrix and ignored pairs at run time, resizing over bodies, nested bodies,
// gravity and debug lines.
#include "PhysicsFixture.h"

namespace physics_test {

// Steps small scenes and checks rules that reach across the physics world: which objects collide,
// when triggers report a body, where nested bodies land, how gravity acts and what the debug
// drawing contains. Several tests let the scene run, change a setting and run it again, because a
// change has to reach bodies already being simulated. Layer rules, ignored pairs and gravity go
// through static Physics calls, while sizes, layers and positions are set on the objects. Results
// are read after the steps, from transforms, bodies or the events a Recorder has collected.
TEST_F(PhysicsTest, LayerMatrixAndIgnoredPairsDecideWhoCollides) {
  struct Case {
    const char* name;
    bool ignoreLayers;
    bool ignorePair;
    bool fallsThrough;
  };
  const Case cases[] = {{"both collide", false, false, false},
                        {"layers ignored", true, false, true},
                        {"pair ignored", false, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own harness and objects. The third case expects layers 8 and 13 to
    // collide again, so what the second case ignored must not carry over.
    test::Harness local;
    GameObject& ground = local.Create("Ground");
    ground.SetLayer(8);
    // A box one unit high centred at -0.5 has its top at 0, where the unit box centred at 0.5 just
    // touches it.
    ground.transform()->SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>()->SetSize({20, 1, 20});
    GameObject& box = local.Create("Box");
    box.SetLayer(13);
    box.transform()->SetPosition({0, 0.5f, 0});
    box.AddComponent<BoxCollider>();
    box.AddComponent<Rigidbody>();
    local.FixedSteps(10);
    // Switched while resting: the change takes effect at once.
    if (c.ignoreLayers) Physics::IgnoreLayerCollision(8, 13);
    if (c.ignorePair) Physics::IgnoreCollision(ground.GetComponent<Collider>(), box.GetComponent<Collider>());
    // Both queries swap the order used when setting, so the rules must hold in either direction.
    EXPECT_EQ(Physics::GetIgnoreLayerCollision(13, 8), c.ignoreLayers);
    EXPECT_EQ(Physics::GetIgnoreCollision(box.GetComponent<Collider>(), ground.GetComponent<Collider>()), c.ignorePair);
    local.FixedSteps(30);
    // 30 steps are 0.6 s, a free fall of about 1.8 m: from 0.5 to roughly -1.3, well past the
    // threshold. A held box stays near 0.5.
    EXPECT_EQ(box.transform()->position().y < -0.5f, c.fallsThrough);
  }
}

TEST_F(PhysicsTest, LayerChangeOfAnObjectIsFollowed) {
  Ground();
  // The pair is ignored before the box is on layer 14, so the box rests at first; only its own
  // layer change lets it drop.
  Physics::IgnoreLayerCollision(0, 14);
  GameObject& box = Box("Box", {0, 0.5f, 0});
  h.FixedSteps(10);
  EXPECT_NEAR(box.transform()->position().y, 0.5f, 0.02f);
  box.SetLayer(14);
  h.FixedSteps(30);
  EXPECT_LT(box.transform()->position().y, -0.5f);
}

TEST_F(PhysicsTest, ResizedOrMovedTriggerOverBodyEnters) {
  GameObject& body = Box("Body", {0, 0, 0});
  // Without gravity the body stays at the origin, so the events come from changes to the zone
  // alone.
  body.GetComponent<Rigidbody>()->SetUseGravity(false);
  GameObject& zone = Trigger("Zone", {3, 0, 0}, {1, 1, 1});
  auto* rec = zone.AddComponent<Recorder>();
  h.FixedSteps(2);
  EXPECT_TRUE(rec->events.empty());
  // Centred at x = 3 and 8 wide, the zone now spans -1 to 7 and covers the body, though neither
  // object has moved.
  zone.GetComponent<BoxCollider>()->SetSize({8, 1, 1});
  h.FixedSteps(1);
  EXPECT_EQ(rec->events, std::vector<std::string>{"TriggerEnter:Body"});
  // The collider's centre is an offset from the object: 3 + 5 puts it at x = 8, spanning 4 to 12,
  // clear of the body.
  zone.GetComponent<BoxCollider>()->SetCenter({5, 0, 0});
  h.FixedSteps(1);
  EXPECT_EQ(rec->events.back(), "TriggerExit:Body");
  // The offset of 5 still applies, so an object at -5 brings the zone back over the origin.
  zone.transform()->SetPosition({-5, 0, 0});
  h.FixedSteps(1);
  EXPECT_EQ(rec->events.back(), "TriggerEnter:Body");
}

TEST_F(PhysicsTest, NestedBodiesLandWhereTheSimulationPutsThem) {
  Ground();
  GameObject& parent = Box("Parent", {0, 3, 0});
  GameObject& child = Box("Child", {0, 0, 0});
  child.transform()->SetParent(parent.transform(), false);
  // Under a parent at height 3 this is world position (3, 5, 0). The child has 4.5 m to fall and
  // the parent 2.5 m, so the parent's movement must not be added to the child's.
  child.transform()->SetLocalPosition({3, 2, 0});
  h.FixedSteps(150);
  EXPECT_NEAR(parent.transform()->position().y, 0.5f, 0.03f);
  EXPECT_NEAR(child.transform()->position().y, 0.5f, 0.03f);
  EXPECT_NEAR(child.transform()->position().x, 3.0f, 0.05f);
  EXPECT_NEAR(child.GetComponent<Rigidbody>()->position().y, child.transform()->position().y, 1e-4f);
  // The child's collider belongs to the child's body, not the parent's.
  EXPECT_EQ(child.GetComponent<Collider>()->attachedRigidbody(), child.GetComponent<Rigidbody>());
}

TEST_F(PhysicsTest, GravityCanChange) {
  GameObject& box = Box("Box", {0, 0, 0});
  auto* rb = box.GetComponent<Rigidbody>();
  Physics::SetGravity({0, 0, 0});
  h.FixedSteps(10);
  EXPECT_EQ(rb->velocity(), Vector3::zero());
  Physics::SetGravity({2, 0, 0});
  h.FixedSteps(10);
  // An acceleration of 2 over 10 steps of 0.02 s gives 0.4.
  EXPECT_NEAR(rb->velocity().x, 0.4f, 1e-4f);
  EXPECT_EQ(Physics::gravity(), Vector3(2, 0, 0));
}

TEST_F(PhysicsTest, DebugLinesOutlineCollidersAndWheels) {
  StaticBox("Box", {0, 0, 0});
  GameObject& car = Box("Car", {0, 3, 0});
  car.AddComponent<WheelCollider>();
  std::vector<DebugLine> lines;
  physics::World::Of(h.engine()).CollectDebugLines(lines);
  // Two boxes of 12 edges at least, and the wheel's travel and rim.
  EXPECT_GE(lines.size(), 24u + 17u);
  // An edge with both ends at height 0.5 belongs to the top face of the box at the origin.
  bool nearBox = std::any_of(lines.begin(), lines.end(), [](const DebugLine& l) {
    return std::fabs(l.from.y - 0.5f) < 0.05f && std::fabs(l.to.y - 0.5f) < 0.05f;
  });
  EXPECT_TRUE(nearBox);
}

TEST_F(PhysicsTest, CapsuleAxesAndCopiedSettings) {
  Ground();
  // Lying along x: rests on its side at its radius; standing on y: at half its height.
  struct Case {
    int direction;
    float restY;
  };
  // With radius 0.3 and height 2, a capsule lying along x or z rests at 0.3 and one standing on y
  // at 2 / 2 = 1.
  const Case cases[] = {{0, 0.3f}, {1, 1.0f}, {2, 0.3f}};
  std::vector<GameObject*> made;
  for (const Case& c : cases) {
    GameObject& g = h.Create("Capsule");
    g.transform()->SetPosition({static_cast<float>(made.size()) * 4, 1.5f, 0});
    auto* cap = g.AddComponent<CapsuleCollider>();
    cap->SetRadius(0.3f);
    cap->SetHeight(2);
    cap->SetDirection(c.direction);
    auto* rb = g.AddComponent<Rigidbody>();
    // Frozen rotation keeps the standing capsule from tipping over, which would spoil its rest
    // height.
    rb->SetConstraints(kFreezeRotation);
    made.push_back(&g);
  }
  // A copy takes the collider's and the body's settings.
  GameObject* copy = Instantiate(made[1], Vector3(20, 1.5f, 0), Quaternion::identity());
  EXPECT_FLOAT_EQ(copy->GetComponent<CapsuleCollider>()->height(), 2);
  EXPECT_EQ(copy->GetComponent<Rigidbody>()->constraints(), kFreezeRotation);
  h.FixedSteps(100);
  for (size_t i = 0; i < made.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(made[i]->transform()->position().y, cases[i].restY, 0.02f);
  }
  EXPECT_NEAR(copy->transform()->position().y, 1.0f, 0.02f);
  RaycastHit hit;
  // The upright copy rests with its centre at 1, so its top is at 2, where the line coming down
  // meets it. The second line ends at 3 and stops short.
  EXPECT_TRUE(Physics::Linecast({20, 5, 0}, {20, -5, 0}, hit));
  EXPECT_EQ(hit.collider->gameObject(), copy);
  EXPECT_NEAR(hit.point.y, 2.0f, 0.02f);
  EXPECT_FALSE(Physics::Linecast({20, 5, 0}, {20, 3, 0}));
}

}  // namespace physics_test
