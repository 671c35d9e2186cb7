// Rays, sweeps and overlaps: masks, triggers, buffers, distances and freshness.
#include "PhysicsFixture.h"

namespace physics_test {

TEST_F(PhysicsTest, RayMeetsTriggerFirstUnlessTold) {
  Trigger("Zone", {0, 0, 3}, {2, 2, 2});
  StaticBox("Wall", {0, 0, 8}, {4, 4, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));  // no length: unbounded
  EXPECT_EQ(hit.collider->gameObject()->name(), "Zone");
  EXPECT_NEAR(hit.distance, 2.0f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Mathf::Infinity, Physics::kDefaultMask,
                               QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider->gameObject()->name(), "Wall");
  EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 7.5f, 1e-3f);
  EXPECT_EQ(hit.transform, hit.collider->transform());

  Physics::SetQueriesHitTriggers(false);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->gameObject()->name(), "Wall");
  Physics::SetQueriesHitTriggers(true);

  // Zero or broken directions and lengths give nothing and say nothing.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 0));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {Mathf::Infinity * 0, 0, 1}, hit));
  EXPECT_TRUE(Physics::RaycastAll({0, 0, 0}, {0, 0, 0}).empty());
  EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 0}, hit));
  EXPECT_EQ(h.log().ErrorCount(), 0);
  // Starting inside a collider does not hit it.
  ASSERT_TRUE(Physics::Raycast({0, 0, 3}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->gameObject()->name(), "Wall");
}

TEST_F(PhysicsTest, LayerMasksPickWhatRaysSee) {
  struct Case {
    int layer;
    uint32_t mask;
    bool hit;
  };
  const Case cases[] = {
      {0, Physics::kDefaultMask, true},  {2, Physics::kDefaultMask, false}, {2, LayerMask::kAllLayers, true},
      {9, 1u << 9, true},                {9, ~(1u << 9), false},            {17, LayerMask::GetMask({"Player"}), true},
      {17, LayerMask::GetMask({"Character", "Vehicle"}), false},
  };
  GameObject& target = StaticBox("Target", {0, 0, 5});
  for (const Case& c : cases) {
    SCOPED_TRACE("layer " + std::to_string(c.layer) + " mask " + std::to_string(c.mask));
    target.SetLayer(c.layer);
    EXPECT_EQ(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10, c.mask), c.hit);
    EXPECT_EQ(Physics::CheckSphere({0, 0, 5}, 0.2f, c.mask), c.hit);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 5}, 0.2f, c.mask).size(), c.hit ? 1u : 0u);
  }
}

TEST_F(PhysicsTest, BufferedRayKeepsTheNearestHits) {
  for (int i = 0; i < 15; ++i) StaticBox("B" + std::to_string(i), {0, 0, 2.0f + 2.0f * static_cast<float>(14 - i)}, {1, 1, 0.5f});
  std::vector<RaycastHit> buffer(10);
  int n = Physics::RaycastNonAlloc(Ray({0, 0, 0}, {0, 0, 1}), buffer, 100, Physics::kDefaultMask,
                                   QueryTriggerInteraction::UseGlobal, true);
  ASSERT_EQ(n, 10);
  for (int i = 0; i < n; ++i) EXPECT_NEAR(buffer[static_cast<size_t>(i)].distance, 1.75f + 2.0f * static_cast<float>(i), 1e-3f);
  EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100).size(), 15u);
  EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 6).size(), 3u);
  std::vector<RaycastHit> small(2);
  EXPECT_EQ(Physics::SphereCastNonAlloc(Ray({0, 0, 0}, {0, 0, 1}), 0.25f, small, 100), 2);
  EXPECT_NEAR(small[0].distance, 1.5f, 1e-3f);
}

TEST_F(PhysicsTest, AllHitsReportEachColliderOnce) {
  // A two-triangle floor is hit on its shared edge by both triangles.
  auto mesh = std::make_shared<CollisionMesh>();
  mesh->vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
  mesh->triangles = {0, 2, 1, 0, 3, 2};
  GameObject& floor = h.Create("Floor");
  floor.AddComponent<MeshCollider>()->SetSharedMesh(mesh);
  // A body of two boxes: both are its colliders, each reported with the body.
  GameObject& body = h.Create("Body");
  body.transform()->SetPosition({0, 3, 0});
  body.AddComponent<Rigidbody>()->SetIsKinematic(true);
  GameObject& upper = h.Create("Upper", &body);
  upper.transform()->SetLocalPosition({0, 1, 0});
  upper.AddComponent<BoxCollider>();
  GameObject& lower = h.Create("Lower", &body);
  lower.AddComponent<BoxCollider>();

  auto hits = Physics::RaycastAll({0, 10, 0}, {0, -1, 0}, 20);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider->gameObject(), &upper);
  EXPECT_EQ(hits[1].collider->gameObject(), &lower);
  EXPECT_EQ(hits[0].rigidbody, body.GetComponent<Rigidbody>());
  EXPECT_EQ(hits[2].collider->gameObject(), &floor);
  EXPECT_NEAR(hits[2].distance, 10.0f, 1e-3f);
  EXPECT_NEAR(hits[0].distance, 10.0f - 4.5f, 1e-3f);
}

