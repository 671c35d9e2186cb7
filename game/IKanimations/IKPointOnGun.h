#pragma once
// The grip point on a gun, where the left hand holds it: while the gun is held (enabled) it drives the
// left-hand target and elbow hint of the scene's shooting hand handler.
#include "IKanimations/HandGrip.h"

namespace Game::Character {
class ShootinIKHandler;
}

namespace IKanimations {

class IKPointOnGun : public eng::Behaviour {
  ENG_TYPE(IKPointOnGun, eng::Behaviour)

 public:
  eng::Ref<eng::Transform> LeftHandHintOnWeapon;

  static void Reflect(eng::TypeBuilder<IKPointOnGun>& t);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  eng::Ref<Game::Character::ShootinIKHandler> IKHandler;
  HandGrip grip;
};

}  // namespace IKanimations
