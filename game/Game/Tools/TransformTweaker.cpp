/*
 * Copies the chosen parts of one transform to another and, when recursive, pairs their children by
 * name and repeats. Tweak checks the settings and resets the counter, then TweakPair does the
 * copying.
 */
#include "Game/Tools/TransformTweaker.h"

#include "eng/core/Engine.h"
#include "eng/core/Log.h"
#include "eng/core/Transform.h"

namespace Game::Tools {

void TransformTweaker::Tweak() {
  if (!TargetTransform || !ChangeableTransform) {
    eng::Log::Warning("Not set target transform or changable transform");
    return;
  }
  if (!copyPosition && !copyRotation && !copyScale) {
    eng::Log::Warning("At least one option should be selected in 'what to copy'");
    return;
  }
  counterDepth = 0;
  TweakPair(TargetTransform.get(), ChangeableTransform.get());
}

void TransformTweaker::TweakPair(eng::Transform* model, eng::Transform* changed) {
  // A parent is placed before its children, because moving it later would shift world positions
  // already given to them.
  if (copyPosition) {
    if (copyLocalValue) changed->SetLocalPosition(model->localPosition());
    else changed->SetPosition(model->position());
  }
  if (copyRotation) {
    if (copyLocalValue) changed->SetLocalRotation(model->localRotation());
    else changed->SetRotation(model->rotation());
  }
  // Scale is copied as a local value whatever copyLocalValue says.
  if (copyScale) changed->SetLocalScale(model->localScale());
  if (!recursive || counterDepth > howDeep) return;
  // The counter is not lowered on return. With howDeep 1, the root and the first matched child are
  // expanded; a second matched child is copied without its children.
  ++counterDepth;
  for (int i = 0; i < changed->childCount(); ++i) {
    eng::Transform* child = changed->GetChild(i);
    for (int j = 0; j < model->childCount(); ++j) {
      eng::Transform* match = model->GetChild(j);
      if (match->gameObject()->name() != child->gameObject()->name()) continue;
      TweakPair(match, child);
      // The first model child of that name is used, so changed siblings sharing a name all copy
      // the same one.
      break;
    }
  }
}

}  // namespace Game::Tools