TEST_F(PhysicsTest, SweepsStopWhereTheShapeTouches) {
  Ground();
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast({0, 5, 0}, 0.5f, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
  EXPECT_FALSE(Physics::SphereCast({0, 5, 0}, 0.5f, {0, -1, 0}, hit, 4.0f));
  // A lying capsule of radius 0.3 stops with its axis 0.3 above the floor.
  ASSERT_TRUE(Physics::CapsuleCast({-1, 4, 0}, {1, 4, 0}, 0.3f, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.distance, 3.7f, 1e-3f);
  // A sphere already touching the start is not a hit; one further along is.
  StaticBox("Post", {0, 2, 4});
  auto all = Physics::SphereCastAll(Ray({0, 2, 0}, {0, 0, 1}), 0.5f, 10);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_NEAR(all[0].distance, 3.0f, 1e-3f);
}

TEST_F(PhysicsTest, OverlapsFindEachColliderOnce) {
  StaticBox("A", {0, 0, 0});
  StaticBox("B", {3, 0, 0});
  GameObject& rod = StaticBox("Rod", {0, 0, 3}, {4, 0.2f, 0.2f});
  rod.transform()->SetRotation(Quaternion::Euler(0, 45, 0));
  auto names = [](const std::vector<Collider*>& v) {
    std::vector<std::string> n;
    for (Collider* c : v) n.push_back(c->gameObject()->name());
    std::sort(n.begin(), n.end());
    return n;
  };
  EXPECT_EQ(names(Physics::OverlapSphere({1.5f, 0, 0}, 1.2f)), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(names(Physics::OverlapSphere({1.5f, 0, 0}, 0.9f)), std::vector<std::string>{});
  // The rod lies diagonally: an axis box beside it misses, the same box turned with it meets it.
  Vector3 beside = Vector3(0, 0, 3) + Quaternion::Euler(0, 45, 0) * Vector3(1.5f, 0, 0.8f);
  EXPECT_TRUE(Physics::OverlapBox(beside, {0.3f, 0.3f, 0.3f}).empty());
  EXPECT_EQ(names(Physics::OverlapBox({0, 0, 3}, {2, 0.05f, 0.05f}, Quaternion::Euler(0, 45, 0))),
            std::vector<std::string>{"Rod"});
  EXPECT_EQ(names(Physics::OverlapCapsule({-1, 2, 0}, {-1, -2, 0}, 0.6f)), std::vector<std::string>{"A"});
  std::vector<Collider*> one(1);
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({1.5f, 0, 0}, 1.2f, one), 1);
  EXPECT_NE(one[0], nullptr);
}

TEST_F(PhysicsTest, QueriesSeeTransformWritesOfThisFrame) {
  GameObject& wall = StaticBox("Wall", {0, 0, 5});
  GameObject& box = Box("Box", {0, 0, 20});
  box.GetComponent<Rigidbody>()->SetUseGravity(false);
  h.FixedSteps(1);
  RaycastHit hit;
  wall.transform()->SetPosition({0, 0, 3});
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
  wall.transform()->SetPosition({0, 50, 0});
  box.transform()->SetPosition({0, 0, 2});
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->gameObject(), &box);
  EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
  // A body moved by the step is found where the step left it.
  box.GetComponent<Rigidbody>()->SetVelocity({0, 0, 50});
  h.FixedSteps(1);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
  // Disabled colliders are out of every query.
  box.GetComponent<Collider>()->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
}

// Between steps a query re-reads only the hierarchies written to since it last looked: a collider deep
// under a root that moved, a parent's move, a layer change and a reparent must all still be seen.
TEST_F(PhysicsTest, QueriesBetweenStepsSeeWritesAnywhereInAHierarchy) {
  GameObject& root = h.Create("Root");
  GameObject& arm = h.Create("Arm");
  arm.transform()->SetParent(root.transform());
  GameObject& hand = StaticBox("Hand", {0, 0, 5});
  hand.transform()->SetParent(arm.transform());
  GameObject& other = StaticBox("Other", {10, 0, 0});
  h.FixedSteps(1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->gameObject(), &hand);

  other.transform()->SetPosition({10, 0, 1});  // another hierarchy written: this one is not re-read
  arm.transform()->SetLocalPosition({0, 0, 3});  // the hand moves with its parent
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
  hand.transform()->SetLocalPosition({0, 0, -1});
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
  root.transform()->SetPosition({0, 0, 2});
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);

  hand.SetLayer(2);  // "Ignore Raycast", with no pose write
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  hand.SetLayer(0);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));

  // Moved under the other hierarchy, then carried by it.
  hand.transform()->SetParent(other.transform(), false);
  hand.transform()->SetLocalPosition({0, 0, -3});
  ASSERT_TRUE(Physics::Raycast({10, 0, -5}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->gameObject(), &hand);
  EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
  other.transform()->SetPosition({10, 0, 4});
  ASSERT_TRUE(Physics::Raycast({10, 0, -5}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->gameObject(), &hand);
  EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 20));
}

TEST_F(PhysicsTest, ColliderBoundsAndClosestPoint) {
  GameObject& g = StaticBox("Box", {1, 2, 3}, {2, 4, 6});
  h.FixedSteps(1);
  auto* c = g.GetComponent<BoxCollider>();
  Bounds b = c->bounds();
  EXPECT_NEAR(b.center.y, 2, 1e-3f);
  EXPECT_NEAR(b.extents.x, 1, 0.05f);
  EXPECT_NEAR(b.extents.z, 3, 0.05f);
  Vector3 p = c->ClosestPoint({10, 2, 3});
  EXPECT_NEAR(p.x, 2, 1e-2f);
  EXPECT_EQ(c->ClosestPoint({1, 2, 3}), Vector3(1, 2, 3));
  RaycastHit hit;
  EXPECT_TRUE(c->Raycast(Ray({1, 2, -10}, {0, 0, 1}), hit, 100));
  EXPECT_NEAR(hit.distance, 10, 1e-3f);
}

}  // namespace physics_test
