/*
 * Ties the shared hand grip to the shop preview's handler, which is looked up on enabling alone,
 * so a handler that appears later is not picked up until the next enable.
 */
#include "IKanimations/PreviewHandTarget.h"

#include "Game/Shop/PreviewIKHandler.h"
#include "eng/core/Fields.h"

namespace IKanimations {

void PreviewHandTarget::Reflect(eng::TypeBuilder<PreviewHandTarget>& t) {
  t.Field("LeftHandHintOnWeapon", &PreviewHandTarget::LeftHandHintOnWeapon);
}

void PreviewHandTarget::OnEnable() { IKHandler = grip.Take<Game::Shop::PreviewIKHandler>(); }

void PreviewHandTarget::OnDisable() { HandGrip::Release(IKHandler.get()); }

void PreviewHandTarget::Update() { grip.Follow(*transform(), LeftHandHintOnWeapon.get()); }

}  // namespace IKanimations
