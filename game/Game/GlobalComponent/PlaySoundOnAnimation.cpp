#include "Game/GlobalComponent/PlaySoundOnAnimation.h"

#include "Game/GlobalComponent/PointSoundManager.h"
#include "eng/anim/Animator.h"
#include "eng/core/Transform.h"

namespace Game::GlobalComponent {

void PlaySoundOnAnimation::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&, int) {
  if (PointSoundManager* m = PointSoundManager::Instance())
    m->PlayCustomClipAtPoint(animator.transform()->position(), sound);
}

void PlaySoundTypeOnAnimation::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&, int) {
  if (PointSoundManager* m = PointSoundManager::Instance())
    m->PlaySoundAtPoint(animator.transform()->position(), soundType);
}

}  // namespace Game::GlobalComponent
