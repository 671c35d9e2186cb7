// The generated world loaded as the game loads it: walking routes between the places, bodies dropped on
// them come to rest, and street-level views stay within the draw budget.
#include <gtest/gtest.h>

#include <functional>

#include "CityFixture.h"
#include "eng/nav/NavMesh.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Rigidbody.h"
#include "eng/render/Camera.h"
#include "eng/render/Device.h"
#include "eng/render/RenderSystem.h"
#include "eng/render/Screen.h"
#include "eng/test/Harness.h"

namespace {

using eng::Vector3;

// Every test starts from a freshly loaded scene, since gtest builds a new fixture, and with it a
// new Harness, for each one. Expected values come from the same citytest::City(1) whose files
// SetUp loads, so the live scene can be compared with the plan behind it.
class CityWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::render::Display::Reset();
    eng::render::Device::Set(nullptr);
    const citygen::Generated& g = citytest::City(1);
    // A fatal failure in SetUp keeps the test body from running, so no test measures a city that
    // breaks its own rules.
    ASSERT_TRUE(g.broken.empty()) << citytest::Rules(g.broken);
    // The files are written and the data directory set before the load; the scene's own JSON is
    // taken from memory.
    std::filesystem::path dir = citytest::WriteOut(g.files, h.folder() / "data");
    h.engine().SetDataDir(dir);
    eng::Json file = eng::Json::parse(g.files.at(citygen::kSceneFile));
    h.engine().LoadObjectsInto(h.scene(), file, citygen::kSceneFile);
    // One frame runs before the log is checked, so errors from the first update count as well as
    // those from loading.
    h.Frame();
    EXPECT_FALSE(h.log().Contains("", eng::LogLevel::Error));
  }
  // A missing object fails the test by name but yields a default vector, so the caller carries on
  // without touching a null pointer.
  Vector3 At(const std::string& name) {
    eng::GameObject* go = eng::GameObject::Find(name);
    EXPECT_NE(go, nullptr) << name;
    return go ? go->transform()->position() : Vector3();
  }
  eng::test::Harness h;
};

TEST_F(CityWorld, WalkingRoutesLeadFromTheHospitalToEveryStationPortAndTheGarage) {
  ASSERT_TRUE(eng::nav::NavWorld::Of(h.engine()).hasMesh());
  // The path query takes a bit mask, not an area index: index 3 would become 8.
  const int walk = 1 << eng::NavMesh::GetAreaFromName("Walkable");
  Vector3 from = At("Hospital");
  for (const char* to : {"Metro_1", "Metro_2", "Metro_3", "Port_1", "Port_2", "Port_3", "Garage"}) {
    eng::NavMeshPath path;
    ASSERT_TRUE(eng::NavMesh::CalculatePath(from, At(to), walk, path)) << to;
    EXPECT_EQ(path.status, eng::NavMeshPathStatus::PathComplete) << to;
    ASSERT_FALSE(path.corners.empty()) << to;
    // Height counts in this distance too, so a route ending a unit above or below the place fails.
    EXPECT_LT((path.corners.back() - At(to)).magnitude(), 1.0f) << to;
  }
}

TEST_F(CityWorld, ACapsuleDroppedOverEachPlaceComesToRestOnIt) {
  std::vector<std::string> places = citytest::City(1).city.placeNames;
  for (const char* extra : {"HospitalRessurectPoint", "PoliceRessurectPoint", "GarageRespawner"}) places.push_back(extra);
  std::vector<std::pair<std::string, eng::Rigidbody*>> bodies;
  for (const std::string& p : places) {
    eng::GameObject& go = h.Create("Drop " + p);
    go.transform()->SetPosition(At(p) + Vector3(0, 3, 0));
    auto* c = go.AddComponent<eng::CapsuleCollider>();
    c->SetRadius(0.3f);
    c->SetHeight(1.8f);
    auto* body = go.AddComponent<eng::Rigidbody>();
    body->SetMass(70);
    // Keeps the capsule upright; lying on its side it would rest with its centre one radius, 0.3,
    // up and fail the height check.
    body->SetConstraints(eng::kFreezeRotationX | eng::kFreezeRotationY | eng::kFreezeRotationZ);
    bodies.push_back({p, body});
  }
  h.FixedSteps(150);
  for (auto& [p, body] : bodies) {
    EXPECT_LT(body->velocity().magnitude(), 0.1f) << p;
    // Half of the 1.8 height is 0.9, so on a place at y = 0 the centre must settle between 0.8 and
    // 1.0.
    EXPECT_NEAR(body->position().y, At(p).y + 0.9f, 0.1f) << p;
    EXPECT_LT(Vector3(body->position().x - At(p).x, 0, body->position().z - At(p).z).magnitude(), 0.1f) << p;
  }
}

