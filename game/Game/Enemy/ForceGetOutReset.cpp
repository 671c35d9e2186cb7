#include "Game/Enemy/ForceGetOutReset.h"

#include "eng/anim/Animator.h"

namespace Game::Enemy {

void ForceGetOutReset::OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo& state, int) {
  if (state.normalizedTime >= ResetAt) animator.SetBool("ForceGet", false);
}

}  // namespace Game::Enemy
