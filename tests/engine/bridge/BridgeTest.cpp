// Root motion reaches rigid bodies, static colliders become navigation geometry, scripted touches reach
// the interface.
#include <gtest/gtest.h>

#include "eng/anim/Animator.h"
#include "eng/input/InputSystem.h"
#include "eng/nav/NavMesh.h"
#include "eng/nav/NavMeshModifier.h"
#include "eng/nav/NavMeshSurface.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Rigidbody.h"
#include "eng/render/Screen.h"
#include "eng/test/Harness.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Graphics.h"
#include "eng/ui/Widgets.h"

using namespace eng;

// Each test builds its own harness and drives one subsystem's output into another. Moves and
// colliders go in through components or the body hook, then a frame or fixed step carries them
// across, and the result is read back from transforms, mesh queries or click counters. Nothing is
// read before that step or frame, because requests wait there until the engine runs.
TEST(Bridge, RootMotionMovesTheBodyAndWithoutOneTheHookDeclines) {
  test::Harness h;
  auto& go = h.Create("walker");
  auto* animator = go.AddComponent<Animator>();
  const auto& hook = anim::GetRootMotionBodyHook();
  ASSERT_TRUE(hook);
  // With no Rigidbody on the object the hook returns false, which tells the caller that nobody
  // took the move.
  EXPECT_FALSE(hook(*animator, {1, 0, 0}, Quaternion::identity()));
  auto* body = go.AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  h.FixedSteps(1);
  EXPECT_TRUE(hook(*animator, {1, 0, 0}, Quaternion::identity()));
  h.FixedSteps(1);
  // The result is 1 and not 2: the declined call above must leave nothing behind for the body to
  // pick up later.
  EXPECT_NEAR(go.transform()->position().x, 1.0f, 1e-3f);
}

// The move starts from the transform: a turn written this frame is kept, and frames between two steps add up.
TEST(Bridge, RootMotionKeepsThisFramesTurnAndAddsUpFramesBetweenSteps) {
  test::Harness h;
  auto& go = h.Create("walker");
  auto* animator = go.AddComponent<Animator>();
  auto* body = go.AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  h.FixedSteps(1);
  const auto& hook = anim::GetRootMotionBodyHook();
  // The delta is in world axes. If it were turned with this new forward, the motion below would
  // show up in x and z would stay 0.
  go.transform()->SetForward({1, 0, 0});  // a walker's turn in its frame step
  ASSERT_TRUE(hook(*animator, {0, 0, 0.5f}, Quaternion::identity()));
  ASSERT_TRUE(hook(*animator, {0, 0, 0.5f}, Quaternion::identity()));  // a second frame before the step
  h.FixedSteps(1);
  // Two moves of 0.5 give 1.0. If the second request replaced the first, z would be 0.5.
  EXPECT_NEAR(go.transform()->position().z, 1.0f, 1e-3f);
  EXPECT_NEAR(Vector3::Angle(go.transform()->forward(), {1, 0, 0}), 0.0f, 0.1f);
}

// A body leaving the world forgets the move it was asked for, so it comes back where it was put.
TEST(Bridge, APendingMoveIsDroppedWhenTheBodyLeaves) {
  test::Harness h;
  auto& go = h.Create("walker");
  auto* body = go.AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  h.FixedSteps(1);
  // No step runs between this request and the deactivation, so the move is still pending when the
  // body goes.
  body->MovePosition({5, 0, 0});
  go.SetActive(false);
  go.transform()->SetPosition({-20, 0, 0});
  go.SetActive(true);
  h.FixedSteps(2);
  // A move that outlived the deactivation would put the body at x 5 instead of the written -20.
  EXPECT_NEAR(go.transform()->position().x, -20.0f, 1e-3f);
}

TEST(Bridge, StaticCollidersOfTheChosenLayersBuildTheMesh) {
  test::Harness h;
  auto& floor = h.Create("floor");
  auto* box = floor.AddComponent<BoxCollider>();
  box->SetSize({40, 1, 40});
  // The box is 1 high, so at y -0.5 its top face lies at y 0.
  floor.transform()->SetPosition({0, -0.5f, 0});
  auto& falling = h.Create("crate");
  falling.AddComponent<BoxCollider>()->SetSize({40, 1, 40});
  falling.AddComponent<Rigidbody>();  // dynamic: not geometry
  falling.transform()->SetPosition({0, 10, 0});
  h.Frame();
  auto& nav = h.engine().GetOrCreateSubsystem<nav::NavWorld>();
  ASSERT_TRUE(nav.BuildFromColliders(1u << 0));
  EXPECT_TRUE(nav.hasMesh());
  EXPECT_GT(nav.polygonCount(), 0);
  auto& other = h.engine().GetOrCreateSubsystem<nav::NavWorld>();
  // Layer 5 holds no collider here. The check passes when the build returns false, or when it
  // returns true but leaves no mesh.
  EXPECT_FALSE(other.BuildFromColliders(1u << 5) && other.hasMesh());
}

