// Renderers through the null device: culling by layer and frustum, shared and instance materials,
// fallbacks for missing assets, primitives, particles, lines, trails, the post pass and screenshots.
#include <gtest/gtest.h>

#include <stb_image.h>

#include <fstream>

#include "eng/core/Assets.h"
#include "eng/render/Camera.h"
#include "eng/render/Screen.h"
#include "eng/render/RenderSystem.h"
#include "eng/render/Renderers.h"
#include "eng/render/ScreenCapture.h"
#include "eng/test/Harness.h"

namespace {

using namespace eng;

// Tests built on this fixture place objects with Box, advance the harness by a frame, and then
// read what the null device recorded for that last frame. Draws are told apart by renderer pointer
// and camera index, so most checks count records and never look at pixels.
struct RenderFixture : ::testing::Test {
  test::Harness h;
  Camera* cam = nullptr;
  // Display and device are reached through static calls, so whatever an earlier test set would
  // carry over. Both are put back before the camera exists, and Last() reads from the null device,
  // so a test that installed another device would find nothing recorded there.
  void SetUp() override {
    render::Display::Reset();
    render::Device::Set(nullptr);
    auto& go = h.Create("Camera");
    go.SetTag("MainCamera");
    // The camera keeps its default pose and looks along +z: a box at z = 10 is in view, one at z =
    // -10 is behind it.
    cam = go.AddComponent<Camera>();
  }
  // A null material leaves the renderer with whatever it starts with. The returned pointer belongs
  // to the scene object and must not outlive it.
  MeshRenderer* Box(const std::string& name, Vector3 pos, int layer = 0, std::shared_ptr<Material> m = nullptr) {
    auto& go = h.Create(name);
    go.SetLayer(layer);
    go.transform()->SetPosition(pos);
    go.AddComponent<MeshFilter>()->sharedMesh = Mesh::Primitive(PrimitiveType::Cube);
    auto* r = go.AddComponent<MeshRenderer>();
    if (m) r->SetSharedMaterial(m);
    return r;
  }
  const render::NullRenderer::Frame& Last() { return render::Device::null()->last(); }
  int DrawsOf(const Renderer* r, int camera = -1) {
    int n = 0;
    // Each comparison adds 0 or 1. A negative camera index matches every camera, so the default
    // call sums the draws of the whole frame.
    for (auto& d : Last().draws) n += d.renderer == r && (camera < 0 || d.camera == camera);
    return n;
  }
};

TEST_F(RenderFixture, CamerasDrawOnlyTheLayersOfTheirMaskAndWhatTheySee) {
  auto* city = Box("House", {0, 0, 10});
  auto* icon = Box("Icon", {0, 0, 10}, 21);
  auto* behind = Box("Behind", {0, 0, -10});
  // The two masks are complements: the main camera takes every layer but 21, the map camera takes
  // layer 21 alone. House and Icon share one position, so layer is the sole reason they land on
  // different cameras.
  cam->cullingMask = ~(1 << 21);
  auto& mapGo = h.Create("MapCamera");
  auto* map = mapGo.AddComponent<Camera>();
  map->cullingMask = 1 << 21;
  // The higher depth puts the map camera second, which is why its draws carry index 1 below.
  map->depth = 1;
  h.Frame();
  EXPECT_EQ(Last().cameras, 2);
  EXPECT_EQ(DrawsOf(city, 0), 1);
  EXPECT_EQ(DrawsOf(icon, 0), 0);
  EXPECT_EQ(DrawsOf(icon, 1), 1);
  // Behind is on layer 0 like House, so it passes the main camera's mask and is dropped by
  // position alone.
  EXPECT_EQ(DrawsOf(behind), 0);
  EXPECT_EQ(render::Device::null()->CountLayer(21), 1);
  EXPECT_TRUE(city->isVisible());
  EXPECT_FALSE(behind->isVisible());
}

TEST_F(RenderFixture, HiddenRenderersAndInactiveObjectsDrawNothing) {
  auto& root = h.Create("Car");
  auto& body = h.Create("Body", &root);
  body.transform()->SetPosition({0, 0, 10});
  body.AddComponent<MeshFilter>()->sharedMesh = Mesh::Primitive(PrimitiveType::Cube);
  auto* r = body.AddComponent<MeshRenderer>();
  // The root has no renderer of its own. The missing draw of Body shows that the switch reaches
  // down to children.
  Renderer::SetVisible(&root, false);
  h.Frame();
  EXPECT_EQ(DrawsOf(r), 0);
  Renderer::SetVisible(&root, true);
  h.Frame();
  EXPECT_EQ(DrawsOf(r), 1);
  root.SetActive(false);
  h.Frame();
  EXPECT_EQ(DrawsOf(r), 0);
}

TEST_F(RenderFixture, SharedMaterialChangesEveryUserAndInstancesOnlyTheirOwner) {
  auto shared = std::make_shared<Material>("Standard/Transparent");
  auto* a = Box("A", {-1, 0, 10}, 0, shared);
  auto* b = Box("B", {1, 0, 10}, 0, shared);
  shared->SetColor({1, 1, 1, 0.5f});  // faded by alpha, as an occluder fades
  // Asking for material() gives this renderer its own copy, and from then on its sharedMaterial()
  // differs from the common one. The colour set here therefore stays with A, while B still shows
  // the alpha of 0.5 written to the shared material.
  a->material()->SetColor({1, 0, 0, 0.25f});
  h.Frame();
  Color ca, cb;
  for (auto& d : Last().draws) {
    if (d.renderer == a) ca = d.color;
    if (d.renderer == b) cb = d.color;
    EXPECT_TRUE(d.transparent);
  }
  EXPECT_FLOAT_EQ(ca.a, 0.25f);
  EXPECT_FLOAT_EQ(cb.a, 0.5f);
  EXPECT_EQ(b->sharedMaterial(), shared);
  EXPECT_NE(a->sharedMaterial(), shared);
}

TEST_F(RenderFixture, MissingAssetsLogAndFallBackVisibly) {
  Material m("No/Such Shader");
  EXPECT_TRUE(m.shader()->isError);
  EXPECT_TRUE(h.log().Contains("shader 'No/Such Shader' not found", LogLevel::Error));
  auto t = Texture2D::Load("Textures/none-such.png");
  ASSERT_TRUE(t);
  EXPECT_TRUE(t->isFallback());
  EXPECT_EQ(Color32(t->GetPixel(0, 0)), Color32(Color::magenta()));
  auto mat = Material::Load("Materials/none-such");
  EXPECT_TRUE(mat->shader()->isError);
  auto s = Sprite::Load("Sprites/none-such");
  EXPECT_TRUE(s->texture->isFallback());
  EXPECT_EQ(Shader::Find("No/Such Shader"), nullptr);
  // The exact total matters: a load that reported its failure twice, or a bare Shader::Find that
  // began to log, would change it.
  EXPECT_EQ(h.log().Count("", LogLevel::Error), 4);
}

TEST_F(RenderFixture, BrokenSceneDataLogsAndKeepsLoading) {
  // Both faults sit on one object, so the test also shows that the bad mesh name does not stop the
  // bad material entry from being read and reported.
  Json file = Json::parse(R"({"objects": [
    {"id": 1, "name": "Thing", "components": [
      {"type": "MeshFilter", "fields": {"mesh": "Dodecahedron"}},
      {"type": "MeshRenderer", "fields": {"materials": [42]}}]}]})");
  auto roots = h.engine().LoadObjectsInto(h.scene(), file, "test");
  ASSERT_EQ(roots.size(), 1u);
  auto* f = roots[0]->GetComponent<MeshFilter>();
  ASSERT_TRUE(f && f->sharedMesh);
  EXPECT_EQ(f->sharedMesh->name, "Cube");
  EXPECT_TRUE(h.log().Contains("mesh 'Dodecahedron' not found", LogLevel::Error));
  EXPECT_TRUE(h.log().Contains("a material is a path or an object", LogLevel::Error));
}

