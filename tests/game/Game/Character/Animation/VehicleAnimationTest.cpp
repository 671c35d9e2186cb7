// The controller's enter and exit animation against the shipped player animator: the parameters each call
// sets, the end of an exit after the clip or one frame, and the bracket that keeps the player off.
#include <gtest/gtest.h>

#include "ControllerScene.h"

using namespace animtest;

namespace {

class VehicleAnimation : public ControllerScene {
 protected:
  void SetUp() override {
    MakeHero();
    driver->run = false;
  }
};

TEST_F(VehicleAnimation, AJumpOutInTheAirFiresGetOutWithJumpOutAndOffTheGroundAndLeavesForceGet) {
  animator().SetBool("ForceGet", true);
  animator().SetBool("OnGround", true);
  controller->GetInOutVehicle(2, false, false, true, true, true);
  EXPECT_TRUE(animator().GetBool("JumpOut"));
  EXPECT_FALSE(animator().GetBool("OnGround"));
  EXPECT_TRUE(animator().GetBool("ForceGet")) << "untouched by a jump";
  EXPECT_TRUE(animator().GetBool("CharacterLeftFromVehicle"));
  EXPECT_EQ(animator().GetInteger("VehicleType"), 2);
  EXPECT_TRUE(controller->IsGettingInOrOut());
  // Getting in: the trigger and the force flag, but the flag of an animation running is left to the seat.
  controller->ExitAnimEnd();
  controller->GetInOutVehicle(0, true, true, false, false, false);
  EXPECT_TRUE(animator().GetBool("ForceGet"));
  EXPECT_FALSE(animator().GetBool("JumpOut"));
  EXPECT_FALSE(controller->IsGettingInOrOut());
}

TEST_F(VehicleAnimation, AnExitEndsAfterItsClipTimesZeroPointSevenOrOneFrameWithoutAClip) {
  player->SetEnabled(false);
  controller->GetInOutVehicle(0, false, false, false, false, false);
  ASSERT_TRUE(controller->IsGettingInOrOut());
  // The clip playing when asked (the standing blend) is a second or more long.
  h.Frames(10);
  EXPECT_TRUE(controller->IsGettingInOrOut());
  h.Frames(100);
  EXPECT_FALSE(controller->IsGettingInOrOut());
  EXPECT_TRUE(player->enabled());

  // An animator that plays no clip: one frame time.
  eng::Animator* idle = h.Create("Idle").AddComponent<eng::Animator>();
  controller->MainAnimator = idle;
  controller->GetInOutVehicle(0, false, false, false, false, false);
  EXPECT_TRUE(controller->IsGettingInOrOut());
  h.Frames(2);
  EXPECT_FALSE(controller->IsGettingInOrOut());
}

TEST_F(VehicleAnimation, LeavingWithTheAnimatorInactiveNeitherSetsTheFlagNorSchedulesTheEnd) {
  eng::GameObject& rigObject = *animator().gameObject();
  rigObject.SetActive(false);
  controller->GetInOutVehicle(0, false, false, false, false, false);
  EXPECT_FALSE(controller->IsGettingInOrOut());
  EXPECT_FALSE(controller->IsInvoking("ExitAnimEnd"));
  rigObject.SetActive(true);
}

TEST_F(VehicleAnimation, TheBracketRunsOnceAndATransformerStaysOnItsSeat) {
  eng::GameObject& seat = h.Create("Seat");
  hero->transform()->SetParent(seat.transform());
  controller->ExitAnimEnd();
  EXPECT_EQ(hero->transform()->parent(), seat.transform()) << "nothing to end";
  controller->ExitAnimStart();
  EXPECT_FALSE(player->enabled());
  player->SetEnabled(true);
  controller->ExitAnimStart();
  EXPECT_TRUE(player->enabled()) << "a second start changes nothing";
  player->IsTransformer = true;
  controller->ExitAnimEnd();
  EXPECT_FALSE(controller->IsGettingInOrOut());
  EXPECT_EQ(hero->transform()->parent(), seat.transform());
  player->IsTransformer = false;
  controller->ExitAnimStart();
  controller->ExitAnimEnd();
  EXPECT_EQ(hero->transform()->parent(), nullptr);
}

TEST_F(VehicleAnimation, SeatedStartAndTheInstantTriggerTakeTheVehicleKind) {
  controller->StartInCar(2, false, true);
  EXPECT_EQ(animator().GetInteger("VehicleType"), 2);
  EXPECT_TRUE(animator().GetBool("DeadInCar"));
  EXPECT_TRUE(controller->IsGettingInOrOut());
  h.Frames(2);
  EXPECT_EQ(State(), "DeadInCar");
  h.Frames(100);
  EXPECT_FALSE(controller->IsGettingInOrOut());
}

}  // namespace
