// The generated world loaded as the game loads it: walking routes between the places, bodies dropped on
// them come to rest, and street-level views stay within the draw budget.
#include <gtest/gtest.h>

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

class CityWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::render::Display::Reset();
    eng::render::Device::Set(nullptr);
    const citygen::Generated& g = citytest::City(1);
    ASSERT_TRUE(g.broken.empty()) << citytest::Rules(g.broken);
    std::filesystem::path dir = citytest::WriteOut(g.files, h.folder() / "data");
    h.engine().SetDataDir(dir);
    eng::Json file = eng::Json::parse(g.files.at(citygen::kSceneFile));
    h.engine().LoadObjectsInto(h.scene(), file, citygen::kSceneFile);
    h.Frame();
    EXPECT_FALSE(h.log().Contains("", eng::LogLevel::Error));
  }
  Vector3 At(const std::string& name) {
    eng::GameObject* go = eng::GameObject::Find(name);
    EXPECT_NE(go, nullptr) << name;
    return go ? go->transform()->position() : Vector3();
  }
  eng::test::Harness h;
};

TEST_F(CityWorld, WalkingRoutesLeadFromTheHospitalToEveryStationPortAndTheGarage) {
  ASSERT_TRUE(eng::NavWorld::Of(h.engine()).hasMesh());
  const int walk = 1 << eng::NavMesh::GetAreaFromName("Walkable");
  Vector3 from = At("Hospital");
  for (const char* to : {"Metro_1", "Metro_2", "Metro_3", "Port_1", "Port_2", "Port_3", "Garage"}) {
    eng::NavMeshPath path;
    ASSERT_TRUE(eng::NavMesh::CalculatePath(from, At(to), walk, path)) << to;
    EXPECT_EQ(path.status, eng::NavMeshPathStatus::PathComplete) << to;
    ASSERT_FALSE(path.corners.empty()) << to;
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
    body->SetConstraints(eng::kFreezeRotationX | eng::kFreezeRotationY | eng::kFreezeRotationZ);
    bodies.push_back({p, body});
  }
  h.FixedSteps(150);
  for (auto& [p, body] : bodies) {
    EXPECT_LT(body->velocity().magnitude(), 0.1f) << p;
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
      eng::render::CameraPass pass = eng::RenderSystem::Get().BuildPass(*cam, 0, 1);
      size_t n = pass.opaque.size() + pass.transparent.size();
      if (n > most) most = n, where = roads[i]->Point;
    }
  EXPECT_LE(most, 400u) << "at " << where.x << ", " << where.z;
  EXPECT_GT(most, 10u);
}

}  // namespace
