/*
 * The flag, rearmed by the enter callbacks, stops later updates of the same entry from clearing
 * "ForceGet" again.
 */
#include "Game/Enemy/ForceGetOutReset.h"

#include "eng/anim/Animator.h"

namespace Game::Enemy {

void ForceGetOutReset::OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo& state, int) {
  if (reseted || state.normalizedTime < ResetAt) return;
  animator.SetBool("ForceGet", false);
  reseted = true;
}

}  // namespace Game::Enemy
