#include "IKanimations/IKPointOnGun.h"

#include "Game/Character/ShootinIKHandler.h"

namespace IKanimations {

ENG_REGISTER_TYPE(IKPointOnGun);

void IKPointOnGun::OnEnable() { IKHandler = grip.Take<Game::Character::ShootinIKHandler>(); }

void IKPointOnGun::OnDisable() { HandGrip::Release(IKHandler.get()); }

void IKPointOnGun::Update() { grip.Follow(*transform(), LeftHandHintOnWeapon.get()); }

}  // namespace IKanimations
