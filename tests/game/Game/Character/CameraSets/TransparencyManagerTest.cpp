// Occluders fading to half alpha while in the way and back afterwards.
#include "CameraSetsFixture.h"

#include <cmath>

#include "eng/render/Material.h"
#include "eng/render/Renderers.h"
#include "Game/Character/CollisionSystem/TransparencyManager.h"

namespace camsets_test {

using Game::Character::CollisionSystem::TransparencyManager;

// Reports occluders to the TransparencyManager and checks how their materials' alpha moves as the
// harness steps frames of 0.02 s. A test calls UpdateObject for each sighting, runs frames, and
// reads the alpha straight from the material it handed to the renderer. Find and Count tell
// whether the manager still lists an object. Since materials are shared pointers, two occluders
// can fade one colour, and the value to restore has to be the one from before the first sighting.
class TransparencyManagerTest : public ::testing::Test {
 protected:
  eng::test::Harness h{0.02f};
  // Members are initialised in declaration order, so this has to stay below the harness for
  // Instance() to run with an engine in place.
  TransparencyManager* fading = TransparencyManager::Instance();

  // A null material leaves the object without a renderer, which is how the tests get an occluder
  // that has nothing to fade.
  eng::GameObject& Occluder(const std::string& name, std::shared_ptr<eng::Material> m) {
    eng::GameObject& g = h.Create(name);
    g.AddComponent<eng::MeshFilter>()->sharedMesh = eng::Mesh::Primitive(eng::PrimitiveType::Cube);
    if (m) g.AddComponent<eng::MeshRenderer>()->SetSharedMaterial(std::move(m));
    return g;
  }
  static std::shared_ptr<eng::Material> Material(float alpha) {
    auto m = std::make_shared<eng::Material>(eng::Shader::Find("Transparent/Diffuse"));
    m->SetColor({0.2f, 0.4f, 0.6f, alpha});
    return m;
  }
  // Frames until the object leaves the list (at most 10 s).
  int FramesUntilDropped(eng::GameObject& g) {
    // A frame runs before the first check, so the result is at least 1. An object still listed
    // after 500 frames gives -1, which the callers catch by asserting a value above 0.
    for (int i = 1; i <= 500; ++i) {
      h.Frame();
      if (!fading->Find(&g)) return i;
    }
    return -1;
  }
};

TEST_F(TransparencyManagerTest, HoldsNearHalfWhileSightedAndReturnsAfterATenth) {
  ASSERT_NE(fading, nullptr);
  EXPECT_EQ(TransparencyManager::Instance(), fading);
  auto mat = Material(1.0f);
  eng::GameObject& wall = Occluder("Wall", mat);
  // Sighting the wall before each of the 50 frames, 1 s in all, keeps the last sighting fresh
  // while the alpha settles.
  for (int i = 0; i < 50; ++i) {
    fading->UpdateObject(&wall);
    h.Frame();
  }
  EXPECT_NEAR(mat->color().a, 0.5f, 0.01f);
  EXPECT_FLOAT_EQ(mat->color().r, 0.2f);  // colour kept

  // Within 0.1 s of the last sighting it keeps fading in, then turns back.
  float held = mat->color().a;
  // One frame already ran after the last sighting, so these three end 0.08 s after it. The five
  // that follow reach 0.18 s, past the limit.
  h.Frames(3);
  EXPECT_LE(mat->color().a, held + 1e-4f);
  h.Frames(5);
  EXPECT_GT(mat->color().a, held + 0.01f);
  int frames = FramesUntilDropped(wall);
  ASSERT_GT(frames, 0);
  // Compared exactly: the entry must end on the stored alpha itself, not on a fade step close to
  // it.
  EXPECT_EQ(mat->color().a, 1.0f);
  EXPECT_EQ(fading->Count(), 0u);
}

TEST_F(TransparencyManagerTest, ReturnsToItsOwnAlphaAndTurnsAroundOnANewSighting) {
  auto mat = Material(0.8f);
  eng::GameObject& glass = Occluder("Glass", mat);
  // One sighting and 20 frames cover 0.4 s, enough to turn back but not to arrive, so the alpha is
  // caught between 0.5 and 0.8.
  fading->UpdateObject(&glass);
  h.Frames(20);  // fading back for a while
  float mid = mat->color().a;
  ASSERT_GT(mid, 0.5f);
  ASSERT_LT(mid, 0.8f);
  // The entry is still listed here. The new sighting must reverse the fade without taking the
  // present alpha as the original one, or the glass would end below 0.8.
  fading->UpdateObject(&glass);
  h.Frames(3);
  EXPECT_LT(mat->color().a, mid);
  EXPECT_FLOAT_EQ(fading->Find(&glass)->originalAlpha, 0.8f);
  ASSERT_GT(FramesUntilDropped(glass), 0);
  EXPECT_EQ(mat->color().a, 0.8f);
}

// One occluder's fade must not depend on whether another one is being faded at the same time.
std::vector<float> FadeOfOne(bool withOther) {
  eng::test::Harness local{0.02f};
  TransparencyManager* m = TransparencyManager::Instance();
  auto mine = std::make_shared<eng::Material>(eng::Shader::Find("Transparent/Diffuse"));
  auto other = std::make_shared<eng::Material>(eng::Shader::Find("Transparent/Diffuse"));
  other->SetColor({1, 1, 1, 0.9f});
  eng::GameObject& a = local.Create("A");
  a.AddComponent<eng::MeshRenderer>()->SetSharedMaterial(mine);
  eng::GameObject& b = local.Create("B");
  b.AddComponent<eng::MeshRenderer>()->SetSharedMaterial(other);
  std::vector<float> alphas;
  for (int i = 0; i < 60; ++i) {
    if (i < 10) m->UpdateObject(&a);
    if (withOther) m->UpdateObject(&b);
    local.Frame();
    alphas.push_back(mine->color().a);
  }
  return alphas;
}

TEST(TransparencyEntries, EachEntryFadesOnItsOwn) {
  std::vector<float> alone = FadeOfOne(false);
  std::vector<float> together = FadeOfOne(true);
  ASSERT_EQ(alone.size(), together.size());
  for (size_t i = 0; i < alone.size(); ++i) EXPECT_FLOAT_EQ(alone[i], together[i]) << "frame " << i;
  // Index 9 is the last frame with a sighting, so the fade is deepest around here. The 50 frames
  // after it leave 1 s for the way back.
  EXPECT_LT(alone[9], 0.6f);
  EXPECT_GT(alone.back(), 0.9f);
}

TEST_F(TransparencyManagerTest, SharedMaterialsFadeTogetherAndBothOccludersLeaveWithTheAlphaRestored) {
  auto mat = Material(1.0f);
  eng::GameObject& left = Occluder("Left", mat);
  eng::GameObject& right = Occluder("Right", mat);
  for (int i = 0; i < 5; ++i) {
    fading->UpdateObject(&left);
    h.Frame();
  }
  ASSERT_LT(mat->color().a, 0.9f);  // the second occluder is first seen on a material already fading
  for (int i = 0; i < 30; ++i) {
    fading->UpdateObject(&left);
    fading->UpdateObject(&right);
    h.Frame();
  }
  EXPECT_NEAR(TransparencyManager::GetAlpha(&right), TransparencyManager::GetAlpha(&left), 1e-6f);
  EXPECT_NEAR(mat->color().a, 0.5f, 0.01f);
  ASSERT_NE(fading->Find(&right), nullptr);
  // The right occluder was first seen with the colour already below 0.9, yet its original alpha
  // has to be the material's own 1.0.
  EXPECT_EQ(fading->Find(&right)->originalAlpha, 1.0f);

  // One of them still in the way holds the material faded.
  for (int i = 0; i < 20; ++i) {
    // After 20 frames the left one's last sighting is 0.4 s old and its entry would fade back. The
    // right one's sightings must win on the shared colour.
    fading->UpdateObject(&right);
    h.Frame();
  }
  EXPECT_NEAR(mat->color().a, 0.5f, 0.01f);
  ASSERT_GT(FramesUntilDropped(left), 0);
  EXPECT_EQ(fading->Find(&right), nullptr);
  EXPECT_EQ(fading->Count(), 0u);
  EXPECT_EQ(mat->color().a, 1.0f);

  // Quitting mid-fade gives the material its own alpha, not one an occluder saw half faded.
  for (int i = 0; i < 5; ++i) {
    fading->UpdateObject(&left);
    h.Frame();
  }
  for (int i = 0; i < 5; ++i) {
    fading->UpdateObject(&right);
    fading->UpdateObject(&left);
    h.Frame();
  }
  fading->OnApplicationQuit();
  EXPECT_EQ(mat->color().a, 1.0f);
}

TEST_F(TransparencyManagerTest, ObjectsWithoutAMaterialAreTrackedAndLeave) {
  eng::GameObject& bare = Occluder("Bare", nullptr);
  // Without a renderer there is no colour to read, and the answer is fully opaque.
  EXPECT_FLOAT_EQ(TransparencyManager::GetAlpha(&bare), 1);
  TransparencyManager::SetAlpha(&bare, 0.3f);  // nothing to set
  fading->UpdateObject(&bare);
  h.Frame();
  ASSERT_NE(fading->Find(&bare), nullptr);
  EXPECT_GT(FramesUntilDropped(bare), 0);
  // A destroyed occluder leaves the list too.
  auto mat = Material(1.0f);
  eng::GameObject& gone = Occluder("Gone", mat);
  fading->UpdateObject(&gone);
  h.Frame();
  eng::DestroyImmediate(&gone);
  h.Frame();
  // Zero also shows that the destroyed object's entry did not keep the list occupied.
  EXPECT_EQ(fading->Count(), 0u);
}

TEST_F(TransparencyManagerTest, QuittingGivesEveryObjectItsAlphaBack) {
  auto a = Material(1.0f), b = Material(0.7f);
  eng::GameObject& first = Occluder("First", a);
  eng::GameObject& second = Occluder("Second", b);
  for (int i = 0; i < 10; ++i) {
    fading->UpdateObject(&first);
    fading->UpdateObject(&second);
    h.Frame();
  }
  ASSERT_LT(a->color().a, 0.9f);
  // No frame runs between this call and the checks, so the alphas must be restored at once. The
  // two differ, so neither can pass with the other's value.
  fading->OnApplicationQuit();
  EXPECT_FLOAT_EQ(a->color().a, 1.0f);
  EXPECT_FLOAT_EQ(b->color().a, 0.7f);
}

TEST_F(TransparencyManagerTest, ADestroyedManagerLeavesNoMaterialFaded) {
  auto mat = Material(1.0f);
  eng::GameObject& wall = Occluder("Wall", mat);
  fading->UpdateObject(&wall);
  h.Frames(5);
  ASSERT_LT(mat->color().a, 0.95f);
  // Destroying the manager has to restore the alpha by itself, as no later frame could finish the
  // fade.
  eng::DestroyImmediate(fading->gameObject());
  EXPECT_FLOAT_EQ(mat->color().a, 1.0f);
  // The next request makes a fresh one under the camera root.
  TransparencyManager* next = TransparencyManager::Instance();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->Count(), 0u);
}

}  // namespace camsets_test
