// A weapon's grip point drives the first left-hand handler of the scene while the weapon is held.
#include <gtest/gtest.h>

#include "Game/Shop/PreviewIKHandler.h"
#include "IKanimations/PreviewHandTarget.h"
#include "eng/test/Harness.h"

namespace {

using Game::Shop::PreviewIKHandler;
using IKanimations::PreviewHandTarget;

// Checks that showing a weapon switches a PreviewIKHandler on and lends it the weapon's positions,
// and that hiding the weapon switches it off again. Gun builds its weapons inactive, so a test
// picks the moment of the grip with SetActive. DoIKAnimation is expected to change within that
// call, while the hand and elbow positions are read only after a Frame.
struct Dummy {
  explicit Dummy(eng::test::Harness& h) {
    handler = &h.CreateWith<PreviewIKHandler>("Dummy");
    handler->leftIKHandTarget = h.Create("LeftHandGoal").transform();
    handler->leftIKHandHint = h.Create("LeftElbowHint").transform();
  }
  PreviewIKHandler* handler;
};

PreviewHandTarget& Gun(eng::test::Harness& h, const eng::Vector3& grip, const eng::Vector3& hint) {
  eng::GameObject& gun = h.Create("Gun");
  // Deactivated before the component is added, so the grip first becomes active in the test's own
  // SetActive(true), when its hint is already assigned.
  gun.SetActive(false);
  gun.transform()->SetPosition(grip);
  eng::GameObject& hintPoint = h.Create("Hint");
  hintPoint.transform()->SetPosition(hint);
  auto* target = gun.AddComponent<PreviewHandTarget>();
  target->LeftHandHintOnWeapon = hintPoint.transform();
  return *target;
}

TEST(HandGrip, AShownWeaponHoldsTheHandOnItsGripAndTheElbowOnItsHint) {
  eng::test::Harness h;
  Dummy dummy(h);
  PreviewHandTarget& gun = Gun(h, {1, 2, 3}, {0, 1, 2});
  EXPECT_FALSE(dummy.handler->DoIKAnimation);
  gun.gameObject()->SetActive(true);
  EXPECT_TRUE(dummy.handler->DoIKAnimation);
  h.Frame();
  EXPECT_EQ(dummy.handler->leftIKHandTarget->position(), eng::Vector3(1, 2, 3));
  EXPECT_EQ(dummy.handler->leftIKHandHint->position(), eng::Vector3(0, 1, 2));
  // The held grip is followed, not read once: the move from (1, 2, 3) to (4, 4, 4) has to arrive
  // after one more frame.
  gun.transform()->SetPosition({4, 4, 4});
  h.Frame();
  EXPECT_EQ(dummy.handler->leftIKHandTarget->position(), eng::Vector3(4, 4, 4));
  gun.gameObject()->SetActive(false);
  EXPECT_FALSE(dummy.handler->DoIKAnimation);
}

TEST(HandGrip, TheSecondGripTakesOverAndEitherOneLettingGoSwitchesTheHandlerOff) {
  eng::test::Harness h;
  Dummy dummy(h);
  PreviewHandTarget& first = Gun(h, {1, 0, 0}, {1, 1, 0});
  PreviewHandTarget& second = Gun(h, {2, 0, 0}, {2, 1, 0});
  second.LeftHandHintOnWeapon.Reset();  // a weapon without a hint point leaves the elbow alone
  first.gameObject()->SetActive(true);
  second.gameObject()->SetActive(true);
  h.Frame();
  EXPECT_EQ(dummy.handler->leftIKHandTarget->position(), eng::Vector3(2, 0, 0));
  // The second weapon supplies no hint, so the elbow still has (1, 1, 0) from the first one.
  EXPECT_EQ(dummy.handler->leftIKHandHint->position(), eng::Vector3(1, 1, 0));
  // The first weapon no longer places the hand, yet hiding it clears the flag although the second
  // is still shown.
  first.gameObject()->SetActive(false);
  EXPECT_FALSE(dummy.handler->DoIKAnimation);
}

TEST(HandGrip, WithoutAHandlerTheGripStaysIdle) {
  eng::test::Harness h;
  PreviewHandTarget& gun = Gun(h, {1, 0, 0}, {1, 1, 0});
  gun.gameObject()->SetActive(true);
  h.Frame();
  gun.gameObject()->SetActive(false);
  EXPECT_EQ(h.log().ErrorCount(), 0);
}

}  // namespace
