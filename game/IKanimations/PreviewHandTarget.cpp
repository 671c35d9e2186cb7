#include "IKanimations/PreviewHandTarget.h"

#include "Game/Shop/PreviewIKHandler.h"

namespace IKanimations {

ENG_REGISTER_TYPE(PreviewHandTarget);

void PreviewHandTarget::OnEnable() { IKHandler = grip.Take<Game::Shop::PreviewIKHandler>(); }

void PreviewHandTarget::OnDisable() { HandGrip::Release(IKHandler.get()); }

void PreviewHandTarget::Update() { grip.Follow(*transform(), LeftHandHintOnWeapon.get()); }

}  // namespace IKanimations
