#include "Game/Enemy/ForceGetOutReset.h"

#include "eng/anim/Animator.h"

namespace Game::Enemy {

ENG_REGISTER_TYPE(ForceGetOutReset);
ENG_REGISTER_STATE_BEHAVIOUR(ForceGetOutReset);

void ForceGetOutReset::OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo& state, int) {
  if (state.normalizedTime >= ResetAt) animator.SetBool("ForceGet", false);
}

}  // namespace Game::Enemy
