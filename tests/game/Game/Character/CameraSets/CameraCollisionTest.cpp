// Camera collision on small physics scenes: the view ray, the target check, what never blocks, the
// three view checks and the near clip.
#include "CameraSetsFixture.h"

#include "eng/physics/Physics.h"
#include "eng/render/Camera.h"
#include "eng/render/Material.h"
#include "eng/render/Renderers.h"
#include "Game/Character/CameraManager.h"
#include "Game/Character/CollisionSystem/CameraCollision.h"
#include "Game/Character/CollisionSystem/IgnoreCollision.h"
#include "Game/Character/CollisionSystem/TransparencyManager.h"
#include "Game/Character/CollisionSystem/TransparentCollision.h"
#include "Game/Character/CollisionSystem/VolumetricCollision.h"
#include "Game/Character/Config/CollisionConfig.h"
#include "Game/Character/Modes/CameraMode.h"

namespace camsets_test {

using namespace Game::Character::CollisionSystem;
using Game::Character::Config::CollisionConfig;
namespace Modes = Game::Character::Modes;
using eng::Vector3;

// Camera modes that only answer their type.
class VehicleProbe : public Modes::CameraMode {
  ENG_TYPE(VehicleProbe, Modes::CameraMode)

 public:
  enum Modes::Type Type() const override { return Modes::Type::ThirdPersonVehicle; }
};
class OnFootProbe : public Modes::CameraMode {
  ENG_TYPE(OnFootProbe, Modes::CameraMode)

 public:
  enum Modes::Type Type() const override { return Modes::Type::ThirdPersonBig; }
};

class CameraCollisionTest : public ::testing::Test {
 protected:
  eng::test::Harness h;
  eng::Camera* camera = nullptr;
  CollisionConfig* config = nullptr;
  CameraCollision* collision = nullptr;

  void SetUp() override {
    camera = h.Create("Camera").AddComponent<eng::Camera>();
    camera->nearClipPlane = 0.3f;
    eng::GameObject& go = h.Create("Collision");
    config = go.AddComponent<CollisionConfig>();
    collision = go.AddComponent<CameraCollision>();
    collision->viewCamera = camera;
    h.Frame();
  }

  eng::GameObject& Wall(const std::string& name, const Vector3& center, const Vector3& size = {6, 6, 0.2f}) {
    eng::GameObject& g = h.Create(name);
    g.transform()->SetPosition(center);
    g.AddComponent<eng::BoxCollider>()->SetSize(size);
    return g;
  }
  // A wall across the view behind the target (which sits at the origin, the camera looking along +z),
  // its face toward the target at the given distance.
  eng::GameObject& WallBehind(const std::string& name, float faceDistance) {
    return Wall(name, {0, 0, -(faceDistance + 0.1f)});
  }

