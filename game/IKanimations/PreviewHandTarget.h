#pragma once
// The grip point of a weapon shown on the shop's preview dummy: drives the dummy's left-hand handler while
// the weapon is shown.
#include "IKanimations/HandGrip.h"

namespace Game::Shop {
class PreviewIKHandler;
}

namespace IKanimations {

class PreviewHandTarget : public eng::Behaviour {
  ENG_TYPE(PreviewHandTarget, eng::Behaviour)

 public:
  eng::Ref<eng::Transform> LeftHandHintOnWeapon;

  static void Reflect(eng::TypeBuilder<PreviewHandTarget>& t);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  eng::Ref<Game::Shop::PreviewIKHandler> IKHandler;
  HandGrip grip;
};

}  // namespace IKanimations
