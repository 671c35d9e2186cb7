// Small scene components: the switch-off timer, the loose part kept near its parent, the frame check, the
// turning sky, the tie's cloth, the hidden models and the collider outline.
#include <gtest/gtest.h>

#include <memory>

#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/PlayerInteractionsManager.h"
#include "Game/GlobalComponent/ColliderValueGizmo.h"
#include "Game/GlobalComponent/HideMe.h"
#include "Game/GlobalComponent/OneFrameFixedUpdate.h"
#include "Game/GlobalComponent/RigidBodySlowDown.h"
#include "Game/GlobalComponent/SkyboxRotate.h"
#include "Game/GlobalComponent/TieInit.h"
#include "Game/GlobalComponent/TurnOffIn10sec.h"
#include "eng/core/Application.h"
#include "eng/core/Time.h"
#include "eng/physics/Cloth.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Rigidbody.h"
#include "eng/render/Light.h"
#include "eng/render/Material.h"
#include "eng/render/Mesh.h"
#include "eng/render/Renderers.h"
#include "eng/test/Harness.h"

namespace {

TEST(SmallComponents, TurnOffIn10secSwitchesOffFiveSecondsAfterEachActivation) {
  eng::test::Harness h(0.1f);
  eng::GameObject& go = h.Create("Flash");
  go.AddComponent<TurnOffIn10sec>();
  for (int round = 0; round < 2; ++round) {
    h.Frames(49);
    EXPECT_TRUE(go.activeSelf()) << round;
    h.Frames(2);
    EXPECT_FALSE(go.activeSelf()) << round;
    go.SetActive(true);  // the timer starts again
  }
}

// The part starts 0.4 from its parent, so the limit is 1.5 * 0.4 = 0.6. Thrown to 0.7 it is pulled
// back to 0.4, while at 0.55 it is left alone.
TEST(SmallComponents, ALoosePartFlungPastHalfAgainItsDistanceIsPutBackOnTheSameLine) {
  struct Case {
    float thrownTo, expected;
  };
  for (Case c : {Case{0.7f, 0.4f}, Case{0.55f, 0.55f}}) {
    eng::test::Harness h;
    eng::GameObject& parent = h.Create("Car");
    // Away from the origin, so a distance measured from the world's centre instead of the parent
    // would fail.
    parent.transform()->SetPosition({10, 2, 0});
    eng::GameObject& part = h.Create("Bumper", &parent);
    part.transform()->SetLocalPosition({0.4f, 0, 0});
    auto* body = part.AddComponent<eng::Rigidbody>();
    // Without gravity, only the throw and the keeper move the part.
    body->SetUseGravity(false);
    auto* keeper = part.AddComponent<RigidBodySlowDown>();
    // The first frame records the starting distance, so it must run before the part is thrown.
    h.Frame();
    EXPECT_NEAR(keeper->StartDistanceToParant, 0.4f, 1e-5f);
    // (0.6, 0.8) has length 1, so thrownTo is the actual distance: 0.7 gives an offset of (0.42,
    // 0.56). The last check finds the 0.6 share again, which shows that the direction was kept.
    part.transform()->SetPosition({10 + c.thrownTo * 0.6f, 2 + c.thrownTo * 0.8f, 0});
    h.Frame();
    const eng::Vector3 offset = part.transform()->position() - parent.transform()->position();
    EXPECT_NEAR(offset.magnitude(), c.expected, 1e-4f) << c.thrownTo;
    EXPECT_NEAR(offset.x / offset.magnitude(), 0.6f, 1e-4f) << c.thrownTo;
  }
}

// The part takes over the main body's velocity once the two differ by more than 3 m/s. At 2
// against 0 it stays at rest; at 5 against 0 it jumps to 5.
TEST(SmallComponents, ThePartFollowsTheMainBodyWhenTheirSpeedsDifferTooMuch) {
  eng::test::Harness h;
  auto* main = h.Create("Car").AddComponent<eng::Rigidbody>();
  main->SetUseGravity(false);
  // The parent is a separate object that stands still, so the part can get its speed only through
  // MainRigidbody.
  eng::GameObject& parent = h.Create("Mount");
  eng::GameObject& part = h.Create("Bumper", &parent);
  auto* body = part.AddComponent<eng::Rigidbody>();
  body->SetUseGravity(false);
  auto* keeper = part.AddComponent<RigidBodySlowDown>();
  keeper->MainRigidbody = main;
  h.Frame();
  main->SetVelocity({2, 0, 0});
  h.Frame();
  EXPECT_NEAR(body->velocity().x, 0.0f, 1e-4f);  // 2 m/s apart: within 3
  main->SetVelocity({5, 0, 0});
  h.Frame();
  EXPECT_NEAR(body->velocity().x, 5.0f, 1e-4f);
}

// The first check in a frame answers false and remembers the frame, and later ones in it answer
// true. The count covers the checks made in the current frame and starts again at 1 in the next.
TEST(SmallComponents, ThreeChecksInOneFrameAnswerFalseTrueTrue) {
  eng::test::Harness h;
  h.Frame();
  OneFrameFixedUpdate check;
  EXPECT_FALSE(check.IsSameFrameCountFrame());
  EXPECT_TRUE(check.IsSameFrameCountFrame());
  EXPECT_TRUE(check.IsSameFrameCountFrame());
  EXPECT_EQ(check.FixedCounts(), 3);
  EXPECT_TRUE(check.IsSameFrame());
  h.Frame();
  // IsSameFrame only looks: had it remembered the new frame, the check after it would answer true.
  EXPECT_FALSE(check.IsSameFrame());
  EXPECT_FALSE(check.IsSameFrameCountFrame());
  EXPECT_EQ(check.FixedCounts(), 1);
}

TEST(SmallComponents, TheSkyTurnsWithGameTime) {
  eng::test::Harness h;
  auto sky = std::make_shared<eng::Material>();
  eng::RenderSettings::skybox = sky;
  h.CreateWith<SkyboxRotate>("Sky");
  h.FixedSteps(100);
  EXPECT_NEAR(sky->GetFloat("_Rotation"), eng::Time::time() * 0.35f, 0.01f);
  // 100 steps of 0.02 s are 2 s, and 2 * 0.35 = 0.7. This bound keeps the comparison above from
  // passing with both sides near zero.
  EXPECT_GT(sky->GetFloat("_Rotation"), 0.6f);
  // The skybox is a static setting, so it is reset to keep this material out of later tests.
  eng::RenderSettings::Reset();
}

TEST(SmallComponents, ATieSimulatesOnlyUnderAPlayer) {
  eng::test::Harness h;
  eng::GameObject& hero = h.Create("Hero");
  // The player component is found even though it is disabled and sits two levels above the tie.
  hero.AddComponent<Game::Character::CharacterController::Player>()->SetEnabled(false);
  eng::GameObject& neck = h.Create("Neck", &hero);
  eng::GameObject& tie = h.Create("Tie", &neck);
  auto* worn = tie.AddComponent<eng::Cloth>();
  // Both cloths start switched off, so an enabled one afterwards must be the work of TieInit.
  worn->SetEnabled(false);
  tie.AddComponent<TieInit>();
  eng::GameObject& prop = h.Create("TieOnAHanger");
  auto* loose = prop.AddComponent<eng::Cloth>();
  loose->SetEnabled(false);
  prop.AddComponent<TieInit>();
  h.Frame();
  EXPECT_TRUE(worn->enabled());
  EXPECT_FALSE(loose->enabled());
}

TEST(SmallComponents, ModelsHideWhileThePlayerSitsInAVehicle) {
  eng::test::Harness h;
  auto& interactions = h.CreateWith<Game::Character::PlayerInteractionsManager>("Interactions");
  eng::GameObject& model = h.Create("Hat");
  // The hider has an object of its own; on the model it would be switched off along with it.
  auto& hide = h.CreateWith<HideMe>("Hider");
  hide.Models = {&model};
  h.Frame();
  EXPECT_TRUE(model.activeSelf());
  interactions.sitInVehicle = true;
  h.Frame();
  EXPECT_FALSE(model.activeSelf());
  EXPECT_TRUE(hide.isHiden);
  interactions.sitInVehicle = false;
  h.Frame();
  EXPECT_TRUE(model.activeSelf());
}

// Corners are in world space: the centre plus or minus half the size. With centre (1, 2, 3) and
// size (2, 4, 6), corner 0 has x = 1 - 1 = 0 and corner 7 has y = 2 + 2 = 4 and z = 3 + 3 = 6.
// Without a mesh, or with a collider that isn't a box, there are none.
TEST(SmallComponents, TheColliderOutlineIsABoxScaledByTheBoxColliderAndDrawnInDebugBuildsOnly) {
  eng::test::Harness h;
  eng::GameObject& crate = h.Create("Crate");
  crate.transform()->SetPosition({1, 2, 3});
  auto* box = crate.AddComponent<eng::BoxCollider>();
  box->SetSize({2, 4, 6});
  auto& gizmo = h.CreateWith<ColliderValueGizmo>("Gizmo");
  EXPECT_FALSE(gizmo.Corners());  // no mesh yet
  gizmo.mesh = eng::Mesh::Primitive(eng::PrimitiveType::Cube);
  gizmo.collider = box;
  auto corners = gizmo.Corners();
  ASSERT_TRUE(corners);
  EXPECT_NEAR((*corners)[0].x, 0, 1e-4f);
  EXPECT_NEAR((*corners)[7].y, 4, 1e-4f);
  EXPECT_NEAR((*corners)[7].z, 6, 1e-4f);
  gizmo.collider = crate.AddComponent<eng::SphereCollider>();
  EXPECT_FALSE(gizmo.Corners());
  // The box is put back before the frame, as the sphere gives no corners to draw.
  gizmo.collider = box;
  h.Frame();
  // Compared with the build kind, so the test holds in both: the line renderer is there in a debug
  // build and absent otherwise.
  EXPECT_EQ(gizmo.GetComponent<eng::LineRenderer>() != nullptr, eng::Application::isDebugBuild());
}

}  // namespace
