/*
 * Ties the shared hand grip to the shooting hand handler: enabling looks the handler up, updates
 * move its goals onto the gun, and disabling clears its animation flag.
 */
#include "IKanimations/IKPointOnGun.h"

#include "Game/Character/ShootinIKHandler.h"
#include "eng/core/Fields.h"

namespace IKanimations {

void IKPointOnGun::Reflect(eng::TypeBuilder<IKPointOnGun>& t) {
  t.Field("LeftHandHintOnWeapon", &IKPointOnGun::LeftHandHintOnWeapon);
}

void IKPointOnGun::OnEnable() { IKHandler = grip.Take<Game::Character::ShootinIKHandler>(); }

void IKPointOnGun::OnDisable() { HandGrip::Release(IKHandler.get()); }

void IKPointOnGun::Update() { grip.Follow(*transform(), LeftHandHintOnWeapon.get()); }

}  // namespace IKanimations
