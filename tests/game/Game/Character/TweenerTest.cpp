/*
 * Checks how the tweener is found or made under the camera root, and how it moves and turns
 * transforms over fixed steps. The fixture takes the tweener from a fresh harness, and each test
 * starts tweens, runs a counted number of 0.02 s steps and looks at the transform, the callback
 * count and the tweens still running. The step counts matter, because a tween ends by summed time
 * and rounding can cost it one step more.
 */
#include "Game/Character/CharacterController/Tweener.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "Game/Character/Utils/CameraInstance.h"
#include "eng/test/Harness.h"

using Game::Character::CharacterController::Tweener;
using Game::Character::Utils::CameraInstance;

namespace {

TEST(CameraInstanceTest, FindsOrCreatesTheRootAndItsSingletons) {
  eng::test::Harness h;
  Tweener* tweener = Tweener::Instance();
  ASSERT_NE(tweener, nullptr);
  eng::GameObject* root = CameraInstance::GetCameraRoot();
  EXPECT_EQ(root->name(), "GameCamera");
  EXPECT_EQ(tweener->gameObject()->name(), "Tweener");
  EXPECT_EQ(tweener->transform()->parent(), root->transform());
  EXPECT_EQ(Tweener::Instance(), tweener);
  // The name serves only for creation: as a tweener exists already, "Other" is ignored and the
  // root still has one child.
  EXPECT_EQ(CameraInstance::CreateInstance<Tweener>("Other"), tweener);
  EXPECT_EQ(root->transform()->childCount(), 1);
}

TEST(CameraInstanceTest, UsesAnExistingRootAndTweenerFromTheScene) {
  eng::test::Harness h;
  eng::GameObject& root = h.Create("GameCamera");
  eng::GameObject& holder = h.Create("Helpers", &root);
  // The tweener sits on a child of the root and not on an object called "Tweener", so it has to be
  // found by its type.
  auto* placed = holder.AddComponent<Tweener>();
  EXPECT_EQ(CameraInstance::GetCameraRoot(), &root);
  EXPECT_EQ(Tweener::Instance(), placed);
}

class TweenerTest : public ::testing::Test {
 protected:
  void SetUp() override { tweener = Tweener::Instance(); }
  eng::Transform* Object(const std::string& name) { return h.Create(name).transform(); }

  eng::test::Harness h;
  Tweener* tweener = nullptr;
};

TEST_F(TweenerTest, MoveOfPointTwoSecondsLandsAndCallsBackInStepEleven) {
  eng::Transform* t = Object("Climber");
  int finished = 0;
  tweener->MoveTo(t, {1, 2, 0}, 0.2f, [&] { ++finished; });
  h.FixedSteps(10);
  // Ten additions of 0.02 stay just below 0.2.
  EXPECT_LT(t->position().y, 2.0f);
  EXPECT_NE(t->position().y, 0.0f);
  EXPECT_EQ(finished, 0);
  // Step eleven takes the sum past 0.2, and the position is then exactly the target, not a value
  // overshot or rounded near it.
  h.FixedSteps(1);
  EXPECT_EQ(t->position().x, 1.0f);
  EXPECT_EQ(t->position().y, 2.0f);
  EXPECT_EQ(finished, 1);
  h.FixedSteps(5);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(tweener->RunningCount(), 0);
}

TEST_F(TweenerTest, RotationAlreadyAtItsTargetStaysAndStillCallsBack) {
  eng::Transform* t = Object("Turner");
  eng::Quaternion target = eng::Quaternion::Euler(0, 45, 0);
  t->SetRotation(target);
  int finished = 0;
  tweener->RotateTo(t, target, 0.3f, [&] { ++finished; });
  // 14 steps are 0.28 s, still short of 0.3. Having nothing to turn does not end the tween early;
  // three more steps pass the end however the sum rounds.
  h.FixedSteps(14);
  EXPECT_EQ(finished, 0);
  h.FixedSteps(3);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(t->rotation(), target);
}

TEST_F(TweenerTest, ZeroTimeJumpsAndTheNextTweenStillMovesThatStep) {
  eng::Transform* a = Object("A");
  eng::Transform* b = Object("B");
  int finishedA = 0;
  tweener->MoveTo(a, {5, 0, 0}, 0.0f, [&] { ++finishedA; });
  tweener->MoveTo(b, {0, 0, 10}, 0.2f);
  h.FixedSteps(1);
  EXPECT_EQ(a->position(), eng::Vector3(5, 0, 0));
  EXPECT_EQ(finishedA, 1);
  // One step of 0.02 s is a tenth of 0.2 s, so B has gone a tenth of its 10 metres. It must get
  // that step even though the tween before it ended and left the list in the same one.
  EXPECT_NEAR(b->position().z, 1.0f, 1e-5f);
  EXPECT_EQ(tweener->RunningCount(), 1);
}

TEST_F(TweenerTest, LaterOfTwoMovesOfOneTransformWins) {
  eng::Transform* t = Object("T");
  tweener->MoveTo(t, {10, 0, 0}, 0.1f);
  tweener->MoveTo(t, {-10, 0, 0}, 0.1f);
  h.FixedSteps(5);
  EXPECT_EQ(t->position(), eng::Vector3(-10, 0, 0));
}

TEST_F(TweenerTest, DestroyedTransformDropsItsTweenAndKeepsTheOthers) {
  eng::Transform* gone = Object("Gone");
  eng::Transform* kept = Object("Kept");
  int finishedGone = 0, finishedKept = 0;
  tweener->MoveTo(gone, {1, 0, 0}, 0.2f, [&] { ++finishedGone; });
  tweener->MoveTo(kept, {1, 0, 0}, 0.2f, [&] { ++finishedKept; });
  h.FixedSteps(2);
  eng::Destroy(gone->gameObject());
  // With the two steps before, this makes 14, more than the eleven a 0.2 s move takes, so the kept
  // tween has ended and the dropped one would have called back too.
  h.FixedSteps(12);
  EXPECT_EQ(finishedGone, 0);
  EXPECT_EQ(finishedKept, 1);
  EXPECT_EQ(kept->position(), eng::Vector3(1, 0, 0));
  EXPECT_EQ(h.log().ErrorCount(), 0);
}

TEST_F(TweenerTest, FailingCallbackIsLoggedOnceAndTheTweenEnds) {
  eng::Transform* t = Object("T");
  int calls = 0;
  tweener->MoveTo(t, {1, 0, 0}, 0.02f, [&] {
    ++calls;
    throw std::runtime_error("flag owner gone");
  });
  // The tween is due in the first step. The four after it would raise the count if a throwing
  // callback left its tween in the list.
  h.FixedSteps(5);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(h.log().Count("flag owner gone", eng::LogLevel::Exception), 1);
  EXPECT_EQ(tweener->RunningCount(), 0);
}

}  // namespace