TEST_F(RenderFixture, MeshFilesCarryVertexColoursForOneLitMaterial) {
  std::filesystem::path dir = h.folder() / "data";
  std::filesystem::create_directories(dir / "Meshes/Town");
  std::ofstream(dir / "Meshes/Town/Block.json")
      << R"({"vertices":[0,0,0, 0,0,1, 1,0,0],"triangles":[0,1,2],"colors":[255,0,0,255, 0,255,0,255, 0,0,255,128]})";
  // The folder must be set before loading, since the mesh name "Town/Block" is resolved to
  // Meshes/Town/Block.json beneath it.
  h.engine().SetDataDir(dir);
  Json file = Json::parse(R"({"objects": [{"id": 1, "name": "Block", "components": [
      {"type": "MeshFilter", "fields": {"mesh": "Town/Block"}},
      {"type": "MeshRenderer", "fields": {"materials": [{"shader": "Standard/VertexColor"}]}}]}]})");
  auto roots = h.engine().LoadObjectsInto(h.scene(), file, "test");
  ASSERT_EQ(roots.size(), 1u);
  const Mesh& m = *roots[0]->GetComponent<MeshFilter>()->sharedMesh;
  // Twelve flat numbers at four per vertex make three colours; entry 1 is numbers four to seven,
  // 0, 255, 0, 255.
  ASSERT_EQ(m.colors.size(), 3u);
  EXPECT_EQ(m.colors[1], Color32(0, 255, 0, 255));
  EXPECT_EQ(m.colors[2].a, 128);
  auto* r = roots[0]->GetComponent<MeshRenderer>();
  EXPECT_TRUE(r->sharedMaterial()->shader()->vertexColor);
  EXPECT_EQ(r->sharedMaterial()->renderQueue(), 2000);
  EXPECT_FALSE(h.log().Contains("", LogLevel::Error));
}

