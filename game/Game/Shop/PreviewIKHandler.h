#pragma once
// The left-hand handler of the shop's preview dummy: the hand goal and elbow hint a weapon's grip point
// drives, and the switch the grip point turns on while the weapon is shown. The preview room comes with
// the shop.
#include "eng/core/Engine.h"

namespace Game::Shop {

class PreviewIKHandler : public eng::Behaviour {
  ENG_TYPE(PreviewIKHandler, eng::Behaviour)

 public:
  bool DoIKAnimation = false;
  eng::Ref<eng::Transform> leftIKHandTarget;
  eng::Ref<eng::Transform> leftIKHandHint;

  static void Reflect(eng::TypeBuilder<PreviewIKHandler>& t);
};

}  // namespace Game::Shop
