/*
 * Registers the set-up data of a player template as named fields: references to its main
 * components, its camera mode and collision configuration, its ability flags and its control
 * panels. It holds data only; code such as PlayerSetuper reads the references from it.
 */
#include "Game/Tools/PlayerSetuperHelper.h"

#include "Game/Character/CharacterController/AnimationController.h"
#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/CharacterController/PlayerInitializer.h"
#include "Game/Character/SurfaceSensor.h"
#include "Game/Weapons/WeaponController.h"
#include "eng/core/Fields.h"

namespace Game::Tools {

// The header merely forward-declares the referenced classes, so their full headers are included
// above for this registration.
void PlayerSetuperHelper::Reflect(eng::TypeBuilder<PlayerSetuperHelper>& t) {
  t.Field("PlayerScript", &PlayerSetuperHelper::PlayerScript)
      .Field("WeaponController", &PlayerSetuperHelper::WeaponController)
      .Field("AnimationController", &PlayerSetuperHelper::AnimationController)
      .Field("Initializer", &PlayerSetuperHelper::Initializer)
      .Field("CameraModeType", &PlayerSetuperHelper::CameraModeType)
      .Field("CollisionConfigName", &PlayerSetuperHelper::CollisionConfigName)
      .Field("Rope", &PlayerSetuperHelper::Rope)
      .Field("SuperFly", &PlayerSetuperHelper::SuperFly)
      .Field("SuperKick", &PlayerSetuperHelper::SuperKick)
      .Field("TransformationControlsPanels", &PlayerSetuperHelper::TransformationControlsPanels);
}

}  // namespace Game::Tools