TEST(Primitives, SizesAndOutwardWinding) {
  struct Case {
    PrimitiveType type;
    Vector3 size;
  };
  const Case cases[] = {{PrimitiveType::Cube, {1, 1, 1}},     {PrimitiveType::Sphere, {1, 1, 1}},
                        {PrimitiveType::Capsule, {1, 2, 1}},  {PrimitiveType::Cylinder, {1, 2, 1}},
                        {PrimitiveType::Plane, {10, 0, 10}},  {PrimitiveType::Quad, {1, 1, 0}}};
  for (const Case& c : cases) {
    auto m = Mesh::Primitive(c.type);
    ASSERT_TRUE(m->IsValid()) << m->name;
    Vector3 s = m->bounds().size();
    EXPECT_NEAR(s.x, c.size.x, 1e-3f) << m->name;
    EXPECT_NEAR(s.y, c.size.y, 1e-3f) << m->name;
    EXPECT_NEAR(s.z, c.size.z, 1e-3f) << m->name;
    int wrong = 0;
    // Writing i + 2 < size() keeps the unsigned arithmetic from wrapping on an empty list, as
    // size() - 2 would.
    for (size_t i = 0; i + 2 < m->triangles.size(); i += 3) {
      auto a = static_cast<size_t>(m->triangles[i]), b = static_cast<size_t>(m->triangles[i + 1]),
           cc = static_cast<size_t>(m->triangles[i + 2]);
      // The cross product of two edges gives the side a triangle faces. For (0,0,0), (0,0,1),
      // (1,0,0) it is (0,1,0), so that order faces up. A negative dot product with the summed
      // vertex normals means winding and normals disagree; zero-area triangles have no facing and
      // are skipped.
      Vector3 face = Vector3::Cross(m->vertices[b] - m->vertices[a], m->vertices[cc] - m->vertices[a]);
      if (face.sqrMagnitude() > 0 && Vector3::Dot(face, m->normals[a] + m->normals[b] + m->normals[cc]) < 0) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << m->name;
  }
  // Handles are compared here, not contents: both lookups must return the same mesh object.
  EXPECT_EQ(Mesh::Primitive(PrimitiveType::Sphere), Mesh::PrimitiveByName("Sphere"));
}

TEST_F(RenderFixture, ParticlesEmitAtTheirRateLiveTheirLifetimeAndStop) {
  auto& go = h.Create("Smoke");
  auto* ps = go.AddComponent<ParticleSystem>();
  EXPECT_TRUE(ps->isPlaying());  // plays on awake by default
  // Rate emission is stopped and zeroed first, so that the count below comes from Emit alone.
  ps->Stop(true);
  ps->rateOverTime = 0;
  ps->startLifetime = 0.5f;
  ps->Emit(5);
  EXPECT_EQ(ps->particleCount(), 5);
  h.Frames(30);  // 0.6 s
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isStopped());

  ps->rateOverTime = 10;
  ps->startLifetime = 5;
  ps->Play();
  h.Frames(50);  // 1 s at 0.02
  // Ten per second for one second gives ten, with one of slack for where the frame steps fall. The
  // lifetime of 5 s means none has died yet.
  EXPECT_NEAR(ps->particleCount(), 10, 1);
  EXPECT_TRUE(ps->isEmitting());
  ps->Stop();
  h.Frames(10);
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_GT(ps->particleCount(), 0);  // live ones run out
  ps->Play();                         // and a new start emits again meanwhile
  EXPECT_TRUE(ps->isEmitting());
  ps->Stop();
  // Stop leaves live particles in place. At most 1.2 s old with a 5 s life, they would still be
  // counted without Clear.
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(RenderFixture, NonLoopingSystemEndsAfterItsDuration) {
  auto& go = h.Create("Burst");
  auto* ps = go.AddComponent<ParticleSystem>();
  ps->looping = false;
  ps->duration = 0.2f;
  ps->startLifetime = 0.1f;
  ps->rateOverTime = 100;
  h.Frame();
  EXPECT_TRUE(ps->isPlaying());  // played on awake
  // About 0.4 s in all, longer than the 0.2 s of emission plus the 0.1 s the last particle lives.
  h.Frames(20);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->isStopped());
}

