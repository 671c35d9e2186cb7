/*
 * Decides whether the ignore marking applies at this moment, by looking up the current camera
 * mode's type in the list on each call.
 */
#include "Game/Character/CollisionSystem/IgnoreCollision.h"

#include <algorithm>

#include "Game/Character/CameraManager.h"
#include "Game/Character/Modes/CameraMode.h"
#include "eng/core/Fields.h"

namespace Game::Character::CollisionSystem {

bool IgnoreCollision::IsWorkingForCurrentCamera() const {
  if (NeededCameraMods.empty()) return true;
  CameraManager* manager = CameraManager::Instance();
  Modes::CameraMode* mode = manager ? manager->GetCurrentCameraMode() : nullptr;
  // With modes listed but no manager or current mode, the marking does not apply, so the colliders
  // are not exempted.
  if (!mode) return false;
  return std::find(NeededCameraMods.begin(), NeededCameraMods.end(), mode->Type()) != NeededCameraMods.end();
}

void IgnoreCollision::Reflect(eng::TypeBuilder<IgnoreCollision>& t) {
  t.Field("NeededCameraMods", &IgnoreCollision::NeededCameraMods);
}

}  // namespace Game::Character::CollisionSystem
