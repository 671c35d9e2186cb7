/*
 * Binds the names used in template data to the members that hold a model's bones, colliders,
 * weapon set and temper, so changing one of these strings cuts off the data written under it.
 */
#include "Game/Enemy/SpecificNPCLinks.h"

#include "Game/Enemy/WeaponForSmartHumanoidNPC.h"
#include "eng/core/Fields.h"
#include "eng/physics/Collider.h"

namespace Game::Enemy {

void SpecificNPCLinks::Reflect(eng::TypeBuilder<SpecificNPCLinks>& t) {
  t.Field("Hips", &SpecificNPCLinks::Hips)
      .Field("Head", &SpecificNPCLinks::Head)
      .Field("LeftHand", &SpecificNPCLinks::LeftHand)
      .Field("RightHand", &SpecificNPCLinks::RightHand)
      .Field("ModelColliders", &SpecificNPCLinks::ModelColliders)
      .Field("UsingWeapons", &SpecificNPCLinks::UsingWeapons)
      .Field("SmartActionType", &SpecificNPCLinks::SmartActionType)
      .Field("SmartSprintTime", &SpecificNPCLinks::SmartSprintTime);
}

}  // namespace Game::Enemy