TEST_F(RenderFixture, LinePointsInLocalOrWorldSpace) {
  auto& go = h.Create("Rope");
  go.transform()->SetPosition({10, 0, 0});
  auto* line = go.AddComponent<LineRenderer>();
  line->SetPositions({{0, 0, 0}, {0, 1, 0}});
  EXPECT_EQ(line->WorldPoints()[1], Vector3(0, 1, 0));
  // The same stored point is now offset by the object's position: (0,1,0) plus (10,0,0) gives
  // (10,1,0).
  line->useWorldSpace = false;
  EXPECT_EQ(line->WorldPoints()[1], Vector3(10, 1, 0));
  line->SetPosition(5, {1, 1, 1});  // out of range: ignored
  EXPECT_EQ(line->positionCount(), 2);
}

TEST_F(RenderFixture, TrailForgetsPointsOlderThanItsTime) {
  auto& go = h.Create("Rocket");
  auto* trail = go.AddComponent<TrailRenderer>();
  trail->time = 0.1f;
  for (int i = 0; i < 20; ++i) {
    // Moving before the frame makes the last recorded point x = 19. Without expiry the trail would
    // hold about twenty points.
    go.transform()->SetPosition({static_cast<float>(i), 0, 0});
    h.Frame();
  }
  EXPECT_LE(trail->positionCount(), 7);  // about 0.1 s of 0.02 s frames
  EXPECT_EQ(trail->GetPosition(trail->positionCount() - 1), Vector3(19, 0, 0));
}

struct CountingEffect : PostEffect {
  ENG_TYPE(CountingEffect, PostEffect)
 public:
  int calls = 0;
  // A non-null marker that is never dereferenced. Starting from nullptr, the later check for the
  // screen would pass even if the effect had not been called.
  RenderTexture* lastDestination = reinterpret_cast<RenderTexture*>(1);
  void OnRenderImage(RenderTexture* src, RenderTexture* dst) override {
    ++calls;
    lastDestination = dst;
    Graphics::Blit(src, dst, nullptr);
  }
};

TEST_F(RenderFixture, PostEffectReceivesTheCameraPictureOncePerFrame) {
  auto* fx = cam->gameObject()->AddComponent<CountingEffect>();
  h.Frames(2);
  EXPECT_EQ(fx->calls, 2);
  EXPECT_EQ(fx->lastDestination, nullptr);  // the screen
  // Two frames ran, but the record covers the last one, which holds the single Blit made by the
  // effect.
  EXPECT_EQ(Last().blits, 1);
  fx->SetEnabled(false);
  h.Frame();
  EXPECT_EQ(fx->calls, 2);
}

TEST_F(RenderFixture, ScreenshotWritesAPngOfTheSuperSizedScreen) {
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = {0, 1, 0, 1};
  auto file = (h.folder() / "shots" / "screen-2560x1440.png").string();
  // The call queues a request; the file is written during the next frame. The test does not create
  // the "shots" folder, so the capture has to.
  ScreenCapture::CaptureScreenshot(file, 2);
  EXPECT_EQ(ScreenCapture::pending(), 1);
  h.Frame();
  EXPECT_EQ(ScreenCapture::pending(), 0);
  int w = 0, hgt = 0, n = 0;
  unsigned char* px = stbi_load(file.c_str(), &w, &hgt, &n, 3);
  ASSERT_NE(px, nullptr);
  EXPECT_EQ(w, 2560);
  EXPECT_EQ(hgt, 1440);
  // Three channels per pixel were requested, so index 1 is the green of the first pixel, filled by
  // the background colour.
  EXPECT_EQ(px[1], 255);
  stbi_image_free(px);
  EXPECT_TRUE(h.log().Contains("screenshot " + file + " (2560x1440)"));
}

TEST(Textures, PixelBlocksCopyBetweenTextures) {
  Texture2D atlas(8, 8, Color32(0, 0, 0, 255));
  atlas.SetPixel(2, 3, Color::red());
  // The block starts at the red pixel, so red becomes element 0 and lands at (0, 0) in the copy.
  auto block = atlas.GetPixels32(2, 3, 2, 2);
  ASSERT_EQ(block.size(), 4u);
  Texture2D copy(2, 2);
  copy.SetPixels32(0, 0, 2, 2, block);
  EXPECT_EQ(copy.GetPixel32(0, 0), Color32(255, 0, 0, 255));
  EXPECT_EQ(atlas.GetPixel32(-1, 0), Color32());  // outside reads clear
  uint64_t v = copy.version();
  copy.Apply();
  EXPECT_NE(copy.version(), v);
}

}  // namespace
