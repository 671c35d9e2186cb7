/*
 * When an animator state begins, these behaviours hand the animator's current position and their
 * configured sound to PointSoundManager, which finds the sound object and sets the volume. One
 * passes a fixed clip, the other a kind from which the manager picks. Without a manager the state
 * simply starts silently.
 */
#include "Game/GlobalComponent/PlaySoundOnAnimation.h"

#include "Game/GlobalComponent/PointSoundManager.h"
#include "eng/anim/Animator.h"
#include "eng/core/Transform.h"
#include "eng/core/Fields.h"
#include "eng/audio/AudioFields.h"

namespace Game::GlobalComponent {

void PlaySoundOnAnimation::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&, int) {
  if (PointSoundManager* m = PointSoundManager::Instance())
    m->PlayCustomClipAtPoint(animator.transform()->position(), sound);
}

void PlaySoundTypeOnAnimation::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&, int) {
  if (PointSoundManager* m = PointSoundManager::Instance())
    m->PlaySoundAtPoint(animator.transform()->position(), soundType);
}

void PlaySoundOnAnimation::Reflect(eng::TypeBuilder<PlaySoundOnAnimation>& t) {
  t.Field("sound", &PlaySoundOnAnimation::sound);
}

void PlaySoundTypeOnAnimation::Reflect(eng::TypeBuilder<PlaySoundTypeOnAnimation>& t) {
  t.Field("soundType", &PlaySoundTypeOnAnimation::soundType);
}

}  // namespace Game::GlobalComponent
