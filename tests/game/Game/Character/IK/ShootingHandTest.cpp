// A gun's grip point and the shooting hand handler of the shipped player: the grip switches the handler on
// while the gun is held, and the handler places the left hand and elbow only while the character aims.
#include <gtest/gtest.h>

#include "Game/Character/CharacterController/AnimationController.h"
#include "Game/Character/ShootinIKHandler.h"
#include "IKanimations/IKPointOnGun.h"
#include "eng/anim/Animator.h"
#include "eng/test/Harness.h"

namespace {

using Game::Character::ShootinIKHandler;
using eng::AvatarIKGoal;
using eng::AvatarIKHint;

TEST(ShootingHand, TheGripDrivesTheHandlerAndTheHandIsPlacedOnlyWhileAiming) {
  eng::test::Harness h;
  eng::GameObject* hero =
      eng::Instantiate(h.engine().LoadTemplate("Prefabs/Characters/Player"), eng::Vector3::zero(), eng::Quaternion::identity());
  auto* handler = hero->GetComponent<ShootinIKHandler>();
  ASSERT_NE(handler, nullptr);
  ASSERT_NE(handler->leftIKHandTarget, nullptr);
  auto* controller = hero->GetComponent<Game::Character::CharacterController::AnimationController>();
  auto* animator = hero->GetComponent<eng::Animator>();
  h.Frame();

  eng::GameObject& gun = h.Create("Gun");
  gun.SetActive(false);
  gun.transform()->SetPosition({0.2f, 1.4f, 0.6f});
  eng::GameObject& hint = h.Create("Hint");
  hint.transform()->SetPosition({-0.3f, 1.1f, 0.2f});
  auto* grip = gun.AddComponent<IKanimations::IKPointOnGun>();
  grip->LeftHandHintOnWeapon = hint.transform();
  gun.SetActive(true);
  EXPECT_TRUE(handler->DoIKAnimation);
  h.Frame();
  EXPECT_EQ(handler->leftIKHandTarget->position(), eng::Vector3(0.2f, 1.4f, 0.6f));
  EXPECT_EQ(handler->leftIKHandHint->position(), eng::Vector3(-0.3f, 1.1f, 0.2f));

  animator->SetIKPositionWeight(AvatarIKGoal::LeftHand, 0);
  controller->isAiming = false;
  handler->OnAnimatorIK(0);
  EXPECT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::LeftHand), 0);
  controller->isAiming = true;
  handler->ikWeightHand = 0.8f;
  handler->OnAnimatorIK(0);
  EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::LeftHand), 0.8f);
  EXPECT_EQ(animator->GetIKPosition(AvatarIKGoal::LeftHand), eng::Vector3(0.2f, 1.4f, 0.6f));

  gun.SetActive(false);  // put away: the hand is left to the animation
  EXPECT_FALSE(handler->DoIKAnimation);
  animator->SetIKPositionWeight(AvatarIKGoal::LeftHand, 0);
  handler->OnAnimatorIK(0);
  EXPECT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::LeftHand), 0);
  EXPECT_EQ(h.log().ErrorCount(), 0);
}

}  // namespace
