#pragma once
// Copies placement from one hierarchy onto another: the pair of roots, then (when recursive) each child of
// the changed transform that has a same-named direct child in the model, depth first. counterDepth is shared
// by the whole run, so at most howDeep + 1 nodes have their children visited.
#include "eng/core/Object.h"

namespace eng {
class Transform;
}

namespace Game::Tools {

class TransformTweaker {
 public:
  eng::Ref<eng::Transform> TargetTransform;      // the model
  eng::Ref<eng::Transform> ChangeableTransform;  // the one changed
  bool recursive = false;
  bool copyLocalValue = false;
  int howDeep = 0;
  bool copyPosition = false;
  bool copyRotation = false;
  bool copyScale = false;
  int counterDepth = 0;

  void Tweak();

 private:
  void TweakPair(eng::Transform* model, eng::Transform* changed);
};

}  // namespace Game::Tools
