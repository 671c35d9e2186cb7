/*
 * Runs the per-frame update of the registered animators and animation players. Both Add overloads
 * append a component once, and both Remove overloads blank its slot instead of shrinking the list.
 * OnAfterRoutines sweeps out the blanks, evaluates the animators, then the players, each call
 * going through the engine's Guard.
 */
#include "eng/anim/AnimationSystem.h"

#include <algorithm>

#include "eng/anim/Animation.h"
#include "eng/anim/Animator.h"
#include "eng/core/Time.h"

namespace eng {

using anim::AnimationSystem;

void anim::AnimationSystem::Add(Animator* a) {
  if (std::find(animators_.begin(), animators_.end(), a) == animators_.end()) animators_.push_back(a);
}

void anim::AnimationSystem::Remove(Animator* a) {
  auto it = std::find(animators_.begin(), animators_.end(), a);
  // Erasing here would shift later entries under a running index loop, so one of them would be
  // skipped.
  if (it != animators_.end()) *it = nullptr;
}

void anim::AnimationSystem::Add(Animation* a) {
  if (std::find(players_.begin(), players_.end(), a) == players_.end()) players_.push_back(a);
}

void anim::AnimationSystem::Remove(Animation* a) {
  auto it = std::find(players_.begin(), players_.end(), a);
  if (it != players_.end()) *it = nullptr;
}

void anim::AnimationSystem::OnAfterRoutines() {
  std::erase(animators_, nullptr);
  // Index loop: callbacks may enable (append) or disable (null out) animators while we go.
  size_t n = animators_.size();
  // The count is fixed beforehand, so a component appended by a callback is first evaluated on the
  // next pass.
  for (size_t i = 0; i < n && i < animators_.size(); ++i) {
    Animator* a = animators_[i];
    if (!a || a->IsDestroyed() || !a->isActiveAndEnabled()) continue;
    float dt = a->UpdateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    Engine::Current().Guard(a, "Animator", [&] { a->Evaluate(dt); });
  }
  std::erase(animators_, nullptr);
  std::erase(players_, nullptr);
  size_t m = players_.size();
  for (size_t i = 0; i < m && i < players_.size(); ++i) {
    Animation* a = players_[i];
    if (!a || a->IsDestroyed() || !a->isActiveAndEnabled()) continue;
    Engine::Current().Guard(a, "Animation", [&] { a->Evaluate(Time::deltaTime()); });
  }
  std::erase(players_, nullptr);
}

}  // namespace eng
