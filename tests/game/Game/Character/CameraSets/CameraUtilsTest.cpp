// Camera utilities: angle maths, easing curves, text files, the debug ring, profiler lines, object helpers.
#include "CameraSetsFixture.h"

#include <cmath>
#include <regex>

#include "eng/physics/Collider.h"
#include "eng/render/Renderers.h"
#include "Game/Character/Utils/Debug.h"
#include "Game/Character/Utils/GUIUtils.h"
#include "Game/Character/Utils/IO.h"
#include "Game/Character/Utils/Interpolation.h"
#include "Game/Character/Utils/Math.h"
#include "Game/Character/Utils/Profiler.h"
#include "Game/Character/Utils/RingPrimitive.h"

namespace camsets_test {

using namespace Game::Character::Utils;
using eng::Vector3;

// The round trip keeps direction but not length, so each result is compared with the normalized
// input: {5, 5, 0} comes back as about {0.707, 0.707, 0}.
TEST(CameraMath, SphericalAndCartesianAreInverse) {
  const Vector3 dirs[] = {{0, 0, 1}, {1, 0, 0}, {-2, 1, -3}, {0.3f, -0.9f, 0.1f}, {5, 5, 0}};
  for (const Vector3& d : dirs) {
    float yaw = 0, pitch = 0;
    Math::ToSpherical(d, yaw, pitch);
    Vector3 back;
    Math::ToCartesian(yaw, pitch, back);
    Vector3 n = d.normalized();
    EXPECT_NEAR(back.x, n.x, 1e-5f);
    EXPECT_NEAR(back.y, n.y, 1e-5f);
    EXPECT_NEAR(back.z, n.z, 1e-5f);
  }
  // Straight up has no heading. Both angles start at -1, so a yaw of 0 shows that the call wrote
  // it instead of leaving the output alone.
  float yaw = -1, pitch = -1;
  Math::ToSpherical({0, 1, 0}, yaw, pitch);
  EXPECT_FLOAT_EQ(yaw, 0);
  EXPECT_FLOAT_EQ(pitch, eng::Mathf::PI / 2);
  Math::ToSpherical({1, 0, 0}, yaw, pitch);
  EXPECT_FLOAT_EQ(yaw, eng::Mathf::PI / 2);  // heading from +z toward +x
}

TEST(CameraMath, FlatDirectionsAndRollRemoval) {
  // The height is dropped before normalizing: {3, 7, 4} becomes {3, 0, 4} of length 5, hence 0.6
  // and 0.8.
  EXPECT_EQ(Math::VectorXZ({3, 7, 4}), Vector3(0.6f, 0, 0.8f));
  // With no horizontal part there is nothing to normalize; the result must be zero, not the NaN of
  // a division by zero length.
  EXPECT_EQ(Math::VectorXZ({0, 2, 0}), Vector3::zero());
  EXPECT_EQ(Math::VectorXZ(Vector3::zero()), Vector3::zero());

  // Removing roll may turn the view only about its own forward axis, so forward must stay put
  // while the right vector becomes level.
  eng::Quaternion rolled = eng::Quaternion::Euler(20, 35, 40);
  eng::Quaternion fixed = rolled;
  Math::CorrectRotationUp(fixed);
  Vector3 f0 = rolled * Vector3::forward(), f1 = fixed * Vector3::forward();
  EXPECT_NEAR((f0 - f1).magnitude(), 0, 1e-5f);
  EXPECT_NEAR((fixed * Vector3::right()).y, 0, 1e-5f);  // no roll left
}

TEST(CameraInterpolation, CurvesAtTheirMarks) {
  struct Case {
    const char* name;
    float (*curve)(float, float, float);
    float t, expected;
  };
  // Each curve runs from 10 to 20. LerpS at 0.25 has the weight t*t*(3-2t) = 0.0625 * 2.5 =
  // 0.15625. LerpS2 is already at weight 0.625 half way, giving 16.25. LerpS3 goes the other way,
  // from the second value at t = 0 to the first at t = 1.
  const Case cases[] = {
      {"Lerp half", &Interpolation::Lerp, 0.5f, 15},
      {"Lerp extrapolates", &Interpolation::Lerp, 1.5f, 25},
      {"LerpS half", &Interpolation::LerpS, 0.5f, 15},
      {"LerpS quarter", &Interpolation::LerpS, 0.25f, 10 + 10 * 0.15625f},
      {"LerpS2 start", [](float a, float b, float t) { return Interpolation::LerpS2(a, b, t); }, 0, 10},
      {"LerpS2 half", [](float a, float b, float t) { return Interpolation::LerpS2(a, b, t); }, 0.5f, 16.25f},
      {"LerpS2 end", [](float a, float b, float t) { return Interpolation::LerpS2(a, b, t); }, 1, 20},
      {"LerpS3 start", [](float a, float b, float t) { return Interpolation::LerpS3(a, b, t); }, 0, 20},
      {"LerpS3 end", [](float a, float b, float t) { return Interpolation::LerpS3(a, b, t); }, 1, 10},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(c.curve(10, 20, c.t), c.expected) << c.name;
  // The vector forms use the same weights per component: 0.625 of (8, -8, 4) is (5, -5, 2.5).
  EXPECT_EQ(Interpolation::LerpS2(Vector3(0, 0, 0), Vector3(8, -8, 4), 0.5f), Vector3(5, -5, 2.5f));
  EXPECT_EQ(Interpolation::LerpS2(eng::Vector2(2, 2), eng::Vector2(4, 0), 1), eng::Vector2(4, 0));
  EXPECT_EQ(Interpolation::LerpS3(eng::Vector2(2, 2), eng::Vector2(4, 0), 0), eng::Vector2(4, 0));
}

TEST(CameraIO, WholeFilesAndMissingOnes) {
  eng::test::Harness h;
  // The test does not make the "sets" folder itself, so the first write also has to succeed when
  // the parent folder is absent.
  std::string path = (h.folder() / "sets" / "a.json").string();
  EXPECT_FALSE(IO::ReadTextFile(path).has_value());
  ASSERT_TRUE(IO::WriteTextFile(path, ""));
  auto empty = IO::ReadTextFile(path);
  ASSERT_TRUE(empty.has_value());  // empty, not missing
  EXPECT_EQ(*empty, "");
  // Writing to an existing path replaces its content, and the line break at the end must survive
  // the read.
  ASSERT_TRUE(IO::WriteTextFile(path, "{\"a\":1}\n"));
  EXPECT_EQ(IO::ReadTextFile(path), "{\"a\":1}\n");
}

TEST(CameraRing, GeometryIsClampedAndClosed) {
  eng::Mesh mesh;
  // 200 segments are asked for but capped at 100. Each adds two vertices and two triangles, so 100
  // * 6 = 600 indices.
  RingPrimitive::GenerateGeometry(mesh, 3, 3, 0.1f, 200);
  EXPECT_EQ(mesh.vertices.size(), 200u);  // 100 segments, two vertices each
  EXPECT_EQ(mesh.triangles.size(), 600u);
  EXPECT_TRUE(mesh.IsValid());
  // Vertices come in pairs, outer then inner: radius 3, then 3 - 0.1 = 2.9, both starting on +z.
  EXPECT_EQ(mesh.vertices[0], Vector3(0, 0, 3));
  EXPECT_EQ(mesh.vertices[1], Vector3(0, 0, 2.9f));
  EXPECT_EQ(mesh.normals[5], Vector3(0, -1, 0));
  // The last segment joins the first.
  EXPECT_EQ(mesh.triangles[594], 198);
  // Index 594 = 99 * 6 opens the last segment, whose outer vertex is 99 * 2 = 198. Its third index
  // wraps to vertex 0; without the wrap it would be 200, past the end of the array.
  EXPECT_EQ(mesh.triangles[596], 0);

  // The same mesh is filled again, so the old 200 vertices must be replaced, not appended to.
  RingPrimitive::GenerateGeometry(mesh, 1, 2, 3, 1);
  ASSERT_EQ(mesh.vertices.size(), 6u);  // at least 3 segments
  // A thickness past the radii puts the inner ring through the centre to the other side.
  EXPECT_LT(mesh.vertices[1].z, 0);
  // Here radiusA / radiusB is 1 / 2, so the outer uv lies at 0.75 instead of the edge at 1.
  EXPECT_NEAR(mesh.uv[0].y, 0.5f + 0.5f * 0.5f, 1e-6f);  // outer uv scaled by radiusA / radiusB

  eng::test::Harness h;
  eng::GameObject* ring = RingPrimitive::Create(3, 3, 0.1f, 50, eng::Color::red());
  ASSERT_NE(ring, nullptr);
  EXPECT_EQ(ring->name(), "DebugRing");
  // The mesh normals point down in local space, so the object is flipped to make them face up in
  // the world.
  EXPECT_NEAR((ring->transform()->up() - Vector3(0, -1, 0)).magnitude(), 0, 1e-5f);  // turned over
  EXPECT_EQ(ring->GetComponent<eng::MeshFilter>()->sharedMesh->vertices.size(), 100u);
  // Generate rebuilds the mesh of an existing ring object: 10 segments give 20 vertices in place
  // of the earlier 100.
  RingPrimitive::Generate(ring, 2, 2, 0.5f, 10);
  EXPECT_EQ(ring->GetComponent<eng::MeshFilter>()->sharedMesh->vertices.size(), 20u);
}

TEST(CameraProfiler, ResultLinesPerSection) {
  // Sections are shared by the whole process, so the test clears them first and again at the end
  // to keep its names out of other tests.
  Profiler::Clear();
  EXPECT_TRUE(Profiler::GetResults().empty());
  // The sections are nested, and "b" starts first, yet "a" is expected on the first line: the
  // result order does not follow the order of the starts.
  Profiler::Start("b");
  Profiler::Start("a");
  Profiler::Stop("a");
  Profiler::Stop("b");
  auto lines = Profiler::GetResults();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(std::regex_match(lines[0], std::regex(R"(a \d+ \[ms\] \| \d+ \[us\])"))) << lines[0];
  EXPECT_EQ(lines[1].rfind("b ", 0), 0u);
  // Stopping a section that was never started throws instead of quietly adding a line for it.
  EXPECT_THROW(Profiler::Stop("never"), std::out_of_range);
  Profiler::Clear();
}

TEST(CameraDebug, ObjectHelpersIgnoreMissingObjects) {
  eng::test::Harness h;
  eng::GameObject& root = h.Create("Root");
  eng::GameObject& child = h.Create("Child", &root);
  eng::GameObject& leaf = h.Create("Leaf", &child);
  leaf.AddComponent<eng::BoxCollider>();
  leaf.AddComponent<eng::MeshRenderer>();
  Debug::SetActiveRecursively(&root, false);
  EXPECT_FALSE(Debug::IsActive(&root));
  // activeSelf is the leaf's own flag, not one inherited from its parents, so this proves that the
  // call visited the leaf two levels down.
  EXPECT_FALSE(leaf.activeSelf());
  Debug::SetActiveRecursively(&root, true);
  EXPECT_TRUE(leaf.activeSelf());
  // The root has no renderer or collider of its own; both calls have to reach the leaf's
  // components through the hierarchy.
  Debug::SetVisible(&root, false, true);
  EXPECT_FALSE(leaf.GetComponent<eng::MeshRenderer>()->enabled());
  Debug::EnableCollider(&root, false);
  EXPECT_FALSE(leaf.GetComponent<eng::BoxCollider>()->enabled());
  root.transform()->SetPosition({1, 2, 3});
  EXPECT_EQ(Debug::GetCentroid(&child), child.transform()->position());  // no mesh: its position

  // Each helper accepts null and does nothing, and a null object counts as inactive, so callers
  // may pass objects that were never found.
  Debug::SetActive(nullptr, true);
  Debug::SetActiveRecursively(nullptr, true);
  Debug::SetVisible(nullptr, true, false);
  Debug::EnableCollider(nullptr, true);
  Debug::Destroy(nullptr);
  EXPECT_FALSE(Debug::IsActive(nullptr));

  Debug::Assert(true, "fine");
  // A failed assertion only logs an error with the "Assert! " prefix; execution carries on with
  // the lines below.
  Debug::Assert(false, "camera lost");
  EXPECT_TRUE(h.log().Contains("Assert! camera lost", eng::LogLevel::Error));
  // Doubled braces print as single ones and are not taken for a placeholder.
  Debug::Log("{0} of {1} {{ok}} {2}", 3, "modes", 1.5f);
  EXPECT_TRUE(h.log().Contains("3 of modes {ok} 1.5"));
  // An index without a matching argument leaves the placeholder in the text as written.
  Debug::Log("{5} stays");
  EXPECT_TRUE(h.log().Contains("{5} stays"));
  Debug::Destroy(&leaf);
  // The child count is read only after a full frame, so the check also holds when destruction is
  // deferred.
  h.Frame();
  EXPECT_EQ(child.transform()->childCount(), 0);
}

TEST(CameraGUIUtils, RowsOutsideAWindowStillKeepTheirRules) {
  float v = 12;
  // The slider clamps even when no window is being drawn: 12 lies under the minimum of 20, so the
  // value is raised and the call reports a change.
  EXPECT_TRUE(GUIUtils::SliderEdit("FOV", 20, 100, v));
  EXPECT_FLOAT_EQ(v, 20);
  int index = 1;
  // False means the choice did not change; the index must not be reset to 0.
  EXPECT_FALSE(GUIUtils::Selection("Mode", {"a", "b"}, index));
  EXPECT_EQ(index, 1);
  float parsed = 0;
  EXPECT_TRUE(GUIUtils::ParseFloat("2.5", parsed));
  EXPECT_FLOAT_EQ(parsed, 2.5f);
  // The whole text has to be a number, so a valid start followed by a unit is refused, as is an
  // empty text.
  EXPECT_FALSE(GUIUtils::ParseFloat("2.5m", parsed));
  EXPECT_FALSE(GUIUtils::ParseFloat("", parsed));
  EXPECT_EQ(GUIUtils::FloatText(0.1f), "0.1");
  EXPECT_FLOAT_EQ(GUIUtils::labelMaxWidth, 130);
}

}  // namespace camsets_test