// A scripted tap or click presses an interface button the way the window's pointer events do.
TEST(Bridge, ScriptedTapsAndClicksPressInterfaceButtons) {
  test::Harness h;
  render::Display::Reset();
  GameObject& canvasGo = h.Create("Canvas");
  canvasGo.AddComponent<RectTransform>();
  canvasGo.AddComponent<Canvas>();
  canvasGo.AddComponent<GraphicRaycaster>();
  int taps = 0, clicks = 0;
  // Anchors and pivot all sit at (0, 0), so each button is a 100 by 100 square starting at x: one
  // spans 0 to 100, the other 200 to 300. The listener keeps a reference to the caller's counter,
  // which must therefore outlive the frames run below.
  auto button = [&](const std::string& name, float x, int& count) {
    GameObject& go = h.Create(name, &canvasGo);
    auto* rt = go.AddComponent<RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({100, 100});
    rt->SetAnchoredPosition({x, 0});
    go.AddComponent<Image>();
    go.AddComponent<Button>()->onClick.AddListener([&count] { ++count; });
  };
  button("TapMe", 0, taps);
  button("ClickMe", 200, clicks);
  h.Frame();
  input::InputScript script;
  // The tap at 50, 50 falls in the first square. The mouse moves to 250, 50, inside the second,
  // before button 0 goes down and up.
  ASSERT_TRUE(script.Parse("1 tap 7 50 50\n"
                           "3 mouse 250 50\n4 mousedown 0\n5 mouseup 0\n"
                           "6 mousedown 1\n7 mouseup 1\n",  // the right button is not a pointer press
                           "test"));
  input::InputSystem::Of(h.engine()).SetScript(std::move(script));
  h.Frames(8);
  EXPECT_EQ(taps, 1);
  // Button 1 also goes down and up over the same square, so a count of 2 would mean it was taken
  // for a click.
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(h.log().ErrorCount(), 0);
}

TEST(Bridge, ModifiersGiveCollidersTheirAreasAndEachTypeBakesItsOwnGround) {
  test::Harness h;
  const int road = nav::NavWorld::GetAreaFromName("Road"), sidewalk = nav::NavWorld::GetAreaFromName("Sidewalk");
  auto slab = [&](const char* name, Vector3 at, Vector3 size, int area, bool ignored = false) {
    auto& go = h.Create(name);
    go.transform()->SetPosition(at);
    go.AddComponent<BoxCollider>()->SetSize(size);
    auto* m = go.AddComponent<NavMeshModifier>();
    m->Area = area;
    m->IgnoreFromBuild = ignored;
  };
  // The three slabs lie side by side along z with their tops at y 0: road from -4 to 4, sidewalk
  // from 4 to 12, scaffold from -12 to -4.
  slab("Road", {0, -0.5f, 0}, {40, 1, 8}, road);
  slab("Sidewalk", {0, -0.5f, 8}, {40, 1, 8}, sidewalk);
  slab("Scaffold", {0, -0.5f, -8}, {40, 1, 8}, 0, true);
  auto& people = h.CreateWith<NavMeshSurface>("People");
  auto& cars = h.CreateWith<NavMeshSurface>("Cars");
  cars.AgentTypeID = nav::NavWorld::GetAgentTypeIDFromName("Car");
  // The mask holds one bit per area, so the area index has to be shifted and not used as it is.
  cars.AreaMask = 1 << road;
  h.Frames(1);
  nav::NavWorld& w = nav::NavWorld::Of(h.engine());
  EXPECT_EQ(w.AreaAt({0, 0, 0}, NavMesh::AllAreas, 0), road);
  EXPECT_EQ(w.AreaAt({0, 0, 8}, NavMesh::AllAreas, 0), sidewalk);
  EXPECT_EQ(w.AreaAt({0, 0, -8}, NavMesh::AllAreas, 0), -1) << "left out of the bake";
  EXPECT_EQ(w.AreaAt({0, 0, 0}, NavMesh::AllAreas, cars.AgentTypeID), road);
  // z 9 is on the sidewalk slab, which is ground for type 0 but is masked out for cars, so the
  // query gives -1.
  EXPECT_EQ(w.AreaAt({0, 0, 9}, NavMesh::AllAreas, cars.AgentTypeID), -1);
  (void)people;
}
