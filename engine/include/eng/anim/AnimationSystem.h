#pragma once
// Evaluates every enabled animator and clip player once per frame, after update, delayed calls and routines.
#include <vector>

#include "eng/core/Engine.h"

namespace eng {

class Animator;
class Animation;

namespace anim {

class AnimationSystem : public Subsystem {
 public:
  int Order() const override { return 10; }  // after navigation agents have moved
  void OnAfterRoutines() override;
  void OnSceneUnloaded(Scene&) override {}

  void Add(Animator* a);
  void Remove(Animator* a);
  size_t count() const { return animators_.size(); }
  void Add(Animation* a);
  void Remove(Animation* a);

  static AnimationSystem& Of(Engine& e) { return e.GetOrCreateSubsystem<AnimationSystem>(); }

 private:
  std::vector<Animator*> animators_;
  std::vector<Animation*> players_;
};

}  // namespace anim

}  // namespace eng
