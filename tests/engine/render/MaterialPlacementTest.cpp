// Texture offset and tiling per texture property, the self-lit and specular colours, and the projector that
// throws one texture onto what lies in its frustum.
#include <gtest/gtest.h>

#include <cmath>

#include "eng/render/Camera.h"
#include "eng/render/Projector.h"
#include "eng/render/RenderSystem.h"
#include "eng/render/Renderers.h"
#include "eng/test/Harness.h"

using namespace eng;

TEST(MaterialPlacement, OffsetAndScaleArePerTextureProperty) {
  test::Harness h;
  Material m("Standard");
  EXPECT_EQ(m.mainTextureOffset(), Vector2(0, 0));
  EXPECT_EQ(m.GetTextureScale("_BumpMap"), Vector2(1, 1));
  // The tank's tracks scroll both the colour and the bump texture.
  for (const char* p : {"_MainTex", "_BumpMap"}) m.SetTextureOffset(p, {0.35f, 0});
  m.SetTextureScale("_MainTex", {4, 1});
  EXPECT_EQ(m.GetTextureOffset("_BumpMap"), Vector2(0.35f, 0));
  EXPECT_EQ(m.mainTextureScale(), Vector2(4, 1));
  EXPECT_EQ(m.GetTextureScale("_BumpMap"), Vector2(1, 1)) << "scale stays its own per property";
  EXPECT_EQ(m.textureTransforms().at("_MainTex"), Vector4(4, 1, 0.35f, 0));
  // An offset that grows for an hour keeps its fraction; one that is not a number does not reach the shader.
  m.SetMainTextureOffset({5000.25f, -3000.5f});
  EXPECT_NEAR(m.mainTextureOffset().x, 0.25f, 1e-3f);
  EXPECT_NEAR(m.mainTextureOffset().y, 0.5f, 1e-3f);
  m.SetMainTextureOffset({NAN, 0});
  EXPECT_EQ(m.mainTextureOffset().x, 0.0f);
  // A copy (a renderer's own material) carries the placement.
  Material copy = m;
  EXPECT_EQ(copy.mainTextureScale(), Vector2(4, 1));
}

TEST(MaterialPlacement, MaterialFilesGiveOffsetsScalesAndColours) {
  test::Harness h;
  auto m = Material::FromJson(Json::parse(R"({"shader": "Standard",
    "textureOffsets": {"_MainTex": [0.5, 0.25]}, "textureScales": {"_BumpMap": [2, 3], "_Bad": 7},
    "colors": {"_SpecColor": [0.5, 0.5, 0.5, 1], "_Emission": [0.2, 0, 0, 1]}})"), "test");
  EXPECT_EQ(m->mainTextureOffset(), Vector2(0.5f, 0.25f));
  EXPECT_EQ(m->GetTextureScale("_BumpMap"), Vector2(2, 3));
  EXPECT_EQ(m->GetTextureScale("_Bad"), Vector2(1, 1));
  EXPECT_TRUE(h.log().Contains("\"textureScales\" of '_Bad' must be an array [x, y]", LogLevel::Error));
  EXPECT_EQ(m->GetColor("_SpecColor"), Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(m->GetColor("_Emission"), Color(0.2f, 0, 0, 1));
}

namespace {

struct ProjectorScene {
  test::Harness h;
  Camera* cam;
  Projector* projector;
  ProjectorScene() {
    render::Device::Set(nullptr);
    auto& c = h.Create("Camera");
    c.transform()->SetPosition({0, 10, -10});
    c.transform()->SetRotation(Quaternion::Euler(45, 0, 0));
    cam = c.AddComponent<Camera>();
    auto& p = h.Create("Marker");
    // Straight down from 5 m over the origin, a 20 degree cone: a ring of about 1.8 m on the ground.
    p.transform()->SetPosition({0, 5, 0});
    p.transform()->SetRotation(Quaternion::Euler(90, 0, 0));
    projector = p.AddComponent<Projector>();
    projector->material = std::make_shared<Material>("Unlit/Transparent");
    projector->fieldOfView = 20;
    projector->farClipPlane = 10;
  }
  MeshRenderer* Box(const char* name, Vector3 at, int layer = 0) {
    auto& go = h.Create(name);
    go.SetLayer(layer);
    go.transform()->SetPosition(at);
    go.AddComponent<MeshFilter>()->sharedMesh = Mesh::Primitive(PrimitiveType::Cube);
    return go.AddComponent<MeshRenderer>();
  }
  int Projected() {
    h.Frames(1);
    return render::Device::null()->last().projected;
  }
};

}  // namespace

TEST(Projector, LandsOnWhatIsInItsFrustumAndNotOnIgnoredLayers) {
  ProjectorScene s;
  s.Box("Under", {0, 0, 0});
  s.Box("Aside", {6, 0, 0});
  s.Box("Below its reach", {0, -12, 0});
  EXPECT_EQ(s.Projected(), 1);
  s.Box("Wall", {0.5f, 1, 0.5f}, 9);
  EXPECT_EQ(s.Projected(), 2);
  s.projector->ignoreLayers = 1 << 9;
  EXPECT_EQ(s.Projected(), 1);
  // The pulse of the ground marker widens the cone: the box aside comes in.
  s.projector->fieldOfView = 100;
  EXPECT_EQ(s.Projected(), 2);
  s.projector->SetEnabled(false);
  EXPECT_EQ(s.Projected(), 0);
  s.projector->SetEnabled(true);
  s.projector->material = nullptr;
  EXPECT_EQ(s.Projected(), 0) << "nothing to throw";
}

TEST(Projector, TexturePlaceOfAWorldPoint) {
  ProjectorScene s;
  Vector2 uv;
  ASSERT_TRUE(s.projector->Projects({0, 0, 0}, &uv));
  EXPECT_NEAR(uv.x, 0.5f, 1e-4f);
  EXPECT_NEAR(uv.y, 0.5f, 1e-4f);
  // tan(10 degrees) x 5 m = 0.88 m to the edge of the texture.
  ASSERT_TRUE(s.projector->Projects({0.8f, 0, 0}, &uv));
  EXPECT_NEAR(uv.x, 0.5f + 0.5f * 0.8f / (5 * std::tan(10 * Mathf::Deg2Rad)), 1e-3f);
  EXPECT_FALSE(s.projector->Projects({1.0f, 0, 0}));
  EXPECT_FALSE(s.projector->Projects({0, 10, 0})) << "behind it";
  s.projector->orthographic = true;
  s.projector->orthographicSize = 2;
  ASSERT_TRUE(s.projector->Projects({1.0f, 0, 0}, &uv));
  EXPECT_NEAR(uv.x, 0.75f, 1e-4f);
}
