/*
 * Carries a pose from one transform tree to another by walking the model's children and pairing
 * them by name.
 */
#include "Game/GlobalComponent/Utils.h"

#include "eng/core/GameObject.h"

namespace Game::GlobalComponent {

void Utils::CopyTransforms(const eng::Transform* model, eng::Transform* subject) {
  if (!model || !subject) return;
  subject->SetLocalPosition(model->localPosition());
  subject->SetLocalRotation(model->localRotation());
  subject->SetLocalScale(model->localScale());
  for (int i = 0; i < model->childCount(); ++i) {
    const eng::Transform* from = model->GetChild(i);
    const std::string& name = from->gameObject()->name();
    eng::Transform* to = subject->GetChild(i);
    // The index is only a shortcut. With model children A, B and subject children B, A, index 0
    // fails the name test and the scan finds A.
    if (!to || to->gameObject()->name() != name) {
      to = nullptr;
      for (eng::Transform* c : subject->children())
        if (c->gameObject()->name() == name) {
          to = c;
          break;
        }
    }
    // A model child without a namesake is skipped with its whole subtree.
    if (to) CopyTransforms(from, to);
  }
}

}  // namespace Game::GlobalComponent
