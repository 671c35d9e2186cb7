#pragma once
// On the fast enter and exit states of a character's animator: clears "ForceGet" once 90 % of the state
// has played (once per entry), so the next get-in or get-out is an ordinary one again.
#include "eng/anim/StateMachineBehaviour.h"

namespace Game::Enemy {

class ForceGetOutReset : public eng::StateMachineBehaviour {
  ENG_TYPE(ForceGetOutReset, eng::StateMachineBehaviour)

 public:
  static constexpr float ResetAt = 0.9f;

  static void Reflect(eng::TypeBuilder<ForceGetOutReset>&) {}

  void OnStateEnter(eng::Animator&, const eng::AnimatorStateInfo&, int) override { reseted = false; }
  void OnStateMachineEnter(eng::Animator&, int) override { reseted = false; }
  void OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo& state, int layerIndex) override;

 private:
  bool reseted = false;
};

}  // namespace Game::Enemy
