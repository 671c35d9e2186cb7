// Root motion reaches rigid bodies, and static colliders become navigation geometry.
#include <gtest/gtest.h>

#include "eng/anim/Animator.h"
#include "eng/nav/NavMesh.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Rigidbody.h"
#include "eng/test/Harness.h"

using namespace eng;

TEST(Bridge, RootMotionMovesTheBodyAndWithoutOneTheHookDeclines) {
  test::Harness h;
  auto& go = h.Create("walker");
  auto* animator = go.AddComponent<Animator>();
  const auto& hook = anim::GetRootMotionBodyHook();
  ASSERT_TRUE(hook);
  EXPECT_FALSE(hook(*animator, {1, 0, 0}, Quaternion::identity()));
  auto* body = go.AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  h.FixedSteps(1);
  EXPECT_TRUE(hook(*animator, {1, 0, 0}, Quaternion::identity()));
  h.FixedSteps(1);
  EXPECT_NEAR(go.transform()->position().x, 1.0f, 1e-3f);
}

TEST(Bridge, StaticCollidersOfTheChosenLayersBuildTheMesh) {
  test::Harness h;
  auto& floor = h.Create("floor");
  auto* box = floor.AddComponent<BoxCollider>();
  box->SetSize({40, 1, 40});
  floor.transform()->SetPosition({0, -0.5f, 0});
  auto& falling = h.Create("crate");
  falling.AddComponent<BoxCollider>()->SetSize({40, 1, 40});
  falling.AddComponent<Rigidbody>();  // dynamic: not geometry
  falling.transform()->SetPosition({0, 10, 0});
  h.Frame();
  auto& nav = h.engine().GetOrCreateSubsystem<NavWorld>();
  ASSERT_TRUE(nav.BuildFromColliders(1u << 0));
  EXPECT_TRUE(nav.hasMesh());
  EXPECT_GT(nav.polygonCount(), 0);
  auto& other = h.engine().GetOrCreateSubsystem<NavWorld>();
  EXPECT_FALSE(other.BuildFromColliders(1u << 5) && other.hasMesh());
}