  // The allowed camera distance for a wanted distance of 5 with the head on the look-at point.
  float ViewDistance(float wanted = 5) {
    float target = -1, distance = -1;
    collision->ProcessCollision({0, 0, 0}, {0, 0, 0}, {0, 0, 1}, wanted, target, distance);
    EXPECT_FLOAT_EQ(target, 1);
    return distance;
  }
};

TEST_F(CameraCollisionTest, AWallPullsTheCameraInUpToTheMinimum) {
  EXPECT_EQ(CameraCollision::Instance(), collision);
  struct Case {
    float face;
    float expected;
  };
  // Face distance minus the 0.5 tolerance, never below "MinDistance" 0.5, never beyond the wanted 5; the
  // ray reaches the tolerance past the camera.
  for (Case c : {Case{2.9f, 2.4f}, Case{4.2f, 3.7f}, Case{0.8f, 0.5f}, Case{5.3f, 4.8f}, Case{6.0f, 5.0f}}) {
    SCOPED_TRACE(c.face);
    eng::GameObject& w = WallBehind("Wall", c.face);
    EXPECT_NEAR(ViewDistance(), c.expected, 1e-3f);
    eng::DestroyImmediate(&w);
  }
  EXPECT_NEAR(ViewDistance(), 5, 1e-5f);
  // The nearest solid wall wins.
  WallBehind("Far", 3.5f);
  WallBehind("Near", 2.0f);
  EXPECT_NEAR(ViewDistance(), 1.5f, 1e-3f);
}

TEST_F(CameraCollisionTest, PlayerTriggersAndIgnoredCollidersNeverShortenTheView) {
  auto& player = WallBehind("Player", 1.0f);
  player.SetTag("Player");
  auto& zone = WallBehind("Zone", 1.5f);
  zone.GetComponent<eng::BoxCollider>()->SetIsTrigger(true);
  auto& car = WallBehind("Car", 2.0f);
  car.AddComponent<IgnoreCollision>();
  EXPECT_NEAR(ViewDistance(), 5, 1e-5f);
  EXPECT_EQ(collision->GetCollisionClass(player.GetComponent<eng::Collider>()), ViewCollision::CollisionClass::Ignore);
  EXPECT_EQ(collision->GetCollisionClass(zone.GetComponent<eng::Collider>()), ViewCollision::CollisionClass::Trigger);
  EXPECT_EQ(collision->GetCollisionClass(car.GetComponent<eng::Collider>()), ViewCollision::CollisionClass::Ignore);
  // A solid one behind them still counts.
  WallBehind("House", 3.0f);
  EXPECT_NEAR(ViewDistance(), 2.5f, 1e-3f);
}

TEST_F(CameraCollisionTest, IgnoreCollisionForOneModeBlocksInTheOthers) {
  eng::GameObject& rig = h.Create("Rig");
  eng::GameObject& managerObject = h.Create("Manager", &rig);
  managerObject.SetActive(false);
  auto* manager = managerObject.AddComponent<Game::Character::CameraManager>();
  manager->ViewCamera = camera;
  auto* vehicle = h.Create("VehicleMode", &rig).AddComponent<VehicleProbe>();
  auto* onFoot = h.Create("OnFootMode", &rig).AddComponent<OnFootProbe>();
  manager->ActivateModeOnStart = onFoot;
  managerObject.SetActive(true);
  h.Frame();

  auto& car = WallBehind("Car", 2.0f);
  car.AddComponent<IgnoreCollision>()->NeededCameraMods = {Modes::Type::ThirdPersonVehicle};
  ASSERT_EQ(manager->GetCurrentCameraMode(), onFoot);
  EXPECT_NEAR(ViewDistance(), 1.5f, 1e-3f);
  manager->SetMode(vehicle, true);
  EXPECT_NEAR(ViewDistance(), 5, 1e-5f);
}

TEST_F(CameraCollisionTest, SeeThroughObjectsFadeInsteadOfBlocking) {
  auto material = std::make_shared<eng::Material>(eng::Shader::Find("Standard"));
  auto seeThrough = [&](eng::GameObject& g) {
    g.AddComponent<eng::MeshFilter>()->sharedMesh = eng::Mesh::Primitive(eng::PrimitiveType::Cube);
    g.AddComponent<eng::MeshRenderer>()->SetSharedMaterial(material);
  };
  auto& glass = WallBehind("Glass", 1.5f);
  glass.SetTag("CameraTransparent");
  seeThrough(glass);
  auto& wall = WallBehind("Wall", 2.5f);
  auto& fence = WallBehind("Fence", 3.5f);  // behind the solid wall
  fence.AddComponent<TransparentCollision>();
  seeThrough(fence);

  EXPECT_NEAR(ViewDistance(), 2.0f, 1e-3f);
  TransparencyManager* fading = TransparencyManager::Instance();
  ASSERT_NE(fading, nullptr);
  EXPECT_NE(fading->Find(&glass), nullptr);
  EXPECT_NE(fading->Find(&fence), nullptr);
  EXPECT_EQ(fading->Find(&wall), nullptr);
  EXPECT_EQ(fading->gameObject()->name(), "TransparencyManager");
  EXPECT_EQ(fading->transform()->parent()->gameObject()->name(), "GameCamera");
}

TEST_F(CameraCollisionTest, TargetCheckPullsTheViewTowardTheHead) {
  struct Case {
    const char* name;
    float lookAt;     // distance of the look-at point from the head along +x
    float wallFace;   // distance of a wall's face from the head, or 0 for none
    float expected;
  };
  const Case cases[] = {
      {"wall by the shoulder", 1.2f, 1.0f, (1.0f - 0.5f) / 1.2f},
      {"wall past the one-unit probe", 2.0f, 1.6f, 1.0f},
      {"wall inside the sphere radius", 1.2f, 0.3f, 0.0f},
      {"no obstacle", 1.2f, 0.0f, 1.0f},
      {"head on the look-at point", 0.0f, 0.3f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::GameObject* w = c.wallFace > 0 ? &Wall("Side", {c.wallFace + 0.1f, 0, 0}, {0.2f, 6, 6}) : nullptr;
    float target = -1, distance = -1;
    Vector3 head{0, 0, 0}, lookAt{c.lookAt, 0, 0};
    collision->ProcessCollision(lookAt, head, {0, 0, 1}, 4, target, distance);
    EXPECT_NEAR(target, c.expected, 1e-3f);
    EXPECT_NEAR(distance, 4, 1e-5f);
    if (w) eng::DestroyImmediate(w);
  }
}

TEST_F(CameraCollisionTest, TheViewStartsWhereTheTargetCheckAllows) {
  // The wall by the shoulder stops the start at 0.5 along head -> look-at; a wall behind that start
  // 1.5 away then limits the view to 1.0.
  Wall("Side", {1.1f, 0, 0}, {0.2f, 6, 6});
  Wall("Back", {0.5f, 0, -1.6f}, {0.6f, 6, 0.2f});
  float target = -1, distance = -1;
  collision->ProcessCollision({1.2f, 0, 0}, {0, 0, 0}, {0, 0, 1}, 4, target, distance);
  EXPECT_NEAR(target, 0.5f / 1.2f, 1e-3f);
  EXPECT_NEAR(distance, 1.0f, 1e-3f);
}

TEST_F(CameraCollisionTest, SphericalAndVolumetricChecks) {
  WallBehind("Wall", 2.9f);
  config->SetSelection("Default", "CollisionAlgorithm", std::string_view("Spherical"));
  EXPECT_NEAR(ViewDistance(), 2.4f, 2e-3f);
  // Starting inside solid geometry, the sphere gives way to a ray one radius further on, which measures
  // from its own start 0.2 beyond the look-at point.
  auto& post = Wall("Post", {0, 0, 0}, {0.6f, 0.6f, 0.6f});
  EXPECT_NEAR(ViewDistance(), 2.6f, 2e-3f);
  eng::DestroyImmediate(&post);

  config->SetSelection("Default", "CollisionAlgorithm", std::string_view("Volumetric"));
  float v = ViewDistance();
  // The slanted cone rays meet the wall a little further than straight back, less the extra 0.5.
  EXPECT_GT(v, 1.85f);
  EXPECT_LT(v, 2.4f);
  auto* cone = dynamic_cast<VolumetricCollision*>(collision->GetCollisionAlgorithm("Volumetric"));
  ASSERT_NE(cone, nullptr);
  EXPECT_EQ(cone->RaysBuilt(), 3);
  EXPECT_EQ(cone->RaysCast(), VolumetricCollision::maxRays);  // the whole array, set this pass or not
  // Segment counts beyond the ray array build only what fits: the first ten segments of forty.
  config->SetFloat("Default", "ConeSegments", 40);
  for (int i = 0; i < 20; ++i) config->Update();  // nothing blends the collision set on its own
  ASSERT_FLOAT_EQ(config->GetFloat("ConeSegments"), 40);
  ViewDistance();
  EXPECT_EQ(cone->RaysBuilt(), VolumetricCollision::maxRays);
  EXPECT_EQ(cone->RaysCast(), VolumetricCollision::maxRays);
  for (int i = 0; i < VolumetricCollision::maxRays; ++i) {
    // The camera looks along +z: side = forward x up points along -x, turned 9 degrees per segment.
    eng::Vector3 expected = eng::Quaternion::AngleAxis(9.0f * static_cast<float>(i), {0, 0, 1}) * Vector3(-0.5f, 0, 0);
    EXPECT_LT(Vector3::Distance(cone->Rays()[static_cast<size_t>(i)].origin, expected), 1e-4f) << i;
  }

  config->SetSelection("Default", "CollisionAlgorithm", 9);  // names no check: the view stays as wanted
  EXPECT_NEAR(ViewDistance(), 5, 1e-5f);
  EXPECT_EQ(collision->GetCollisionAlgorithm("Simple"), collision->GetCollisionAlgorithm("Simple"));
  EXPECT_EQ(collision->GetCollisionAlgorithm(""), nullptr);
  EXPECT_EQ(h.log().ErrorCount(), 0);
}

TEST_F(CameraCollisionTest, DisabledCollisionPassesTheWantedDistance) {
  WallBehind("Wall", 1.0f);
  collision->Enable(false);
  EXPECT_NEAR(ViewDistance(3), 3, 1e-5f);
  collision->Enable(true);
  EXPECT_NEAR(ViewDistance(3), 0.5f, 1e-3f);
}

TEST_F(CameraCollisionTest, NearClipWidensBelowTwoMetres) {
  EXPECT_FLOAT_EQ(camera->nearClipPlane, 0.01f);  // "NearClipPlane" given at start
  collision->ControllCameraNearClipPlanes(1.9f);
  EXPECT_FLOAT_EQ(camera->nearClipPlane, 0.07f);
  // No change is sent while the wanted value stays the same.
  camera->nearClipPlane = 0.3f;
  collision->ControllCameraNearClipPlanes(1.5f);
  EXPECT_FLOAT_EQ(camera->nearClipPlane, 0.3f);
  collision->ControllCameraNearClipPlanes(2.0f);
  EXPECT_FLOAT_EQ(camera->nearClipPlane, 0.01f);
  // The view distance drives it on every call.
  WallBehind("Wall", 1.0f);
  ViewDistance();
  EXPECT_FLOAT_EQ(camera->nearClipPlane, 0.07f);
}

TEST_F(CameraCollisionTest, TuningGettersReadTheWorkingValues) {
  EXPECT_FLOAT_EQ(collision->GetRaycastTolerance(), 0.5f);
  EXPECT_FLOAT_EQ(collision->GetClipSpeed(), 0.05f);
  EXPECT_FLOAT_EQ(collision->GetTargetClipSpeed(), 0.1f);
  EXPECT_FLOAT_EQ(collision->GetReturnSpeed(), 0.4f);
  EXPECT_FLOAT_EQ(collision->GetReturnTargetSpeed(), 0.1f);
  EXPECT_FLOAT_EQ(collision->GetHeadOffset(), 1.6f);
  // Nothing runs the collision set's blend: a switch moves only the stored reads.
  config->SetString("Transformer", "IgnoreCollisionTag", "Robot");
  config->SetFloat("Transformer", "RaycastTolerance", 0.9f);
  collision->SetCollisionConfig("Transformer");
  h.Frames(20);
  EXPECT_FLOAT_EQ(collision->GetRaycastTolerance(), 0.5f);
  auto& robot = WallBehind("Robot", 1.0f);
  robot.SetTag("Robot");
  EXPECT_NEAR(ViewDistance(), 5, 1e-5f);
}

}  // namespace camsets_test
