#pragma once
// What a weapon's grip point does with a character's left-hand handler: while the weapon is held the
// handler's hand goal sits on the grip point and its elbow hint on the weapon's hint point.
#include "eng/core/Engine.h"

namespace IKanimations {

struct HandGrip {
  eng::Ref<eng::Transform> LeftHandTargetOnPlayer;
  eng::Ref<eng::Transform> LeftHandHintOnPlayer;

  // The first handler of its kind in the scene takes the grip; none leaves the grip idle.
  template <class Handler>
  Handler* Take() {
    Handler* handler = eng::FindObjectOfType<Handler>();
    if (!handler) return nullptr;
    handler->DoIKAnimation = true;
    LeftHandTargetOnPlayer = handler->leftIKHandTarget;
    LeftHandHintOnPlayer = handler->leftIKHandHint;
    return handler;
  }

  template <class Handler>
  static void Release(Handler* handler) {
    if (handler) handler->DoIKAnimation = false;
  }

  void Follow(const eng::Transform& gripPoint, const eng::Transform* hintOnWeapon) const {
    if (eng::Transform* target = LeftHandTargetOnPlayer.get()) target->SetPosition(gripPoint.position());
    eng::Transform* hint = LeftHandHintOnPlayer.get();
    if (hint && hintOnWeapon) hint->SetPosition(hintOnWeapon->position());
  }
};

}  // namespace IKanimations
