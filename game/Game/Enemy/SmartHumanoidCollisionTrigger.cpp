/*
 * Passes solid contacts of a bumper volume on to its fighter, tagged with the side that SensorType
 * gives, on entry and for as long as the contact lasts.
 */
#include "Game/Enemy/SmartHumanoidCollisionTrigger.h"

#include "Game/Enemy/SmartHumanoidController.h"
#include "eng/core/Fields.h"
#include "eng/physics/Collider.h"

namespace Game::Enemy {

void SmartHumanoidCollisionTrigger::Reflect(eng::TypeBuilder<SmartHumanoidCollisionTrigger>& t) {
  t.Field("SensorType", &SmartHumanoidCollisionTrigger::SensorType)
      .Field("HumanoidController", &SmartHumanoidCollisionTrigger::HumanoidController);
}

void SmartHumanoidCollisionTrigger::OnTriggerStay(eng::Collider* other) {
  if (!other || other->isTrigger()) return;
  // With no controller set, the contact is ignored.
  if (SmartHumanoidController* controller = HumanoidController.get()) controller->UpdateSensorInfo(SensorType);
}

}  // namespace Game::Enemy
