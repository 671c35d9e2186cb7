#pragma once
// Animator-state behaviours that play a one-shot sound where the animator is when their state begins.
#include "Game/GlobalComponent/TypeOfSound.h"
#include "eng/anim/StateMachineBehaviour.h"
#include "eng/audio/AudioClip.h"

namespace Game::GlobalComponent {

// Plays its clip on the default sound object at the manager's current volume.
class PlaySoundOnAnimation : public eng::StateMachineBehaviour {
  ENG_TYPE(PlaySoundOnAnimation, eng::StateMachineBehaviour)

 public:
  eng::AudioClipPtr sound;

  static void Reflect(eng::TypeBuilder<PlaySoundOnAnimation>& t);
  void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& state, int layerIndex) override;
};

// Plays a random configured sound of its kind.
class PlaySoundTypeOnAnimation : public eng::StateMachineBehaviour {
  ENG_TYPE(PlaySoundTypeOnAnimation, eng::StateMachineBehaviour)

 public:
  TypeOfSound soundType = TypeOfSound::None;

  static void Reflect(eng::TypeBuilder<PlaySoundTypeOnAnimation>& t);
  void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& state, int layerIndex) override;
};

}  // namespace Game::GlobalComponent
