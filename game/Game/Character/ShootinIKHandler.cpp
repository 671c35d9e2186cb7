/*
 * Start caches the animator and the animation controller, and the inverse-kinematics callback
 * reads both on each pass. The targets and weights are public fields set from outside, so a pass
 * uses whatever they hold at that moment.
 */
#include "Game/Character/ShootinIKHandler.h"

#include "Game/Character/CharacterController/AnimationController.h"
#include "eng/anim/Animator.h"
#include "eng/core/Fields.h"

namespace Game::Character {

void ShootinIKHandler::Reflect(eng::TypeBuilder<ShootinIKHandler>& t) {
  t.Field("ikWeightHand", &ShootinIKHandler::ikWeightHand)
      .Field("ikWeightElbow", &ShootinIKHandler::ikWeightElbow)
      .Field("DoIKAnimation", &ShootinIKHandler::DoIKAnimation)
      .Field("leftIKHandTarget", &ShootinIKHandler::leftIKHandTarget)
      .Field("leftIKHandHint", &ShootinIKHandler::leftIKHandHint);
}

void ShootinIKHandler::Start() {
  anim = GetComponent<eng::Animator>();
  animationController = GetComponent<CharacterController::AnimationController>();
}

void ShootinIKHandler::OnAnimatorIK(int) {
  eng::Animator* animator = anim.get();
  CharacterController::AnimationController* controller = animationController.get();
  // Each of these can be missing or off on its own; the pass then sets no goal and no weight at
  // all.
  if (!DoIKAnimation || !animator || !controller || !controller->IsAming()) return;
  // The rotation weight is left as it is: the animator's own applies.
  if (eng::Transform* target = leftIKHandTarget.get()) {
    animator->SetIKPositionWeight(eng::AvatarIKGoal::LeftHand, ikWeightHand);
    animator->SetIKPosition(eng::AvatarIKGoal::LeftHand, target->position());
    animator->SetIKRotation(eng::AvatarIKGoal::LeftHand, target->rotation());
  }
  // The hint is handled apart from the target: a gun with only one of the two still gets that one
  // applied.
  if (eng::Transform* hint = leftIKHandHint.get()) {
    animator->SetIKHintPositionWeight(eng::AvatarIKHint::LeftElbow, ikWeightElbow);
    animator->SetIKHintPosition(eng::AvatarIKHint::LeftElbow, hint->position());
  }
}

}  // namespace Game::Character