TEST_F(CityWorld, StreetLevelViewsDrawAtMost400Items) {
  eng::GameObject& go = h.Create("Camera");
  auto* cam = go.AddComponent<eng::Camera>();
  cam->fieldOfView = 60;
  cam->nearClipPlane = 0.3f;
  cam->farClipPlane = 800;
  size_t most = 0;
  Vector3 where;
  const auto& roads = citytest::City(1).city.roads.Points;
  for (size_t i = 0; i < roads.size(); i += 2)
    for (float yaw : {0.0f, 90.0f, 180.0f, 270.0f, 45.0f}) {
      go.transform()->SetPosition(roads[i]->Point + Vector3(0, 2, 0));
      go.transform()->SetEulerAngles({5, yaw, 0});
      eng::render::CameraPass pass = eng::render::RenderSystem::Of(eng::Engine::Current()).BuildPass(*cam, 0, 1);
      size_t n = pass.opaque.size() + pass.transparent.size();
      // Remembers the road point of the heaviest view, so a failure can say where it is.
      if (n > most) most = n, where = roads[i]->Point;
    }
  EXPECT_LE(most, 400u) << "at " << where.x << ", " << where.z;
  // Views that draw nothing would pass the upper limit, so this proves the camera really saw some
  // of the city.
  EXPECT_GT(most, 10u);
}

}  // namespace

namespace {

TEST_F(CityWorld, CarsDriveTheRoadsOnTheirOwnMeshAndNeverTheSidewalks) {
  eng::nav::NavWorld& w = eng::nav::NavWorld::Of(h.engine());
  const int car = eng::nav::NavWorld::GetAgentTypeIDFromName("Car");
  ASSERT_TRUE(w.hasMesh(0));
  ASSERT_TRUE(w.hasMesh(car)) << "the second surface keeps the first mesh";
  const citygen::City& city = citytest::City(1).city;
  // Sidewalk footprints, shrunk by a little so their kerbs against the road do not count.
  std::vector<citygen::Bounds3> sidewalks;
  // Held in a std::function because the lambda calls itself for children, passing down the world
  // pose it has built up.
  std::function<void(const citygen::Thing&, const Vector3&, const eng::Quaternion&)> walk =
      [&](const citygen::Thing& t, const Vector3& p, const eng::Quaternion& r) {
        Vector3 wp = p + r * t.pos;
        eng::Quaternion wr = r * t.rot;
        if (t.kind == citygen::Kind::Sidewalk)
          for (const citygen::Part& part : t.parts) {
            citygen::Bounds3 b = citygen::PartBounds(wp, wr, part);
            // A strip 2 wide is tested as 1.4. One narrower than 0.6 ends with min above max and
            // matches no point. The centre and the top height stay as they were.
            b.min = b.min + Vector3(0.3f, 0, 0.3f);
            b.max = b.max - Vector3(0.3f, 0, 0.3f);
            sidewalks.push_back(b);
          }
        for (const citygen::Thing& c : t.children) walk(c, wp, wr);
      };
  for (const citygen::Thing& t : city.things) walk(t, Vector3::zero(), eng::Quaternion());
  // With no sidewalks the count below would be zero whatever the route, and front() would have
  // nothing to return.
  ASSERT_FALSE(sidewalks.empty());
  // From the first street crossing to the last, along the street grid.
  Vector3 from(city.xs.front(), 0, city.zs.front()), to(city.xs.back(), 0, city.zs.back());
  eng::NavMeshHit a, b;
  ASSERT_TRUE(w.SamplePosition(from, 3, eng::NavMesh::AllAreas, a, car));
  ASSERT_TRUE(w.SamplePosition(to, 3, eng::NavMesh::AllAreas, b, car));
  eng::NavMeshPath path;
  ASSERT_TRUE(w.CalculatePath(a.position, b.position, eng::NavMesh::AllAreas, path, car));
  EXPECT_EQ(path.status, eng::NavMeshPathStatus::PathComplete);
  int onSidewalk = 0;
  for (size_t i = 1; i < path.corners.size(); ++i)
    for (float u = 0; u <= 1; u += 0.02f) {
      // Each leg is sampled in fiftieths of its length, so a leg of 100 units is tested every 2
      // units.
      Vector3 p = Vector3::Lerp(path.corners[i - 1], path.corners[i], u);
      for (const citygen::Bounds3& s : sidewalks)
        onSidewalk += p.x > s.min.x && p.x < s.max.x && p.z > s.min.z && p.z < s.max.z;
    }
  EXPECT_EQ(onSidewalk, 0);
  // A person can stand on a sidewalk; a car cannot.
  const citygen::Bounds3& s = sidewalks.front();
  Vector3 mid = (s.min + s.max) * 0.5f;
  // The box's centre lies inside the slab, so the point is lifted to the top face, where feet
  // would be.
  mid.y = s.max.y;
  eng::NavMeshHit onFoot;
  EXPECT_TRUE(w.SamplePosition(mid, 0.5f, eng::NavMesh::AllAreas, onFoot, 0));
  EXPECT_EQ(w.AreaAt(mid, eng::NavMesh::AllAreas, car), -1);
}

}  // namespace
